#include "platform/lua/State.h"

#include <lua.hpp>

#include <cstring>

#include "platform/lua/FramePump.h"
#include "platform/lua/Libraries.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Memory.h"
#include "platform/lua/Sequences.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

static_assert(LUA_EXTRASPACE >= sizeof(State*), "the state pointer lives in Lua's extra space");

}  // namespace

int State::Traceback(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (message == nullptr) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      message = lua_tostring(L, -1);
    } else {
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  luaL_traceback(L, L, message, 1);
  return 1;
}

namespace {

// An error outside any protected call: thrown to the host rather than ending the process.
int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  throw LuaException(message ? message : "unprotected Lua error", "");
}

// require's last searcher: modules read through the host's file-loading hook.
int SearchThroughLoader(lua_State* L) {
  std::string module = luaL_checkstring(L, 1);
  std::string file = module;
  for (char& c : file) {
    if (c == '.') c = '/';
  }
  file += ".lua";
  const FileLoader& loader = State::From(L).GetFileLoader();
  std::optional<std::string> code = loader ? loader(file) : std::nullopt;
  if (!code) {
    lua_pushfstring(L, "\n\tno file '%s' in the script loader", file.c_str());
    return 1;
  }
  std::string chunkName = "@" + file;
  if (luaL_loadbufferx(L, code->data(), code->size(), chunkName.c_str(), "t") != LUA_OK) {
    return luaL_error(L, "error loading module '%s':\n\t%s", module.c_str(), lua_tostring(L, -1));
  }
  lua_pushstring(L, file.c_str());
  return 2;
}

