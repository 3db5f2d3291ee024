-- The zap: a glowing bolt that flies from the player's chest to the nearest other avatar within reach.
-- A bullet component moves it; the skill checks for the hit, plays the zap and names the victim.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local Skill = {}
Skill.__index = Skill

local REACH = 25      -- metres
local SPEED = 22      -- metres per second
local HIT_RADIUS = 0.9
local COOLDOWN = 0.6  -- seconds between two zaps

function Skill.New(caster, targets, onHit)
  return setmetatable({caster = caster, targets = targets, onHit = onHit, bolts = {}, ready = 0,
                       sound = Assets.Load("meadow/sound/zap.wav")}, Skill)
end

function Skill:Nearest()
  local from, best, bestDistance = self.caster:Position(), nil, REACH
  for _, target in ipairs(self.targets) do
    local d = V.Distance(from, target:Position())
    if d < bestDistance then best, bestDistance = target, d end
  end
  return best
end

function Skill:Cast()
  if self.ready > 0 then return end
  self.ready = COOLDOWN
  local target = self:Nearest()
  local start = self.caster:Position() + V.New(0, 1.2, 0)
  local bolt = Assets.Spawn("meadow/art/bullet.prefab", start)
  if bolt == nil then return end
  local aim = target and target:Position() + V.New(0, 1.1, 0) or start + self.caster.transform.forward * REACH
  bolt.transform:LookAt(aim)
  local motion = bolt:AddComponent(BulletAction)
  motion.Velocity = SPEED
  motion.Life = REACH / SPEED
  self.bolts[#self.bolts + 1] = {object = bolt, motion = motion, target = target}
  if self.sound then Quillon.AudioManager.Instance:PlaySound(self.sound, false, 0.8) end
end

function Skill:Update(dt)
  self.ready = math.max(0, self.ready - dt)
  for i = #self.bolts, 1, -1 do
    local bolt = self.bolts[i]
    bolt.motion:advance(dt)
    local hit = bolt.target and V.Distance(bolt.object.transform.position, bolt.target:Position() + V.New(0, 1.1, 0)) < HIT_RADIUS
    if hit or bolt.motion.Elapse > bolt.motion.Life then
      if hit and self.onHit then self.onHit(bolt.target) end
      Engine.Object.Destroy(bolt.object)
      table.remove(self.bolts, i)
    end
  end
end

return Skill
