-- The local player: the on-screen stick or the keyboard (arrows, WASD) walk the avatar, and the follow
-- camera keeps behind it. The stick is read as the camera sees it: up walks away from the camera.
local V = Engine.Vector3

local Player = {}
Player.__index = Player

local SPEED = 5          -- metres per second
local NO_INPUT = -1000   -- what the mover answers while no key is held
local EYE_HEIGHT = 2.2   -- metres above the avatar's feet that the camera looks from
local PITCH = 14         -- degrees the camera looks down
local DISTANCE = 10      -- metres between the camera and the avatar

-- The follow camera: a rig that keeps to the avatar and slowly turns behind it, a pivot that tilts the
-- camera down, and the camera on the pivot. The rig hangs from the root runtime, which keeps the camera
-- across scenes and reboots.
local function newCameraRig(target, camera)
  local holder = Quillon.GameRuntime.instance.transform
  local rig = Engine.GameObject.New("CameraRig")
  rig.transform:SetParent(holder, false)
  local pivot = Engine.GameObject.New("pivotTransform")
  pivot.transform:SetParent(rig.transform, false)
  pivot.transform.localPosition = V.New(0, EYE_HEIGHT, 0)
  pivot.transform.localEulerAngles = V.New(PITCH, 0, 0)
  camera.transform:SetParent(pivot.transform, false)
  camera.transform.localPosition = V.New(0, 0, -DISTANCE)
  camera.transform.localEulerAngles = V.New(0, 0, 0)
  local follow = rig:AddComponent(Quillon.CameraFollow)
  follow:SetCamera(camera)
  follow.pivotTransform = pivot.transform
  follow.m_MoveSpeed = 6
  follow.m_TurnSpeed = 0.6
  follow.enableAutoAdjust = false  -- nothing in the meadow stands between the camera and the avatar
  follow.enableLog = false
  follow:SetTarget(target)
  return rig, follow
end

function Player.New(avatar, camera)
  local self = setmetatable({avatar = avatar, camera = camera}, Player)
  local object = avatar.object
  self.fixed = object:AddComponent(FixedTransform)
  self.fixed:SetTransform(avatar.transform.position, 0)
  self.fixed:SetMoveSpeed(SPEED)
  self.mover = object:AddComponent(PlayerFrameMove)
  self.rig, self.follow = newCameraRig(avatar.transform, camera)
  return self
end

-- The direction held, as a yaw in degrees relative to the camera (0 straight ahead), or nil.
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
  if yaw then yaw = math.floor(yaw + self.rig.transform.eulerAngles.y + 0.5) % 360 end
  self.mover:UpdateMoveMotion(yaw or NO_INPUT, dt)
  if yaw then self.fixed:RotateByLerp(yaw, math.min(dt * 12, 1)) end
end

-- Gives the camera back to the root runtime and takes the rig down, before a new start makes its own.
function Player:Release()
  self.camera.transform:SetParent(Quillon.GameRuntime.instance.transform, false)
  Engine.Object.Destroy(self.rig)
end

return Player
