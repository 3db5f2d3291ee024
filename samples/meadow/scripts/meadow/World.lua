-- The meadow itself: the ground, grass in patches, trees and rocks. Everything but the ground streams in
-- and out around the player through the scene manager: grass patches are drawn instanced and grow in
-- when they come near, trees and rocks fade in further out.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local World = {}

local SIZE = 150           -- metres across the planted square
local CLEARING = 7         -- radius around the start kept free of trees
local PATCH = 10           -- metres across one grass patch
local TUFTS_PER_PATCH = 36

-- Level of detail: 0 streams within 30 m of the player, 1 within 100 m.
local NEAR, MIDDLE = 0, 1
-- How a streamed object comes and goes.
local HIDE, DISSOLVE, GROW = 0, 2, 3

local function stream(object, level, express, instanced)
  local streamed = object:AddComponent(Quillon.SceneObject)
  streamed.lodLevel = level
  streamed.lodExpressType = express
  streamed.enableInstancing = instanced
  return streamed
end

local function plantGrass(root, random)
  local half = SIZE / 2
  for px = -half, half - PATCH, PATCH do
    for pz = -half, half - PATCH, PATCH do
      local patch = Engine.GameObject.New("grass")
      patch.transform:SetParent(root.transform, false)
      for _ = 1, TUFTS_PER_PATCH do
        local at = V.New(px + random() * PATCH, 0, pz + random() * PATCH)
        local tuft = Assets.Spawn("meadow/art/tuft.prefab", at, patch.transform)
        if tuft == nil then return end
        tuft.transform.localEulerAngles = V.New(0, random() * 360, 0)
        local s = 0.8 + random() * 0.7
        tuft.transform.localScale = V.New(s, s, s)
      end
      local streamed = stream(patch, NEAR, GROW, true)
      streamed.recursive = true
      streamed.destroyChildren = true
    end
  end
end

local function plantTrees(root, random)
  local kinds = {"meadow/art/pine.prefab", "meadow/art/birch.prefab"}
  local planted = 0
  while planted < 90 do
    local x, z = (random() - 0.5) * SIZE, (random() - 0.5) * SIZE
    if x * x + z * z > CLEARING * CLEARING then
      planted = planted + 1
      local s, stretch, turn = 0.8 + random() * 0.6, 0.9 + random() * 0.3, random() * 360
      local tree = Assets.Spawn(kinds[planted % 2 + 1], V.New(x, 0, z), root.transform)
      if tree then
        tree.transform.localScale = V.New(s, s * stretch, s)
        tree.transform.localEulerAngles = V.New(0, turn, 0)
        stream(tree, MIDDLE, DISSOLVE, true)
      end
    end
  end
  for _ = 1, 30 do
    local x, z = (random() - 0.5) * SIZE, (random() - 0.5) * SIZE
    local turn = random() * 360
    local rock = Assets.Spawn("meadow/art/rock.prefab", V.New(x, 0, z), root.transform)
    if rock then
      rock.transform.localEulerAngles = V.New(0, turn, 0)
      stream(rock, NEAR, HIDE, true)
    end
  end
end

-- A clear day: a blue sky over a pale horizon, and a haze that hides where the meadow ends.
local function setWeather(root)
  local C = Engine.Color
  local look = root:AddComponent(Quillon.PrefabRenderSettingsData)
  look.useAmbient = true
  look.ambientSkyColor = C.New(0.42, 0.62, 0.92, 1)
  look.ambientEquatorColor = C.New(0.78, 0.85, 0.90, 1)
  look.ambientGroundColor = C.New(0.36, 0.40, 0.30, 1)
  look.useFog = true
  look.fog = true
  look.fogColor = C.New(0.74, 0.83, 0.92, 1)
  look.fogMode = 1  -- linear
  look.fogStart = 45
  look.fogEnd = 150
  look:SaveEnvLighting()
  look:SaveFogSettings()
end

-- Builds the meadow and starts streaming it around `target`.
function World.Build(target, camera)
  local manager = Quillon.SceneMgr.instance
  manager.mainCamera = camera
  manager.dissolveMaterial = Assets.Load("meadow/art/dissolve.mat")
  Quillon.GameRuntime.instance:SetTarget(target)

  local root = Engine.GameObject.New("Meadow")
  setWeather(root)
  Assets.Spawn("meadow/art/ground.prefab", V.New(0, 0, 0), root.transform)
  -- The same meadow every run: the generator is seeded, and nothing else draws from it.
  local seed = 12345
  local function random()
    seed = (seed * 1103515245 + 12345) % 2147483648
    return seed / 2147483648
  end
  plantGrass(root, random)
  plantTrees(root, random)
  return root
end

return World
