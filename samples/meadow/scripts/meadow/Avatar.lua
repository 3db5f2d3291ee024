-- An avatar: the body template with its parts, a name board over its head, and a walk that swings its
-- arms and legs while it moves.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local Avatar = {}
Avatar.__index = Avatar

local SWING = 38  -- degrees an arm or leg swings either way at full stride
local STRIDE = 9  -- radians of walk cycle per second at full speed

-- A new avatar named `name` at `position`, in the shirt `shirt` (a material path, optional).
function Avatar.New(name, position, shirt)
  local object = Assets.Spawn("meadow/art/avatar.prefab", position)
  if object == nil then
    object = Engine.GameObject.New(name)  -- without its art the avatar still walks, unseen
  end
  object.name = name
  local self = setmetatable({object = object, transform = object.transform, phase = 0, last = position}, Avatar)
  local find = function(path) return object.transform:Find(path) end
  self.limbs = {
    {find("Body/ArmL"), 1}, {find("Body/ArmR"), -1}, {find("LegL"), -1}, {find("LegR"), 1},
  }
  self.head = find("Body/Head")
  if shirt then
    local material = Assets.Load(shirt)
    for _, path in ipairs({"Body", "Body/ArmL", "Body/ArmR"}) do
      local part = find(path)
      if part and material then part:GetComponent(Engine.MeshRenderer).sharedMaterial = material end
    end
  end
  return self
end

-- Hangs a name board from the HUD's board layer over the avatar's head.
function Avatar:ShowName(boards, camera)
  local board = Assets.Spawn("meadow/ui/NameBoard.prefab", nil, boards)
  if board == nil then return end
  board.transform:Find("name"):GetComponent(Engine.UI.Text).text = self.object.name
  local follow = board:GetComponent(Quillon.TopboardFollow)
  follow.target = self.head or self.transform
  follow.offset = V.New(0, 0.55, 0)
  follow.worldCamera = camera
  self.board = board
end

-- Swings the limbs by how far the avatar moved since the last frame.
function Avatar:Animate(dt)
  local now = self.transform.position
  local moved = V.Distance(now, self.last)
  self.last = now
  local speed = dt > 0 and math.min(moved / dt / 5, 1) or 0
  if speed > 0.05 then
    self.phase = self.phase + dt * STRIDE * (0.5 + speed / 2)
  else
    self.phase = self.phase * 0.8  -- come to rest
  end
  local angle = math.sin(self.phase) * SWING * math.min(speed * 2, 1)
  for _, limb in ipairs(self.limbs) do
    if limb[1] then limb[1].localEulerAngles = V.New(angle * limb[2], 0, 0) end
  end
end

function Avatar:Position() return self.transform.position end

return Avatar
