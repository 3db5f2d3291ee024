-- The zap: a glowing bolt that flies from the player's chest. A tap on the skill button aims it at the
-- nearest other avatar within reach; a drag aims it where the finger points, shown by a line on the
-- ground. A bullet component moves the bolt, and the bolt's trigger reports whom it touches; the victim
-- gets a rising number and the caller hears of the hit.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local Skill = {}
Skill.__index = Skill

local REACH = 25      -- metres
local SPEED = 22      -- metres per second
local COOLDOWN = 0.6  -- seconds between two zaps
local DAMAGE = 25     -- what the rising number shows
local AIMED = 0.5     -- how far the knob must leave the middle for the drag to aim

-- `caster` casts at `targets` (avatars); `camera` turns the drag into a direction on the ground; `hud`
-- holds the skill button and the layer for the numbers; `onHit(victim)` hears each hit.
function Skill.New(caster, targets, camera, hud, onHit)
  local self = setmetatable({caster = caster, targets = targets, camera = camera, hud = hud, onHit = onHit,
                             bolts = {}, ready = 0, sound = Assets.Load("meadow/sound/zap.wav")}, Skill)
  self.aim = Assets.Spawn("meadow/art/aim.prefab", nil, caster.transform)
  self.line = self.aim and self.aim:GetComponent(SkillIndicatorLine)
  local stick = hud.skill
  if stick then
    stick.onAxis = function(x, y) self:Aim(x, y) end
    stick.onClick = function() self:Cast() end
  end
  return self
end

-- The drag's direction on the ground, as the camera sees it, or nil near the middle. The release
-- reports the knob back home, exactly (0, 0), just before the cast: the aim stays for that cast.
function Skill:Aim(x, y)
  local released = x == 0 and y == 0
  if released then
    if self.aim then self.aim:SetActive(false) end
    return
  end
  if math.sqrt(x * x + y * y) < AIMED then
    self.direction = nil
  else
    -- The knob's offset turned by the camera's heading: up is away from the camera.
    local yaw = math.deg(math.atan(x, y)) + self.camera.transform.eulerAngles.y
    self.direction = V.New(math.sin(math.rad(yaw)), 0, math.cos(math.rad(yaw)))
    self.yaw = yaw
  end
  if self.aim == nil then return end
  self.aim:SetActive(self.direction ~= nil)
  if self.direction then
    self.aim.transform.eulerAngles = V.New(0, self.yaw, 0)
    if self.line then self.line:setLineLength(REACH * 0.5) end
  end
end

function Skill:Nearest()
  local from, best, bestDistance = self.caster:Position(), nil, REACH
  for _, target in ipairs(self.targets) do
    local d = V.Distance(from, target:Position())
    if d < bestDistance then best, bestDistance = target, d end
  end
  return best
end

-- The avatar whose collider `other` is, or nil.
function Skill:Owner(other)
  for _, target in ipairs(self.targets) do
    if other.transform:IsChildOf(target.transform) then return target end
  end
  return nil
end

function Skill:Cast()
  if self.ready > 0 then return end
  self.ready = COOLDOWN
  local start = self.caster:Position() + V.New(0, 1.2, 0)
  local aim
  if self.direction then
    aim = start + self.direction * REACH
  else
    local target = self:Nearest()
    aim = target and target:Position() + V.New(0, 1.1, 0) or start + self.caster.transform.forward * REACH
  end
  self.direction = nil
  local bolt = Assets.Spawn("meadow/art/bullet.prefab", start)
  if bolt == nil then return end
  bolt.transform:LookAt(aim)
  local motion = bolt:AddComponent(BulletAction)
  motion.Velocity = SPEED
  motion.Life = REACH / SPEED
  local entry = {object = bolt, motion = motion}
  -- The bolt's contacts come to this table; the first avatar it touches is its victim.
  local contacts = {
    OnTriggerEnter = function(_, other)
      local victim = entry.victim == nil and self:Owner(other) or nil
      if victim then entry.victim = victim end
    end,
  }
  bolt:AddComponent(Quillon.EntityBehaviour):BindScript(contacts)
  self.bolts[#self.bolts + 1] = entry
  if self.sound then Quillon.AudioManager.Instance:PlaySound(self.sound, false, 0.8) end
end

-- A number that rises from over the victim's head and goes.
function Skill:ShowDamage(victim)
  if self.hud.boards == nil then return end
  local label = Assets.Spawn("meadow/ui/HitLabel.prefab", nil, self.hud.boards)
  if label == nil then return end
  label:GetComponent(Engine.UI.Text).text = "-" .. DAMAGE
  local rise = label:GetComponent(Quillon.BloodLabelFollow)
  rise.worldPosition = victim:Position() + V.New(0, 2.1, 0)
  -- The label placed itself when it woke: it starts again from the victim.
  label:SetActive(false)
  label:SetActive(true)
  rise:setFinishCallback(function() Engine.Object.Destroy(label) end)
end

function Skill:Update(dt)
  self.ready = math.max(0, self.ready - dt)
  for i = #self.bolts, 1, -1 do
    local bolt = self.bolts[i]
    bolt.motion:advance(dt)
    if bolt.victim or bolt.motion.Elapse > bolt.motion.Life then
      if bolt.victim then
        self:ShowDamage(bolt.victim)
        if self.onHit then self.onHit(bolt.victim) end
      end
      Engine.Object.Destroy(bolt.object)
      table.remove(self.bolts, i)
    end
  end
end

return Skill
