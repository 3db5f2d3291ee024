-- The least game: the host runs this file, then calls Main.
function Main()
  print("Hello from Main")
end
