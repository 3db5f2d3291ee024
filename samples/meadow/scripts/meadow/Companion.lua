-- A second avatar driven over the network. The player's client sends where it stands to the game's
-- loopback echo server ten times a second; every position that comes back is queued, and the companion
-- walks to where the player stood a second before, a little to the side. A chat line goes the same way.
local Assets = require("meadow.Assets")
local V = Engine.Vector3

local Companion = {}
Companion.__index = Companion

local CMD_POSITION = 101
local CMD_CHAT = 102
local SEND_EVERY = 0.1  -- seconds
local DELAY = 1.0       -- seconds the companion trails the player
local SIDE = V.New(1.4, 0, -0.6)

function Companion.New(avatar, player, onChat)
  local self = setmetatable({avatar = avatar, player = player, onChat = onChat, trail = {}, clock = 0,
                             sinceSend = 0, echoes = 0, sentAt = {}}, Companion)
  self.ghost = Engine.GameObject.New("CompanionGoal")
  self.ghost.transform.position = avatar.transform.position
  local follow = avatar.object:AddComponent(Quillon.TargetFollow)
  follow.target = self.ghost.transform
  -- The follower walks on while it turns, in a circle of moveSpeed / rotationSpeed metres: that circle must
  -- fit inside the arrival distance, or Pip circles the goal for ever once Robin stands still.
  follow.moveSpeed = 6
  follow.rotationSpeed = 20  -- radians per second: a 0.3 m circle
  follow.neastDistance = 0.6
  self:Connect()
  return self
end

function Companion:Connect()
  local server = Engine.Object.FindObjectOfType(Quillon.EchoTestServer)
  if server == nil or server.localPort == 0 then
    print("Meadow: no echo server, the companion stays put")
    return
  end
  local client = Quillon.TcpSocketClient.New()
  client.name = "echo"
  client.onConnectedCallback = function(ok)
    print("Meadow: connected to the echo server: " .. tostring(ok))
    if ok then self:Say("Pip", Companion.Greeting()) end
  end
  client.onErrorCallback = function() print("Meadow: the echo server went away") end
  client.onMessageCallback = function(message) self:Receive(message) end
  client:SetEnable(true)
  client:Connect("127.0.0.1", server.localPort)
  self.client = client
end

-- Pip's first words, from the content: an update can change them.
function Companion.Greeting()
  local words = Assets.Load("meadow/ui/greeting.txt", Engine.TextAsset)
  return words and words.text:gsub("%s+$", "") or "hello!"
end

function Companion:Disconnect()
  if self.client and not self.client.isDestroyed then self.client:Destroy() end
  self.client = nil
end

function Companion:Send(cmd, text)
  if self.client == nil or not self.client.available then return end
  local counter = self.client:GenMessageID()
  self.sentAt[counter] = self.clock
  self.client:SendMessage({cmd = cmd, counter = counter, message = text})
end

function Companion:Say(who, words) self:Send(CMD_CHAT, who .. "\n" .. words) end

function Companion:Receive(message)
  self.echoes = self.echoes + 1
  local roundTrip = self.sentAt[message.counter] and (self.clock - self.sentAt[message.counter]) or 0
  self.sentAt[message.counter] = nil
  if message.cmd == CMD_POSITION then
    local x, z = message.message:match("^(-?[%d.]+),(-?[%d.]+)$")
    if x then
      self.trail[#self.trail + 1] = {at = self.clock, position = V.New(tonumber(x), 0, tonumber(z))}
    end
  elseif message.cmd == CMD_CHAT and self.onChat then
    local who, words = message.message:match("^(.-)\n(.*)$")
    self.onChat(who or "?", words or message.message, roundTrip)
  end
end

function Companion:Update(dt)
  self.clock = self.clock + dt
  self.sinceSend = self.sinceSend + dt
  if self.sinceSend >= SEND_EVERY then
    self.sinceSend = 0
    local at = self.player.transform.position
    self:Send(CMD_POSITION, string.format("%.2f,%.2f", at.x, at.z))
  end
  -- The newest position old enough is the goal; older ones are done with.
  while #self.trail > 1 and self.trail[2].at <= self.clock - DELAY do table.remove(self.trail, 1) end
  local goal = self.trail[1]
  if goal and goal.at <= self.clock - DELAY then self.ghost.transform.position = goal.position + SIDE end
  self.avatar:Animate(dt)
end

return Companion
