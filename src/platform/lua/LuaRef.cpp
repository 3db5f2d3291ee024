/*
 * Keeps Lua functions and tables reachable from host code through registry references and runs
 * protected calls on them. A LuaRef holds the Life of its state and gives its reference back
 * through it. CallFrame puts the error handler and the referenced value on the stack, the caller
 * pushes arguments, Run calls, and the destructor restores the stack height; LuaTable's readers
 * use the same frame without a call. TableArg instead reads a table straight from its stack slot,
 * with no registry reference.
 */
#include "platform/lua/LuaRef.h"

#include <cmath>
#include <lua.hpp>

#include "platform/lua/State.h"

namespace quillon::lua {

namespace {

// Splits the message that the traceback handler joined: "boom", a newline and "stack traceback:
// ..." become the text "boom" and a traceback starting at "stack". Without that marker the whole
// message is the text.
LuaException ExceptionFromTop(lua_State* L) {
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string all = text ? std::string(text, length) : std::string("(error object is not a string)");
  size_t split = all.find("\nstack traceback:");
  if (split == std::string::npos) return LuaException(all, "");
  return LuaException(all.substr(0, split), all.substr(split + 1));
}

}  // namespace

LuaRef::LuaRef(lua_State* L, int index) : life_(State::From(L).Life()) {
  // luaL_ref pops what it stores, so it is given a copy and the caller's value stays in place.
  lua_pushvalue(L, index);
  identity_ = lua_topointer(L, -1);
  // The registry belongs to the whole state, so the value stays reachable after a coroutine ends.
  reference_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaRef::~LuaRef() { Dispose(); }

const TypeInfo& LuaRef::StaticType() {
  static const TypeInfo type = ClassBuilder<LuaRef, Object>("Lua.Reference").Build();
  return type;
}

void LuaRef::Dispose() noexcept {
  // The exchange makes a second Dispose, such as the destructor's after an explicit one, do
  // nothing.
  int reference = std::exchange(reference_, -1);
  if (reference >= 0) life_->Release(reference);
}

void LuaRef::PushOnto(lua_State* L) const {
  if (!IsLive()) {
    lua_pushnil(L);
    return;
  }
  // The reference is looked up in L's registry, so L must belong to the state the value came from.
  lua_rawgeti(L, LUA_REGISTRYINDEX, reference_);
}

void LuaRef::RefuseCall() const {
  // The checks run from the widest cause to the narrowest; with the state open and the thread
  // right, only a disposed reference is left.
  if (!life_->IsOpen()) throw LuaException("the Lua state has been closed", "");
  if (!life_->OnMainThread()) throw LuaException("a Lua value was used off the main thread", "");
  throw LuaException("the Lua reference has been disposed", "");
}

CallFrame::CallFrame(const LuaRef& function, int argumentCount)
    : L_(function.CallableState()), base_(lua_gettop(L_)) {
  // The host calls from a shallow stack that Lua keeps LUA_MINSTACK deep; grow it only past that.
  int needed = 2 + argumentCount;
  // The 2 stands for the handler and the function. With base 5 and 3 arguments, 5 + 5 = 10 needs
  // no check; with base 16, 16 + 5 = 21 passes LUA_MINSTACK (20) and does.
  if (base_ + needed > LUA_MINSTACK && !lua_checkstack(L_, needed)) {
    throw LuaException("the Lua stack cannot grow", "");
  }
  // State::TracebackHandler, written out: this is every call's path.
  if (base_ >= 1 && lua_tocfunction(L_, 1) == &State::Traceback) {
    handler_ = 1;
  } else {
    lua_pushcfunction(L_, &State::Traceback);
    handler_ = base_ + 1;
  }
  // The value goes above the handler, so arguments pushed next sit where lua_pcall expects them.
  lua_rawgeti(L_, LUA_REGISTRYINDEX, function.Reference());
}

CallFrame::~CallFrame() {
  if (!balanced_) lua_settop(L_, base_);
}

void CallFrame::Run(int argumentCount, int resultCount) {
  // A failed call leaves the error value on top; its text is copied into the exception before the
  // destructor resets the stack.
  if (lua_pcall(L_, argumentCount, resultCount, handler_) != LUA_OK) throw ExceptionFromTop(L_);
  // A call without results leaves the stack as it found it when the handler was already there; the frames
  // that push after their call all ask for results, which the destructor drops.
  balanced_ = resultCount == 0 && handler_ <= base_;
}

// Runs `read` on the value at `index` inside a protected call, so a Lua error raised while
// converting a result becomes a LuaException.
void CallFrame::Protect(int index, void (*read)(lua_State*, int, void*), void* target) {
  struct Job {
    void (*read)(lua_State*, int, void*);
    void* target;
  };
  Job job{read, target};
  // Made absolute first, since the pushes below would shift a relative index such as -1.
  int value = lua_absindex(L_, index);
  const int top = lua_gettop(L_);
  const int handler = State::TracebackHandler(L_, top);
  lua_pushcfunction(L_, [](lua_State* L) -> int {
    auto* job = static_cast<Job*>(lua_touserdata(L, 1));
    // Inside the call, the job is argument 1 and the value argument 2. The job can live on the
    // host stack because the call ends before Protect returns.
    job->read(L, 2, job->target);
    return 0;
  });
  lua_pushlightuserdata(L_, &job);
  lua_pushvalue(L_, value);
  if (lua_pcall(L_, 2, 0, handler) != LUA_OK) throw ExceptionFromTop(L_);
  // Also drops the handler if TracebackHandler had to push one.
  lua_settop(L_, top);
}

const TypeInfo& LuaFunction::StaticType() {
  static const TypeInfo type = ClassBuilder<LuaFunction, LuaRef>("Lua.Function").Build();
  return type;
}

Ref<LuaFunction> LuaFunction::At(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TFUNCTION) throw ArgumentError("not a Lua function");
  return Ref<LuaFunction>(new LuaFunction(L, index));
}

const TypeInfo& LuaTable::StaticType() {
  static const TypeInfo type = ClassBuilder<LuaTable, LuaRef>("Lua.Table").Build();
  return type;
}

Ref<LuaTable> LuaTable::At(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) throw ArgumentError("not a Lua table");
  return Ref<LuaTable>(new LuaTable(L, index));
}

