-- The day and its night. The environment process in enviroment/daynight.json blends the sky, the fog and
-- the sun through a day of two minutes, and starts over; a script node at the start of each part of the
-- day tells the game where the day has got to. The clock button on the screen skips to the next part.
local DayNight = {}
DayNight.__index = DayNight

local KEY = "day"
local FILE = "daynight"  -- enviroment/daynight.json
local BLEND = 10         -- seconds each change of light takes in the file
-- Where each part of the day begins on the process clock, and the id of its script node in the file.
local PARTS = {
  {at = 0, name = "Day", node = 17},
  {at = 30, name = "Evening", node = 18},
  {at = 45, name = "Night", node = 19},
  {at = 85, name = "Dawn", node = 20},
  {at = 100, name = "Day", node = 21},
}

local function partOfNode(id)
  for i, part in ipairs(PARTS) do
    if part.node == id then return i end
  end
  return nil
end

-- Starts the day at its beginning, with `sun` as the light it turns; `onChange(name)` hears each new part.
function DayNight.Start(sun, onChange)
  local env = Quillon.Enviroment.EnviromentManager.Instance
  local self = setmetatable({env = env, part = 1, onChange = onChange}, DayNight)
  -- The look expressions find the sun through the runtime when they are made.
  Quillon.GameRuntime.instance.mainLight = sun
  env:InitGlobalEnvExpress()
  env:RegisterEnviromentFunc(function(func, key, id)
    if key == KEY and (func == "onExcuteEnviromentNode" or func == "onExecuteImmediatelyNode") then
      self:Reached(partOfNode(id))
    end
  end)
  env:NewEnvProcess(KEY, FILE)
  env:StartProcessAllNodeInit(KEY)
  env:StartProcessAllNodePreload(KEY)
  env:StartEnvProcess(KEY)
  if onChange then onChange(self:Name()) end
  return self
end

function DayNight:Name() return PARTS[self.part].name end

-- The day is at `part`; a new name is announced (the day's two halves share one).
function DayNight:Enter(part)
  local before = self:Name()
  self.part = part
  if self:Name() ~= before and self.onChange then self.onChange(self:Name()) end
end

-- A part's script node ran. After a skip the process runs the nodes it passed, in order: those before
-- the skip's part are old news.
function DayNight:Reached(part)
  if part == nil then return end
  if self.skipTo then
    if part ~= self.skipTo then return end
    self.skipTo = nil
  end
  self:Enter(part)
end

-- Moves the day on to where the next part's light is complete; the passed changes apply at the process's
-- next step. From the last part the day starts again, its changes made afresh.
function DayNight:Skip()
  local next = self.part % #PARTS + 1
  if next == 1 then
    next = 2
    self.env:ResetProcessAllNode(KEY)
  end
  self.skipTo = next
  self.env:UpdateEnvProcessTime(KEY, PARTS[next].at + BLEND)
  self:Enter(next)
end

function DayNight.Stop()
  local env = Quillon.Enviroment.EnviromentManager.Instance
  env:UnRegisterAllFunc()
  env:RemoveEnvProcess(KEY)
end

return DayNight
