-- The least game: the host runs this file, then calls Main; it calls OnLuaStateClean before a reboot
-- and OnLuaStateDestroy before the Lua state goes away.
function Main()
  print("Hello from Main")
end

function OnLuaStateClean()
end

function OnLuaStateDestroy()
end
