-- The game's flow: load the meadow scene, then build the world, the two avatars, the screen and the
-- sound, and drive them every frame.
local Assets = require("meadow.Assets")
local Avatar = require("meadow.Avatar")
local Companion = require("meadow.Companion")
local DayNight = require("meadow.DayNight")
local Hud = require("meadow.Hud")
local Player = require("meadow.Player")
local Skill = require("meadow.Skill")
local World = require("meadow.World")
local V = Engine.Vector3

local Game = {}

-- What the scripts and tests can look at while the game runs.
Meadow = Meadow or {}

-- Lets go of what the last round in the meadow made: its frame update, its connection and its screen. The
-- scene's own objects go with the scene.
local function endRound()
  if Game.tick then UpdateBeat:Remove(Game.tick) end
  Game.tick = nil
  if Meadow.companion then Meadow.companion:Disconnect() end
  if Meadow.player then Meadow.player:Release() end
  if Meadow.day then DayNight.Stop() end
  -- The screen hangs from the canvas, which outlives the scene: the old one goes now, and its stick
  -- gives up the stick axes before the new stick takes them.
  if Meadow.hud and Meadow.hud.root then
    Meadow.hud.root:SetActive(false)
    Engine.Object.Destroy(Meadow.hud.root)
  end
  -- The scene manager outlives the scene: its trees and instanced batches of the last meadow go now.
  local runtime = Quillon.GameRuntime.instance
  if runtime then runtime:OnSceneUnload() end
  Meadow = {}
end

-- Lets go of what a previous start made: a reboot keeps the Lua state, but not the objects and bundles.
local function stopPlaying()
  endRound()
  Assets.Forget()
end

-- Ends the round and forgets the content it loaded; a reboot calls it before the bundles go.
function Game.Stop()
  stopPlaying()
end

function Game.Start()
  stopPlaying()
  print("Meadow: content " .. Quillon.GameVersion.localVersionInfo:ToText())
  Engine.SceneManager.LoadScene("Meadow")
end

-- The frame rate over the game, drawn by the developer overlays.
local function showFrameRate()
  local overlays = Quillon.IMUIManager.instance
  if overlays == nil then return end
  local fps = Engine.GameObject.New("FrameRate"):AddComponent(Quillon.FpsDisplay)
  fps.uiVisible = true
  Quillon.IMUIManager.SetVisible(true)
end

local function playMusic()
  local music = Assets.Load("meadow/sound/meadow-theme.wav")
  local audio = Quillon.AudioManager.Instance
  if music and audio then audio:PlayMusic(music, 2, 0, 0.5) end
end

-- Keeps, for the report, how far Robin's left leg has swung either way: only his walk swings it.
local function watchStride(hero)
  local leg = hero.transform:Find("Model/Hips/LegL")
  Meadow.stride = {low = 0, high = 0}
  return function()
    if leg == nil then return end
    local angle = (leg.localEulerAngles.x + 180) % 360 - 180
    Meadow.stride.low = math.min(Meadow.stride.low, angle)
    Meadow.stride.high = math.max(Meadow.stride.high, angle)
  end
end

function Game.OnSceneLoaded()
  if Engine.GameObject.Find("Sun") == nil then return end  -- not the meadow scene
  endRound()  -- the meadow was loaded again
  -- The root runtime keeps the main camera across scenes; the meadow only sets its lens.
  local camera = Quillon.GameRuntime.instance.mainCamera
  camera.fieldOfView = 50
  camera.farClipPlane = 260
  local hud = Hud.New()
  local hero = Avatar.New("Robin", V.New(0, 0, 0), "blue")
  local friend = Avatar.New("Pip", V.New(2, 0, -2), "red")
  local player = Player.New(hero, camera)
  World.Build(hero.transform, camera)
  local sun = Engine.GameObject.Find("Sun"):GetComponent(Engine.Light)
  local day = DayNight.Start(sun, function(name)
    hud:ShowTimeOfDay(name)
    print("Meadow: the time of day is " .. name)
  end)
  hud:OnClock(function() day:Skip() end)
  if hud.boards then
    hero:ShowName(hud.boards, camera)
    friend:ShowName(hud.boards, camera)
  end
  local companion = Companion.New(friend, hero, function(who, words, roundTrip)
    hud:ShowChat(who, words, roundTrip)
  end)
  local skill = Skill.New(hero, {friend}, camera, hud, function(victim)
    Meadow.lastVictim = victim.object.name
    Meadow.hits = (Meadow.hits or 0) + 1
    hud:Flash("Zap! " .. victim.object.name .. " is hit")
    print("Meadow: zapped " .. victim.object.name)
  end)
  playMusic()
  showFrameRate()
  -- The game is on screen: the updater's window, kept for updates in the background, steps aside.
  local updater = Quillon.GameRuntime.instance.updaterView
  if updater then updater.gameObject:SetActive(false) end

  print("Meadow: playing from frame " .. Engine.Time.frameCount)
  Meadow.hero, Meadow.friend, Meadow.companion, Meadow.hud = hero, friend, companion, hud
  Meadow.player, Meadow.day = player, day
  local watch = watchStride(hero)
  Game.tick = function(dt)
    player:Update(dt)
    hero:Animate(dt)
    companion:Update(dt)
    skill:Update(dt)
    watch()
  end
  UpdateBeat:Add(Game.tick)
end

-- One line a fact, read by people and by the end-to-end test: positions, what the echo server sent back,
-- the zap's victim, the time of day, what Robin is assembled from, how far his leg swung and where his
-- shirt is on the screen.
function Game.Report()
  if Meadow.hero == nil then return end
  local hero, friend = Meadow.hero:Position(), Meadow.friend:Position()
  print(string.format("Meadow: Robin at %.2f %.2f %.2f", hero.x, hero.y, hero.z))
  print(string.format("Meadow: Pip at %.2f %.2f %.2f", friend.x, friend.y, friend.z))
  print("Meadow: echoes " .. Meadow.companion.echoes)
  print("Meadow: hits " .. (Meadow.hits or 0) .. " on " .. (Meadow.lastVictim or "nobody"))
  print("Meadow: it is " .. Meadow.day:Name())
  local skin = Meadow.hero.transform:Find("Model/Skin")
  local renderer = skin and skin:GetComponent(Engine.SkinnedMeshRenderer)
  if renderer and renderer.sharedMesh then
    print(string.format("Meadow: Robin's skin: bones, sub-meshes, vertices %d %d %d", #renderer.bones,
                        renderer.sharedMesh.subMeshCount, renderer.sharedMesh.vertexCount))
  end
  print(string.format("Meadow: Robin's left leg swung %.1f %.1f", Meadow.stride.low, Meadow.stride.high))
  local camera = Engine.Camera.main
  if camera then
    local shirt = camera:WorldToScreenPoint(hero + V.New(0, 1.15, 0))
    print(string.format("Meadow: Robin on screen at %d %d", math.floor(shirt.x), math.floor(shirt.y)))
  end
end

return Game