Ref<LuaTable> LuaTable::New(lua_State* L) {
  lua_newtable(L);
  Ref<LuaTable> table = At(L, -1);
  // The new reference keeps the table alive once it leaves the stack.
  lua_pop(L, 1);
  return table;
}

// Expects the table on top and replaces the pushed key with its value, leaving the table beneath.
// The read is raw, so __index is not consulted.
void LuaTable::PushField(lua_State* L, std::string_view key) {
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
}

// Expects table, key and value in that order from below; the key and value are popped.
void LuaTable::RawSetTop(lua_State* L) { lua_rawset(L, -3); }

double LuaTable::NumberOr(std::string_view key, double fallback) const {
  CallFrame frame(*this);
  PushField(frame.L(), key);
  // Strings are not converted: a field holding "5" gives the fallback.
  return lua_type(frame.L(), -1) == LUA_TNUMBER ? lua_tonumber(frame.L(), -1) : fallback;
}

std::optional<std::string> LuaTable::StringAt(std::string_view key) const {
  CallFrame frame(*this);
  PushField(frame.L(), key);
  int type = lua_type(frame.L(), -1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) return std::nullopt;
  size_t length = 0;
  lua_pushvalue(frame.L(), -1);
  const char* text = lua_tolstring(frame.L(), -1, &length);
  // The text is copied out before the frame's destructor drops the Lua string.
  return std::string(text, length);
}

