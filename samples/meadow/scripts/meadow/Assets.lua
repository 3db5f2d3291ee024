-- Loads the game's assets by their path in the bundles: "meadow/art/pine.prefab" is pine.prefab in the
-- folder bundles/meadow/art.bundle. A missing asset is reported once and answers nil, so that the game
-- goes on without it.
local Assets = {}

local cache = {}

-- The asset at `path`, typed by its extension or by `type` (an engine class such as Engine.TextAsset).
function Assets.Load(path, type)
  if cache[path] == nil then
    local manager = Quillon.AssetBundleManager.Instance
    local loaded = type and manager:LoadAsset(path, type) or manager:LoadAsset(path)
    if loaded == nil then print("Meadow: missing asset " .. path .. ", going on without it") end
    cache[path] = loaded or false
  end
  return cache[path] or nil
end

-- A new object made from a template, placed at `position` under `parent` (both optional).
function Assets.Spawn(path, position, parent)
  local template = Assets.Load(path)
  if template == nil then return nil end
  local made = parent and Engine.Object.Instantiate(template, parent) or Engine.Object.Instantiate(template)
  if position then made.transform.localPosition = position end
  return made
end

return Assets
