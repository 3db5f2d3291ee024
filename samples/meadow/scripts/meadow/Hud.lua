-- The game's screen over the world: stick, skill button (a small stick of its own, to aim), chat line,
-- a label for hits, the content version and the time of day, laid out in the template
-- meadow/ui/Hud.prefab, and the meadow's emblem, a picture from meadow/emblem.bundle.
local Assets = require("meadow.Assets")

local Hud = {}
Hud.__index = Hud

function Hud.New()
  local runtime = Quillon.GameRuntime.instance
  local layer = runtime.canvasRoot and runtime.canvasRoot:Find("top") or nil
  local root = Assets.Spawn("meadow/ui/Hud.prefab", nil, layer)
  local self = setmetatable({root = root}, Hud)
  if root == nil then return self end
  Assets.Spawn("meadow/emblem/Emblem.prefab", nil, root.transform)
  local find = function(path) return root.transform:Find(path) end
  self.boards = find("boards")
  self.chat = find("chatBack/chat"):GetComponent(Quillon.SpriteText)
  self.hit = find("hit"):GetComponent(Engine.UI.Text)
  self.version = find("version"):GetComponent(Engine.UI.Text)
  self.skill = find("skill"):GetComponent(SkillJoystick)
  self.clock = find("clock"):GetComponent(Engine.UI.Button)
  self.clockLabel = find("clock/label"):GetComponent(Engine.UI.Text)
  self.version.text = "content " .. Quillon.GameVersion.localVersionInfo:ToText()
  return self
end

-- Calls `action` when the time of day is pressed.
function Hud:OnClock(action)
  if self.clock then self.clock.onClick:AddListener(action) end
end

-- Names the part of the day; pressing it skips to the next.
function Hud:ShowTimeOfDay(name)
  if self.clockLabel then self.clockLabel.text = name .. "  >>" end
end

-- What came over the network is shown as typed: a zero-width space after each "<" keeps it from opening a
-- tag, so a player's words cannot restyle the line or hide the rest of it.
local function plain(text) return (text:gsub("<", "<\u{200B}")) end

-- One chat line, in the rich-text markup: the speaker in colour, the round trip in bold.
function Hud:ShowChat(who, words, roundTrip)
  if self.chat == nil then return end
  self.chat.text = string.format("<color=#ffd75e><b>%s</b></color>: %s  <color=#b8e0b0>(%d ms)</color>",
                                 plain(who), plain(words), math.floor(roundTrip * 1000 + 0.5))
end

-- Shows `words` over the scene, then fades it out.
function Hud:Flash(words)
  if self.hit == nil then return end
  self.hit.text = words
  self.hit.color = Engine.Color.New(1, 0.9, 0.4, 1)
  if self.fade then self.fade:Kill() end
  self.fade = GlideExtension.UpdateNumber(1, 0, 1.5, function(a)
    self.hit.color = Engine.Color.New(1, 0.9, 0.4, a)
  end):SetDelay(1)
end

return Hud