int64_t LuaTable::Length() const {
  CallFrame frame(*this);
  // The raw length ignores any __len metamethod.
  return static_cast<int64_t>(lua_rawlen(frame.L(), -1));
}

// The absolute index keeps naming the table while fields are pushed above it, but the table must
// stay in that slot for as long as the TableArg is used.
TableArg::TableArg(lua_State* L, int index) : L_(L), index_(lua_absindex(L, index)) {
  if (lua_type(L, index_) != LUA_TTABLE) throw ArgumentError("not a Lua table");
}

int64_t TableArg::IntegerOr(std::string_view key, int64_t fallback) const {
  lua_pushlstring(L_, key.data(), key.size());
  lua_rawget(L_, index_);
  int64_t value = fallback;
  // A float is cut toward zero, 2.9 to 2 and -2.9 to -2. A missing field or one of another type,
  // numeric strings included, gives the fallback.
  if (lua_isinteger(L_, -1)) {
    value = lua_tointeger(L_, -1);
  } else if (lua_type(L_, -1) == LUA_TNUMBER) {
    const double number = std::trunc(lua_tonumber(L_, -1));
    // 2^63 is exact as a double; the range check is false for NaN.
    if (!(number >= -9223372036854775808.0 && number < 9223372036854775808.0)) {
      // Popped before the throw, so the failure leaves the stack balanced too.
      lua_pop(L_, 1);
      throw ArgumentError("field '" + std::string(key) + "' is not a 64-bit integer");
    }
    value = static_cast<int64_t>(number);
  }
  lua_pop(L_, 1);
  return value;
}

// On true the value stays on the stack, because `text` points into it; the caller must call
// PopString once finished with the text. On false nothing is left behind.
bool TableArg::PushString(std::string_view key, std::string_view& text) const {
  lua_pushlstring(L_, key.data(), key.size());
  lua_rawget(L_, index_);
  const int type = lua_type(L_, -1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) {
    lua_pop(L_, 1);
    return false;
  }
  size_t length = 0;
  const char* bytes = lua_tolstring(L_, -1, &length);  // a number turns into text on the stack only
  text = std::string_view(bytes, length);
  return true;
}

void TableArg::PopString() const { lua_pop(L_, 1); }

TableArg Traits<TableArg>::Read(lua_State* L, int i) {
  int type = lua_type(L, i);
  // Nil gives an empty TableArg, while an absent argument has type LUA_TNONE and is raised as a
  // type error.
  if (type == LUA_TNIL) return TableArg();
  if (type != LUA_TTABLE) RaiseTypeError(L, i, "table");
  return TableArg(L, i);
}

Ref<LuaFunction> Traits<Ref<LuaFunction>>::Read(lua_State* L, int i) {
  int type = lua_type(L, i);
  if (type == LUA_TNIL) return nullptr;
  if (type != LUA_TFUNCTION) RaiseTypeError(L, i, "function");
  return LuaFunction::At(L, i);
}

void Traits<Ref<LuaFunction>>::Push(lua_State* L, const Ref<LuaFunction>& value) {
  if (value.Get() == nullptr) {
    lua_pushnil(L);
  } else {
    // A reference that is no longer live also arrives as nil, through PushOnto.
    value->PushOnto(L);
  }
}

Ref<LuaTable> Traits<Ref<LuaTable>>::Read(lua_State* L, int i) {
  int type = lua_type(L, i);
  if (type == LUA_TNIL) return nullptr;
  if (type != LUA_TTABLE) RaiseTypeError(L, i, "table");
  // Takes a registry reference of its own, so the table outlives the call's stack.
  return LuaTable::At(L, i);
}

void Traits<Ref<LuaTable>>::Push(lua_State* L, const Ref<LuaTable>& value) {
  if (value.Get() == nullptr) {
    lua_pushnil(L);
  } else {
    value->PushOnto(L);
  }
}

}  // namespace quillon::lua
