-- The local player: the on-screen stick or the keyboard (arrows, WASD) walk the avatar, and the camera
-- follows behind it.
local V = Engine.Vector3

local Player = {}
Player.__index = Player

local SPEED = 5                 -- metres per second
local NO_INPUT = -1000          -- what the mover answers while no key is held
local CAMERA_OFFSET = V.New(0, 5.5, -8.5)
local CAMERA_ANGLES = V.New(26, 0, 0)

function Player.New(avatar)
  local self = setmetatable({avatar = avatar}, Player)
  local object = avatar.object
  self.fixed = object:AddComponent(FixedTransform)
  self.fixed:SetTransform(avatar.transform.position, 0)
  self.fixed:SetMoveSpeed(SPEED)
  self.mover = object:AddComponent(PlayerFrameMove)
  self.mover:SetCameraInfo(CAMERA_OFFSET, CAMERA_ANGLES, 6)
  return self
end

-- The direction held, as a yaw in degrees (0 along +z), or nil.
function Player:Heading()
  local yaw = self.mover:GetMoveMotion()
  if yaw ~= NO_INPUT then return yaw end
  local h = Quillon.VirtualInputManager.GetAxis("Horizontal")
  local v = Quillon.VirtualInputManager.GetAxis("Vertical")
  if math.abs(h) < 0.05 and math.abs(v) < 0.05 then return nil end
  return math.floor(Quillon.Utility.dir2yaw(h, v))
end

function Player:Update(dt)
  local yaw = self:Heading()
  self.mover:UpdateMoveMotion(yaw or NO_INPUT, dt)
  if yaw then self.fixed:RotateByLerp(yaw, math.min(dt * 12, 1)) end
  self.mover:UpdateCamera(dt)
end

return Player
