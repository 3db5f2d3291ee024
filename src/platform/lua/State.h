#pragma once
/// One Lua state with the binding layer's runtime in it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "platform/lua/Stack.h"
#include "platform/lua/StateLife.h"

namespace quillon::lua {

class StateBindings;
class FramePump;
class LuaFunction;

/// Reads a script file by the name `require` or DoFile gives; nullopt when there is none.
using FileLoader = std::function<std::optional<std::string>(const std::string& name)>;

/// A Lua state: the standard libraries, the layer's value forms, frame pump and script routines, and the
/// registrations made into it. Main thread only; references into it may outlive it (see StateLife).
class State {
 public:
  State();
  ~State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  /// The State that owns a Lua state or one of its coroutines.
  static State& From(lua_State* L);

  lua_State* Raw() const noexcept { return L_; }
  const Ref<StateLife>& Life() const noexcept { return life_; }
  StateBindings& Bindings() { return *bindings_; }
  FramePump& Pump() { return *pump_; }

  /// struct, lpeg, cjson and "cjson.safe" as loaded modules; "socket.core" and "mime.core" preloaded.
  void OpenLibraries();

  // Every chunk the host compiles is text: Lua does not check a binary chunk, so crafted bytecode could
  // read and write outside the state. The scripts' own load, loadfile, dofile and require take text too,
  // unless a call of load or loadfile names another mode.

  /// Compiles and runs a chunk, dropping its results; a Lua error throws LuaException.
  void DoString(std::string_view code, std::string_view chunkName = "=chunk");
  /// Compiles a chunk without running it; a syntax error throws LuaException.
  Ref<LuaFunction> Load(std::string_view code, std::string_view chunkName);
  /// Runs a script file read through the file loader; a missing file or a Lua error throws LuaException.
  void DoFile(const std::string& name);
  /// A global, or a dotted path of tables from the globals ("Quillon.GameLoop"), as a function
  /// reference; null when it is not a function.
  Ref<LuaFunction> GetFunction(std::string_view path);

  /// The file-loading hook behind DoFile and require's last searcher.
  void SetFileLoader(FileLoader loader) { fileLoader_ = std::move(loader); }
  const FileLoader& GetFileLoader() const { return fileLoader_; }
  /// Runs at the start of every bound call from Lua; it may throw to refuse the call.
  void SetCallCheck(std::function<void()> check) { callCheck_ = std::move(check); }
  const std::function<void()>& CallCheck() const { return callCheck_; }

  /// The text form of the last host exception that a bound function turned into a Lua error.
  const std::optional<std::string>& LastError() const { return lastError_; }
  void SetLastError(std::string text) { lastError_ = std::move(text); }

  /// The stack index of the traceback handler for a protected call made on L, whose stack holds `top`
  /// values. The main thread keeps the handler in its first slot, where every call the host makes from
  /// its own level finds it; inside a function Lua called, or on a coroutine, it is pushed on the top.
  static int TracebackHandler(lua_State* L, int top);
  /// The message handler of every protected call the host makes: the error text and Lua's traceback.
  static int Traceback(lua_State* L);

  /// Drops whatever the host left on the main thread's stack, keeping the handler in its first slot.
  void ResetStack();

  /// A full garbage collection; returns the kilobytes in use afterwards. Main thread.
  int CollectGarbage();

  /// Runs the finalizers, marks every reference dead and frees the state; safe to call twice.
  void Close();
  bool IsOpen() const noexcept { return L_ != nullptr; }

 private:
  void InstallRuntime();
  void InstallTextLoaders();
  void InstallSearcher();

  lua_State* L_ = nullptr;
  Ref<StateLife> life_;
  std::unique_ptr<StateBindings> bindings_;
  std::unique_ptr<FramePump> pump_;
  FileLoader fileLoader_;
  std::function<void()> callCheck_;
  std::optional<std::string> lastError_;
};

}  // namespace quillon::lua
