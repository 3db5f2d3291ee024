#include "platform/corvane/LuaScripts.h"

#include <atomic>
#include <new>

#include <lauxlib.h>
#include <lua.h>

#include "platform/corvane/LogLevel.h"
#include "platform/corvane/ServiceLog.h"

namespace quillon::corvane {
namespace {

constexpr const char* kArchiveLoaderType = "corvane.ArchiveLoader";
constexpr const char* kScriptLoaderType = "corvane.ScriptLoader";
constexpr const char* kTag = "cvlua";
// The registry slot of a state's script loader, keyed by this variable's address.
constexpr char kScriptLoaderSlot = 0;

std::atomic<CvLoadBufferDelegate> loadBufferDelegate{nullptr};

/// Pushes a full userdata that owns a C++ object and destroys it when Lua collects it; `call`, when given,
/// makes the value callable.
template <typename T>
T& NewOwned(lua_State* state, const char* typeName, T value, lua_CFunction call = nullptr) {
  void* memory = lua_newuserdata(state, sizeof(T));
  T& object = *new (memory) T(std::move(value));
  if (luaL_newmetatable(state, typeName)) {
    lua_pushcfunction(state, [](lua_State* s) {
      static_cast<T*>(lua_touserdata(s, 1))->~T();
      return 0;
    });
    lua_setfield(state, -2, "__gc");
    if (call != nullptr) {
      lua_pushcfunction(state, call);
      lua_setfield(state, -2, "__call");
    }
  }
  lua_setmetatable(state, -2);
  return object;
}

struct ArchiveLoader {
  std::shared_ptr<const KeyedArchive> archive;
  bool compile = false;
};

int CallArchiveLoader(lua_State* state) {
  const auto& loader = *static_cast<ArchiveLoader*>(luaL_checkudata(state, 1, kArchiveLoaderType));
  size_t length = 0;
  const char* text = luaL_checklstring(state, 2, &length);
  const std::string name(text, length);
  std::optional<std::vector<uint8_t>> bytes = loader.archive->Find(name);
  if (!bytes) {
    lua_pushnil(state);
    return 1;
  }
  if (!loader.compile) {
    lua_pushlstring(state, reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return 1;
  }
  if (CompileChunk(state, *bytes, "@" + name) != LUA_OK) {
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;  // nil and the message, as Lua's own `load` answers
  }
  return 1;
}

std::vector<std::string> SplitPaths(std::string_view joined) {
  std::vector<std::string> paths;
  size_t start = 0;
  while (start <= joined.size()) {
    const size_t comma = std::min(joined.find(',', start), joined.size());
    if (comma > start) paths.emplace_back(joined.substr(start, comma - start));
    start = comma + 1;
  }
  return paths;
}

/// The archive entry a module name maps to: dots become folders, and ".lua" is added.
std::string ModulePath(std::string_view module) {
  std::string path(module);
  for (char& c : path) {
    if (c == '.') c = '/';
  }
  return path + ".lua";
}

int SearchScripts(lua_State* state) {
  const std::string module = luaL_checkstring(state, 1);
  const auto& loader =
      *static_cast<std::shared_ptr<ScriptLoader>*>(lua_touserdata(state, lua_upvalueindex(1)));
  const std::string path = ModulePath(module);
  std::optional<std::vector<uint8_t>> bytes = loader->Find(path);
  if (!bytes) {
    lua_pushfstring(state, "\n\tno file '%s' in the script archives", path.c_str());
    return 1;
  }
  if (CompileChunk(state, *bytes, "@" + path) != LUA_OK) {
    return luaL_error(state, "error loading module '%s' from the script archives:\n\t%s", module.c_str(),
                      lua_tostring(state, -1));
  }
  lua_pushstring(state, path.c_str());
  return 2;
}

/// Moves the function on top of the stack into `package.searchers` at position 2; false without them.
bool InsertSearcher(lua_State* state) {
  if (lua_getglobal(state, "package") != LUA_TTABLE) {
    lua_pop(state, 2);
    return false;
  }
  if (lua_getfield(state, -1, "searchers") != LUA_TTABLE) {
    lua_pop(state, 3);
    return false;
  }
  const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(state, -1));
  for (lua_Integer i = count; i >= 2; --i) {
    lua_rawgeti(state, -1, i);
    lua_rawseti(state, -2, i + 1);
  }
  lua_pushvalue(state, -3);
  lua_rawseti(state, -2, 2);
  lua_pop(state, 3);
  return true;
}

/// `cvlua.LuaFileLoader.function(paths, mode)`: opens the comma-joined script archives, makes them the
/// state's one script loader and inserts its searcher; true on success, false with nothing changed.
int CreateScriptLoader(lua_State* state) {
  const std::string paths = luaL_checkstring(state, 1);
  const std::string mode = luaL_optstring(state, 2, "string");
  if (mode != "string") {
    ServiceLog::Instance().Log(LogLevel::Error, kTag, "unknown script loader mode: " + mode);
    lua_pushboolean(state, false);
    return 1;
  }
  std::vector<std::shared_ptr<const KeyedArchive>> archives;
  for (const std::string& path : SplitPaths(paths)) {
    std::shared_ptr<const KeyedArchive> archive = KeyedArchive::OpenFile(path, kScriptArchiveText, {});
    if (!archive) {
      ServiceLog::Instance().Log(LogLevel::Error, kTag, "cannot open script archive: " + path);
      lua_pushboolean(state, false);
      return 1;
    }
    archives.push_back(std::move(archive));
  }
  if (archives.empty()) {
    lua_pushboolean(state, false);
    return 1;
  }

  NewOwned(state, kScriptLoaderType, std::make_shared<ScriptLoader>(std::move(archives)));
  lua_pushvalue(state, -1);
  lua_pushcclosure(state, SearchScripts, 1);
  if (!InsertSearcher(state)) {
    lua_pop(state, 1);
    lua_pushboolean(state, false);
    return 1;
  }
  lua_rawsetp(state, LUA_REGISTRYINDEX, &kScriptLoaderSlot);
  lua_pushboolean(state, true);
  return 1;
}

/// `cvlua.log(level, tag, message)`: the scripts' way into the library's log; error levels carry the
/// script's stack to error reports.
int ScriptLog(lua_State* state) {
  const lua_Integer level = luaL_checkinteger(state, 1);
  const char* tag = luaL_checkstring(state, 2);
  size_t length = 0;
  const char* message = luaL_tolstring(state, 3, &length);
  if (!IsLogLevel(static_cast<int32_t>(level)) || level != static_cast<int32_t>(level)) return 0;
  std::string stack;
  if (level >= static_cast<lua_Integer>(LogLevel::Error)) {
    luaL_traceback(state, state, nullptr, 1);
    stack = lua_tostring(state, -1);
  }
  ServiceLog::Instance().Log(static_cast<LogLevel>(level), tag, std::string_view(message, length), stack);
  return 0;
}

}  // namespace

void SetLoadBufferDelegate(CvLoadBufferDelegate delegate) { loadBufferDelegate.store(delegate); }

int CompileChunk(lua_State* state, std::span<const uint8_t> bytes, const std::string& name) {
  const auto* text = reinterpret_cast<const char*>(bytes.data());
  if (CvLoadBufferDelegate delegate = loadBufferDelegate.load()) {
    if (bytes.size() > INT32_MAX) return LUA_ERRMEM;
    return delegate(state, text, static_cast<int32_t>(bytes.size()), name.c_str());
  }
  return luaL_loadbufferx(state, text, bytes.size(), name.c_str(), "t");
}

void PushArchiveLoader(lua_State* state, std::shared_ptr<const KeyedArchive> archive, bool compile) {
  NewOwned(state, kArchiveLoaderType, ArchiveLoader{std::move(archive), compile}, CallArchiveLoader);
}

std::optional<std::vector<uint8_t>> ScriptLoader::Find(std::string_view path) const {
  for (const auto& archive : archives_) {
    if (std::optional<std::vector<uint8_t>> bytes = archive->Find(path)) return bytes;
  }
  return std::nullopt;
}

ScriptLoader* StateScriptLoader(lua_State* state) {
  lua_rawgetp(state, LUA_REGISTRYINDEX, &kScriptLoaderSlot);
  auto* slot = static_cast<std::shared_ptr<ScriptLoader>*>(luaL_testudata(state, -1, kScriptLoaderType));
  ScriptLoader* loader = slot != nullptr ? slot->get() : nullptr;
  lua_pop(state, 1);
  return loader;
}

void OpenCvlua(lua_State* state) {
  lua_newtable(state);
  lua_newtable(state);
  lua_pushcfunction(state, CreateScriptLoader);
  lua_setfield(state, -2, "function");
  lua_setfield(state, -2, "LuaFileLoader");
  lua_pushcfunction(state, ScriptLog);
  lua_setfield(state, -2, "log");
  lua_setglobal(state, "cvlua");
}

}  // namespace quillon::corvane
