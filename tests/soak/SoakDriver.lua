-- Drives a game for a long run: every frame counts, and on a schedule the driver drops and remakes the
-- game's connection, reloads its scene and reboots the runtime. It prints one "Soak:" line a milestone for
-- the soak tool, which reads them beside the process's memory.
--
-- The tool installs it as the package's Main.lua and the game's own main file as GameMain.lua; the
-- schedule comes from the globals below, which the tool writes at the top of this file.
SOAK_REBOOT_EVERY = SOAK_REBOOT_EVERY or 1000
SOAK_SCENE_EVERY = SOAK_SCENE_EVERY or 500
SOAK_RECONNECT_EVERY = SOAK_RECONNECT_EVERY or 250
SOAK_SCENE = SOAK_SCENE or "Meadow"

-- The Lua state outlives a reboot, and this file runs again after each: what it counts stays here.
Soak = Soak or {frames = 0, starts = 0, reboots = 0, scenes = 0, reconnects = 0}

require("GameMain")
-- The game's Main, kept the first time: afterwards the global is this file's own.
Soak.gameMain = Soak.gameMain or Main

local function report(what)
  collectgarbage("collect")
  print(string.format("Soak: %s frame %d starts %d reboots %d scenes %d reconnects %d lua %d", what,
                      Soak.frames, Soak.starts, Soak.reboots, Soak.scenes, Soak.reconnects,
                      math.floor(collectgarbage("count"))))
end

local function reconnect()
  local companion = Meadow and Meadow.companion
  if companion == nil then return end
  companion:Disconnect()
  companion:Connect()
  Soak.reconnects = Soak.reconnects + 1
end

local function tick()
  Soak.frames = Soak.frames + 1
  local frame = Soak.frames
  if frame % SOAK_REBOOT_EVERY == 0 then
    report("reboot")
    Soak.reboots = Soak.reboots + 1
    Quillon.GameRuntime.instance:Reboot()
  elseif frame % SOAK_SCENE_EVERY == 0 then
    Soak.scenes = Soak.scenes + 1
    Engine.SceneManager.LoadScene(SOAK_SCENE)
  elseif frame % SOAK_RECONNECT_EVERY == 0 then
    reconnect()
  end
end

function Main()
  Soak.starts = Soak.starts + 1
  Soak.gameMain()
  if Soak.tick then UpdateBeat:Remove(Soak.tick) end
  Soak.tick = tick
  UpdateBeat:Add(Soak.tick)
end

Soak.gameDestroy = Soak.gameDestroy or OnLuaStateDestroy or function() end
function OnLuaStateDestroy()
  report("end")
  Soak.gameDestroy()
end
