-- The day and its night. The environment process in enviroment/daynight.json blends the sky, the fog and
-- the sun through a day of two minutes, and starts over; the clock button on the screen skips ahead to
-- the next part of the day.
local DayNight = {}
DayNight.__index = DayNight

local KEY = "day"
local FILE = "daynight"  -- enviroment/daynight.json
local LENGTH = 120       -- seconds of process time in a day, as the file gives it
local BLEND = 10         -- seconds each change of light takes in the file
-- Where each part of the day begins on the process clock; each blends in over BLEND seconds.
local PARTS = {
  {at = 0, name = "Day"}, {at = 30, name = "Evening"}, {at = 45, name = "Night"}, {at = 85, name = "Dawn"},
  {at = 100, name = "Day"},
}

-- Starts the day at its beginning, with `sun` as the light it turns; `onChange(name)` hears each new part.
function DayNight.Start(sun, onChange)
  local env = Quillon.Enviroment.EnviromentManager.Instance
  -- The look expressions find the sun through the runtime when they are made.
  Quillon.GameRuntime.instance.mainLight = sun
  env:InitGlobalEnvExpress()
  env:NewEnvProcess(KEY, FILE)
  env:StartProcessAllNodeInit(KEY)
  env:StartProcessAllNodePreload(KEY)
  env:StartEnvProcess(KEY)
  local self = setmetatable({env = env, clock = 0, onChange = onChange}, DayNight)
  self.part = self:PartAt(0)
  if onChange then onChange(self:Name()) end
  return self
end

-- The index in PARTS of the part of the day at `time`.
function DayNight:PartAt(time)
  local found = 1
  for i, part in ipairs(PARTS) do
    if time >= part.at then found = i end
  end
  return found
end

function DayNight:Name() return PARTS[self.part].name end

-- Follows the process's clock, which runs at the frame rate's pace and wraps at the end of the day.
function DayNight:Update(dt)
  self.clock = (self.clock + dt) % LENGTH
  self:Announce()
end

function DayNight:Announce()
  local part = self:PartAt(self.clock)
  if part ~= self.part then
    self.part = part
    if self.onChange then self.onChange(self:Name()) end
  end
end

-- Moves the day on to where the next part's light is complete. Going past the end starts the day again,
-- its changes made afresh.
function DayNight:Skip()
  local next = PARTS[self.part % #PARTS + 1]
  local target = next.at + BLEND
  if target <= self.clock then
    target = PARTS[2].at + BLEND
    self.env:ResetProcessAllNode(KEY)
  end
  self.clock = target
  self.env:UpdateEnvProcessTime(KEY, target)
  self:Announce()
end

function DayNight.Stop()
  local env = Quillon.Enviroment.EnviromentManager.Instance
  env:RemoveEnvProcess(KEY)
end

return DayNight
