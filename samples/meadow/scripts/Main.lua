-- Meadow, a small game on Quillon. The host runs this file after every start (a reboot too), then calls
-- Main; OnLevelWasLoaded runs whenever a scene has loaded.
local Game = require("meadow.Game")

function Main()
  Game.Start()
end

function OnLevelWasLoaded()
  Game.OnSceneLoaded()
end

-- Before a reboot: the new state loads everything again, so there is nothing to hand over.
function OnLuaStateClean()
end

-- At quit: where everyone ended up, for whoever watches the log.
function OnLuaStateDestroy()
  Game.Report()
end
