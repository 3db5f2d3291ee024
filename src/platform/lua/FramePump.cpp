/*
 * Runs script handlers and waiting routines once per frame, late frame and physics step. The
 * constructor loads a Lua chunk that defines the beat tables and the coroutine waits; Start then
 * takes references to those tables, and the update calls invoke them through Dispatch. Each beat
 * runs its handlers first and resumes its waiting routines afterwards. Failures gather in one list
 * shared by the beats, which the beat call returns for logging, so a routine that fails when
 * started outside a beat is reported by the next beat to run.
 */
#include "platform/lua/FramePump.h"

#include <lua.hpp>

#include "base/Text.h"
#include "platform/lua/Log.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace quillon::lua {

namespace {

// Beats keep their handlers in order; a handler removed while a beat runs is skipped at once, one added
// runs from the next frame. Routines wait in lists that each beat takes over whole before resuming them,
// so a routine that waits again lands in the next frame.
constexpr const char* kPumpCode = R"lua(
local traceback, resume, status = debug.traceback, coroutine.resume, coroutine.status
local errors = nil
local function report(message)
  errors = errors or {}
  errors[#errors + 1] = tostring(message)
end

local Beat = {}
Beat.__index = Beat
function Beat:Add(func, obj)
  assert(type(func) == "function", "a beat handler must be a function")
  local list = self.list
  list[#list + 1] = {func = func, obj = obj}
end
function Beat:Remove(func, obj)
  local list = self.list
  for i = 1, #list do
    local h = list[i]
    if h.func == func and h.obj == obj and not h.removed then
      h.removed = true
      if self.running then self.dirty = true else table.remove(list, i) end
      return
    end
  end
end
function Beat:Clear()
  for _, h in ipairs(self.list) do h.removed = true end
  self.list = {}
end
function Beat.__call(self, ...)
  local list = self.list
  if self.before then self.before() end
  self.running = true
  for i = 1, #list do
    local h = list[i]
    if not h.removed then
      local ok, err
      if h.obj ~= nil then ok, err = xpcall(h.func, traceback, h.obj, ...) else ok, err = xpcall(h.func, traceback, ...) end
      if not ok then report(err) end
    end
  end
  self.running = false
  if self.dirty then
    self.dirty = false
    local kept = {}
    for _, h in ipairs(self.list) do if not h.removed then kept[#kept + 1] = h end end
    self.list = kept
  end
  if self.after then self.after(...) end
  local out = errors
  errors = nil
  return out
end
local function NewBeat() return setmetatable({list = {}}, Beat) end

UpdateBeat = NewBeat()
LateUpdateBeat = NewBeat()
FixedUpdateBeat = NewBeat()

local timed, frames, endOfFrame, fixed = {}, {}, {}, {}
-- Counts frames so that a wait made during a frame starts counting with the next one.
local frame = 0
local stopped = setmetatable({}, {__mode = "k"})

local function wake(co, ...)
  if stopped[co] or status(co) ~= "suspended" then return end
  local ok, err = resume(co, ...)
  if not ok then report(traceback(co, tostring(err))) end
end

local function current(co)
  co = co or coroutine.running()
  local _, main = coroutine.running()
  assert(co and not main, "a wait must run inside a routine")
  return co
end

function coroutine.start(f, ...)
  local co = coroutine.create(f)
  wake(co, ...)
  return co
end
function coroutine.wait(seconds, co)
  co = current(co)
  timed[#timed + 1] = {co = co, left = seconds, at = frame}
  return coroutine.yield()
end
function coroutine.step(count, co)
  co = current(co)
  frames[#frames + 1] = {co = co, left = count or 1, at = frame}
  return coroutine.yield()
end
function coroutine.waitforendofframe(co)
  co = current(co)
  endOfFrame[#endOfFrame + 1] = co
  return coroutine.yield()
end
function coroutine.waitforfixedupdate(co)
  co = current(co)
  fixed[#fixed + 1] = co
  return coroutine.yield()
end
function coroutine.stop(co)
  if co then stopped[co] = true end
end

UpdateBeat.before = function() frame = frame + 1 end
UpdateBeat.after = function(deltaTime)
  local waitingTime, waitingFrames = timed, frames
  timed, frames = {}, {}
  for _, w in ipairs(waitingTime) do
    if w.at < frame then w.left = w.left - deltaTime end
    if w.left <= 0 then wake(w.co) elseif not stopped[w.co] then timed[#timed + 1] = w end
  end
  for _, w in ipairs(waitingFrames) do
    if w.at < frame then w.left = w.left - 1 end
    if w.left <= 0 then wake(w.co) elseif not stopped[w.co] then frames[#frames + 1] = w end
  end
end
LateUpdateBeat.after = function()
  local waiting = endOfFrame
  endOfFrame = {}
  for _, co in ipairs(waiting) do wake(co) end
end
FixedUpdateBeat.after = function()
  local waiting = fixed
  fixed = {}
  for _, co in ipairs(waiting) do wake(co) end
end
)lua";

}  // namespace

// The standard libraries must already be open in the state: the chunk uses debug and table and
// adds its wait functions to the coroutine table. Failure to load or run throws.
FramePump::FramePump(State& state) : state_(state) {
  lua_State* L = state.Raw();
  // Mode "t" accepts source text only, and the "=" makes Lua show the chunk name as written in
  // messages. Either failing call leaves its error message on top of the stack.
  if (luaL_loadbufferx(L, kPumpCode, std::char_traits<char>::length(kPumpCode), "=frame pump", "t") !=
          LUA_OK ||
      lua_pcall(L, 0, 0, 0) != LUA_OK) {
    // Copied before the pop, after which Lua may collect the string.
    std::string message = lua_tostring(L, -1);
    lua_pop(L, 1);
    throw LuaException(message, "");
  }
}

// Defined here because the header only forward-declares LuaTable, which the Ref members hold.
FramePump::~FramePump() = default;

// Looks the globals up by name on each call, so starting again picks up tables that scripts have
// replaced since.
bool FramePump::Start() {
  lua_State* L = state_.Raw();
  Ref<LuaTable>* slots[] = {&update_, &lateUpdate_, &fixedUpdate_};
  const char* names[] = {"UpdateBeat", "LateUpdateBeat", "FixedUpdateBeat"};
  for (int i = 0; i < 3; ++i) {
    StackGuard guard(L);
    if (lua_getglobal(L, names[i]) != LUA_TTABLE) {
      Log(LogLevel::Error, Format("Lua table {0} not exists", names[i]));
      // Drops the tables already found, so a pump that is not running holds none of them.
      Stop();
      return false;
    }
    *slots[i] = LuaTable::At(L, -1);
  }
  // Set only once all three tables are held, because the update methods dereference them whenever
  // this is true.
  running_ = true;
  return true;
}

// Routines already waiting stay in the Lua lists. Time spent stopped does not count for them,
// since their waits advance only when UpdateBeat is called.
void FramePump::Stop() {
  running_ = false;
  update_ = nullptr;
  lateUpdate_ = nullptr;
  fixedUpdate_ = nullptr;
}

// Waits count scaled time only; the unscaled value just reaches the handlers. A wait begins
// counting in the next frame: coroutine.wait(0.05) made by a handler in frame 5, with steps of
// 0.02, has 0.03 left after frame 6, 0.01 after frame 7, and resumes in frame 8.
void FramePump::Update(float deltaTime, float unscaledDeltaTime) {
  // Runs even while the pump is stopped, so queued releases do not pile up.
  state_.Life()->DrainReleases();
  if (running_) Dispatch(update_, 2, deltaTime, unscaledDeltaTime);
}

void FramePump::LateUpdate() {
  // The zeros are placeholders; an argument count of 0 keeps them off the stack.
  if (running_) Dispatch(lateUpdate_, 0, 0, 0);
}

void FramePump::FixedUpdate(float fixedDeltaTime) {
  if (running_) Dispatch(fixedUpdate_, 1, fixedDeltaTime, 0);
}

// Calls the beat table itself, which its __call metamethod handles, with up to two numbers.
void FramePump::Dispatch(const Ref<LuaTable>& beat, int argumentCount, double first, double second) {
  try {
    CallFrame frame(*beat);
    lua_State* L = frame.L();
    if (argumentCount > 0) lua_pushnumber(L, first);
    if (argumentCount > 1) lua_pushnumber(L, second);
    frame.Run(argumentCount, 1);
    // A beat returns nil when nothing failed, which is the usual case.
    if (lua_type(L, -1) != LUA_TTABLE) return;
    lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = 1; i <= count; ++i) {
      lua_rawgeti(L, -1, i);
      // The test covers a table put in place of the beat by a script, whose result may hold
      // entries that are not text.
      if (const char* text = lua_tostring(L, -1)) Log(LogLevel::Error, text);
      lua_pop(L, 1);
    }
  } catch (const LuaException& error) {
    // Handler errors are caught one by one inside Lua; what arrives here failed outside them and
    // ended the beat early. Logging it lets the host's frame go on.
    Log(LogLevel::Error, error.Message());
  }
}

}  // namespace quillon::lua
