-- An avatar: a model dressed from parts on its own skeleton, an animator that walks while it moves and
-- idles at rest, and a name board over its head.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local Avatar = {}
Avatar.__index = Avatar

-- The part assets of each outfit (meadow/art/NAME.joint).
local OUTFITS = {
  blue = {"head", "shirt-blue", "sleeves-blue", "legs"},
  red = {"head", "shirt-red", "sleeves-red", "legs"},
}

-- Combines the outfit's parts into the model's one skinned mesh, bound to the model's bones.
local function dress(model, outfit)
  local assemble = model:GetComponent(Quillon.ModelAssemble)
  for _, name in ipairs(OUTFITS[outfit]) do
    local part = Assets.Load("meadow/art/" .. name .. ".joint")
    if part then assemble:AddJoint(part) end
  end
  assemble:AssembleJoints()
end

-- A new avatar named `name` at `position`, in the outfit `outfit` ("blue" or "red", optional).
function Avatar.New(name, position, outfit)
  local object = Assets.Spawn("meadow/art/avatar.prefab", position)
  if object == nil then
    object = Engine.GameObject.New(name)  -- without its art the avatar still walks, unseen
  end
  object.name = name
  local self = setmetatable({object = object, transform = object.transform, last = position}, Avatar)
  local model = object.transform:Find("Model")
  if model then
    dress(model, outfit or "blue")
    -- Turns the movement into the animator's "MoveSpeed" and faces the avatar where it goes.
    self.animation = object:AddComponent(Quillon.AvatarAnimation)
    self.animation:SetModel(model.gameObject)
    self.head = model:Find("Hips/Spine/Head")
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

-- Tells the animation how fast, and which way, the avatar moved since the last frame.
function Avatar:Animate(dt)
  local now = self.transform.position
  if self.animation and dt > 0 then self.animation:SetVelocity((now - self.last) / dt) end
  self.last = now
end

function Avatar:Position() return self.transform.position end

return Avatar
