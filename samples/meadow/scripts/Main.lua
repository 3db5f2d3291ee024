-- Meadow, a small game on Quillon. The host runs this file after every start (a reboot too), then calls
-- Main; OnLevelWasLoaded runs whenever a scene has loaded.
local Game = require("meadow.Game")

function Main()
  Game.Start()
end

function OnLevelWasLoaded()
  Game.OnSceneLoaded()
end

-- Before a reboot: the old round ends now, while its objects and bundles still stand, so that nothing it
-- started (the echo connection above all) calls back into them while they go.
function OnLuaStateClean()
  Game.Stop()
end

-- At quit: where everyone ended up, for whoever watches the log.
function OnLuaStateDestroy()
  Game.Report()
end