// load and loadfile with "t" where the call gives no mode: upvalue 1 is Lua's own function, upvalue 2
// the position of its mode argument.
int LoadTextByDefault(lua_State* L) {
  const int mode = static_cast<int>(lua_tointeger(L, lua_upvalueindex(2)));
  // Raising the top to the mode keeps later arguments absent: load tells an absent environment from nil.
  if (lua_gettop(L) < mode) lua_settop(L, mode);
  if (lua_isnil(L, mode)) {
    lua_pushliteral(L, "t");
    lua_replace(L, mode);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

int DoFileResults(lua_State* L, int, lua_KContext) { return lua_gettop(L) - 1; }

// dofile over text chunks only; a chunk that yields resumes through the continuation, as Lua's own does.
int DoFileAsText(lua_State* L) {
  const char* name = luaL_optstring(L, 1, nullptr);
  lua_settop(L, 1);
  if (luaL_loadfilex(L, name, "t") != LUA_OK) return lua_error(L);
  lua_callk(L, 0, LUA_MULTRET, 0, &DoFileResults);
  return DoFileResults(L, 0, 0);
}

// require's searcher of files on package.path, as Lua's own but for text chunks only; upvalue 1 is the
// package table.
int SearchPathAsText(lua_State* L) {
  const char* module = luaL_checkstring(L, 1);
  lua_getfield(L, lua_upvalueindex(1), "searchpath");
  lua_pushvalue(L, 1);
  if (lua_getfield(L, lua_upvalueindex(1), "path") != LUA_TSTRING)
    return luaL_error(L, "'package.path' must be a string");
  lua_call(L, 2, 2);
  if (lua_isnil(L, -2)) return 1;  // the list of files tried
  lua_pop(L, 1);
  const char* file = lua_tostring(L, -1);
  if (luaL_loadfilex(L, file, "t") != LUA_OK) {
    return luaL_error(L, "error loading module '%s' from file '%s':\n\t%s", module, file,
                      lua_tostring(L, -1));
  }
  lua_insert(L, -2);
  return 2;
}

void WrapLoader(lua_State* L, const char* name, int modePosition) {
  lua_getglobal(L, name);
  lua_pushinteger(L, modePosition);
  lua_pushcclosure(L, &LoadTextByDefault, 2);
  lua_setglobal(L, name);
}

// Splits the handler's text into the error and the traceback after it.
LuaException ExceptionFromTop(lua_State* L) {
  size_t length = 0;
  const char* text = lua_tolstring(L, -1, &length);
  std::string all = text ? std::string(text, length) : std::string("(error object is not a string)");
  lua_pop(L, 1);
  size_t split = all.find("\nstack traceback:");
  if (split == std::string::npos) return LuaException(all, "");
  return LuaException(all.substr(0, split), all.substr(split + 1));
}

}  // namespace

State::State() {
  L_ = NewStateOnChosenMemory();
  if (L_ == nullptr) throw LuaException("cannot create a Lua state: out of memory", "");
  *static_cast<State**>(lua_getextraspace(L_)) = this;
  lua_atpanic(L_, &Panic);
  life_ = Ref<StateLife>(new StateLife(L_));
  luaL_openlibs(L_);
  InstallRuntime();
}

State::~State() { Close(); }

State& State::From(lua_State* L) { return **static_cast<State**>(lua_getextraspace(L)); }

void State::InstallRuntime() {
  // The first slot of the main thread's stack, below everything the host pushes, for good.
  lua_pushcfunction(L_, &Traceback);
  bindings_ = std::make_unique<StateBindings>(L_);
  RegisterSequences(*this);
  InstallTextLoaders();
  InstallSearcher();
  pump_ = std::make_unique<FramePump>(*this);
}

void State::InstallTextLoaders() {
  WrapLoader(L_, "load", 3);
  WrapLoader(L_, "loadfile", 2);
  lua_pushcfunction(L_, &DoFileAsText);
  lua_setglobal(L_, "dofile");
  // Position 2 of the searchers is Lua's own searcher of files on package.path.
  lua_getglobal(L_, "package");
  lua_getfield(L_, -1, "searchers");
  lua_pushvalue(L_, -2);
  lua_pushcclosure(L_, &SearchPathAsText, 1);
  lua_rawseti(L_, -2, 2);
  lua_pop(L_, 2);
}

void State::InstallSearcher() {
  lua_getglobal(L_, "package");
  lua_getfield(L_, -1, "searchers");
  // Scripts written for older Lua look the searchers up as package.loaders: the same table.
  lua_pushvalue(L_, -1);
  lua_setfield(L_, -3, "loaders");
  lua_pushcfunction(L_, &SearchThroughLoader);
  lua_rawseti(L_, -2, static_cast<lua_Integer>(lua_rawlen(L_, -2)) + 1);
  lua_pop(L_, 2);
}

void State::OpenLibraries() { OpenExtraLibraries(L_); }

void State::ResetStack() {
  lua_settop(L_, 0);
  lua_pushcfunction(L_, &Traceback);
}

int State::CollectGarbage() {
  lua_gc(L_, LUA_GCCOLLECT, 0);
  return lua_gc(L_, LUA_GCCOUNT, 0);
}

// Inside a function that Lua called, the first slot is that function's first argument. Whatever the level,
// a slot that holds the handler serves as well as a pushed copy: it is the same plain value.
int State::TracebackHandler(lua_State* L, int top) {
  if (top >= 1 && lua_tocfunction(L, 1) == &Traceback) return 1;
  lua_pushcfunction(L, &Traceback);
  return top + 1;
}

Ref<LuaFunction> State::Load(std::string_view code, std::string_view chunkName) {
  StackGuard guard(L_);
  std::string name(chunkName);
  if (luaL_loadbufferx(L_, code.data(), code.size(), name.c_str(), "t") != LUA_OK) throw ExceptionFromTop(L_);
  return LuaFunction::At(L_, -1);
}

void State::DoString(std::string_view code, std::string_view chunkName) {
  StackGuard guard(L_);
  const int handler = TracebackHandler(L_, lua_gettop(L_));
  std::string name(chunkName);
  if (luaL_loadbufferx(L_, code.data(), code.size(), name.c_str(), "t") != LUA_OK) throw ExceptionFromTop(L_);
  if (lua_pcall(L_, 0, 0, handler) != LUA_OK) throw ExceptionFromTop(L_);
}

void State::DoFile(const std::string& name) {
  std::optional<std::string> code = fileLoader_ ? fileLoader_(name) : std::nullopt;
  if (!code) throw LuaException("cannot open " + name, "");
  DoString(*code, "@" + name);
}

Ref<LuaFunction> State::GetFunction(std::string_view path) {
  StackGuard guard(L_);
  lua_pushglobaltable(L_);
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string part(
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    if (lua_type(L_, -1) != LUA_TTABLE) return nullptr;
    lua_pushlstring(L_, part.data(), part.size());
    lua_rawget(L_, -2);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (lua_type(L_, -1) != LUA_TFUNCTION) return nullptr;
  return LuaFunction::At(L_, -1);
}

void State::Close() {
  if (L_ == nullptr) return;
  pump_->Stop();
  // References learn first, so that the finalizers run by lua_close release nothing into a dying state.
  life_->MarkClosed();
  lua_State* L = std::exchange(L_, nullptr);
  lua_close(L);
  bindings_.reset();
}

void StateLife::Release(int reference) noexcept {
  if (reference < 0) return;
  std::lock_guard lock(mutex_);
  lua_State* L = main_.load(std::memory_order_acquire);
  if (L == nullptr) return;
  if (OnMainThread()) {
    luaL_unref(L, LUA_REGISTRYINDEX, reference);
    return;
  }
  pending_.push_back(reference);
  anyPending_.store(true, std::memory_order_release);
}

void StateLife::DrainReleases() {
  if (!anyPending_.load(std::memory_order_acquire)) return;
  std::vector<int> pending;
  {
    std::lock_guard lock(mutex_);
    pending.swap(pending_);
    anyPending_.store(false, std::memory_order_release);
  }
  lua_State* L = MainState();
  if (L == nullptr) return;
  for (int reference : pending) luaL_unref(L, LUA_REGISTRYINDEX, reference);
}

void StateLife::MarkClosed() noexcept {
  std::lock_guard lock(mutex_);
  callable_.store(nullptr, std::memory_order_relaxed);
  main_.store(nullptr, std::memory_order_release);
  pending_.clear();
  anyPending_.store(false, std::memory_order_release);
}

}  // namespace quillon::lua
