#pragma once
/// Held references to Lua functions and tables. They are counted objects, may outlive their state and die
/// on any thread; calls through them are protected and report Lua errors as LuaException.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/StateLife.h"

namespace quillon::lua {

/// A Lua value held in the state's registry. Valid after the coroutine that passed it has ended; after
/// its state closed it is dead, and dropping it touches nothing.
class LuaRef : public Object {
 public:
  ~LuaRef() override;
  LuaRef(const LuaRef&) = delete;
  LuaRef& operator=(const LuaRef&) = delete;

  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  /// Whether the value can still be reached: not disposed, and its state open.
  bool IsLive() const noexcept { return reference_ >= 0 && life_->IsOpen(); }
  /// The registry slot, or a negative number once disposed.
  int Reference() const noexcept { return reference_; }
  /// Releases this holder's reference; later calls through it throw. Any thread.
  void Dispose() noexcept;
  /// Pushes the value onto L, which must belong to the same state; a dead reference pushes nil.
  void PushOnto(lua_State* L) const;
  /// The main state to call in: throws LuaException when the state is closed, the reference disposed,
  /// or the caller is not on the main thread.
  lua_State* CallableState() const {
    const StateLife& life = *life_.Get();  // never null: set at construction
    if (!life.CallableHere() || reference_ < 0) RefuseCall();
    return life.MainState();
  }
  /// Lua's identity of the value (its address), for equality between references.
  const void* Identity() const noexcept { return identity_; }
  const Ref<StateLife>& Life() const noexcept { return life_; }

 protected:
  /// References the value at `index` of L.
  LuaRef(lua_State* L, int index);

 private:
  [[noreturn]] void RefuseCall() const;

  Ref<StateLife> life_;
  int reference_ = -1;
  const void* identity_ = nullptr;
};

/// The pushed stack of one protected call: made before the arguments are pushed, run once, and restored
/// when it goes out of scope. Once pushed, the function stays alive on the Lua stack until the call
/// returns, even when the call drops the host's last reference to it; nothing reads the reference after.
class CallFrame {
 public:
  /// `argumentCount` is how many values the caller will push, so that the stack is grown only when needed.
  explicit CallFrame(const LuaRef& function, int argumentCount = 1);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;

  lua_State* L() const noexcept { return L_; }
  /// Calls with the arguments pushed since construction; a Lua error throws LuaException.
  void Run(int argumentCount, int resultCount);
  /// Converts the value at `index` to T inside a protected call; a wrong kind throws LuaException.
  template <class T>
  T ReadResult(int index) {
    std::optional<T> out;
    Protect(
        index,
        [](lua_State* L, int i, void* target) { *static_cast<std::optional<T>*>(target) = Read<T>(L, i); },
        &out);
    return std::move(*out);
  }

 private:
  void Protect(int index, void (*read)(lua_State*, int, void*), void* target);

  lua_State* L_;
  int base_;
  int handler_ = 0;
  bool balanced_ = false;  ///< the stack is back at base_, with nothing left to restore
};

/// A Lua function held by the host.
class LuaFunction final : public LuaRef {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  /// References the function at `index`; a non-function is refused with ArgumentError.
  static Ref<LuaFunction> At(lua_State* L, int index);

  /// Calls with the arguments, dropping the results.
  template <class... Args>
  void Invoke(const Args&... args) const {
    CallFrame frame(*this, static_cast<int>(sizeof...(Args)));
    (lua::Push(frame.L(), args), ...);
    frame.Run(static_cast<int>(sizeof...(Args)), 0);
  }

  /// Calls with the arguments and converts the first result (nil when there is none).
  template <class R, class... Args>
  R Call(const Args&... args) const {
    CallFrame frame(*this, static_cast<int>(sizeof...(Args)));
    (lua::Push(frame.L(), args), ...);
    frame.Run(static_cast<int>(sizeof...(Args)), 1);
    return frame.ReadResult<R>(-1);
  }

 private:
  using LuaRef::LuaRef;
};

/// A Lua table held by the host.
class LuaTable final : public LuaRef {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  /// References the table at `index`; a non-table is refused with ArgumentError.
  static Ref<LuaTable> At(lua_State* L, int index);
  /// A new empty table in the state.
  static Ref<LuaTable> New(lua_State* L);

  /// t[key] converted to T; nil reads as T's nil form. A wrong kind throws LuaException. Main thread.
  template <class T>
  T Get(std::string_view key) const {
    CallFrame frame(*this);
    PushField(frame.L(), key);
    return frame.ReadResult<T>(-1);
  }
  /// t[key] as a number, or `fallback` when absent or not a number. Never throws for a live table.
  double NumberOr(std::string_view key, double fallback) const;
  /// t[key] as a string (a number in its text form), or nullopt when absent or of another kind.
  std::optional<std::string> StringAt(std::string_view key) const;
  /// t[key] = value, raw. Main thread.
  template <class T>
  void Set(std::string_view key, const T& value) const {
    CallFrame frame(*this);
    PushString(frame.L(), key);
    lua::Push(frame.L(), value);
    RawSetTop(frame.L());
  }
  /// The raw length (#t without metamethods).
  int64_t Length() const;

 private:
  using LuaRef::LuaRef;
  static void PushField(lua_State* L, std::string_view key);
  static void RawSetTop(lua_State* L);
};

/// A table argument of a bound function, read where it lies on the stack for the length of the call. It
/// takes no reference, so reading it allocates nothing: the form for a function the scripts call every
/// frame. Nil gives an empty view.
class TableArg {
 public:
  TableArg() = default;
  TableArg(lua_State* L, int index);

  explicit operator bool() const { return L_ != nullptr; }
  /// t[key], raw, as an integer: a Lua integer exactly, a float with its fraction dropped, or `fallback`
  /// when absent or not a number. A float outside the 64-bit range, or NaN, throws ArgumentError naming
  /// the key.
  int64_t IntegerOr(std::string_view key, int64_t fallback) const;
  /// t[key], raw, as a string (a number in its text form): its bytes go to `read`, valid only during
  /// that call. False, without a call, when absent or of another kind.
  template <class F>
  bool ReadString(std::string_view key, F&& read) const {
    std::string_view text;
    if (!PushString(key, text)) return false;
    read(text);  // a throw leaves the value to the call's own stack, which Lua drops with it
    PopString();
    return true;
  }

 private:
  bool PushString(std::string_view key, std::string_view& text) const;
  void PopString() const;

  lua_State* L_ = nullptr;
  int index_ = 0;
};

template <>
struct Traits<TableArg> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Table || type == ValueType::Nil;
  }
  static TableArg Read(lua_State* L, int i);
};

template <>
struct Traits<Ref<LuaFunction>> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Function || type == ValueType::Nil;
  }
  static Ref<LuaFunction> Read(lua_State* L, int i);
  static void Push(lua_State* L, const Ref<LuaFunction>& value);
};

template <>
struct Traits<Ref<LuaTable>> {
  static bool Test(lua_State* L, int i) {
    ValueType type = TypeAt(L, i);
    return type == ValueType::Table || type == ValueType::Nil;
  }
  static Ref<LuaTable> Read(lua_State* L, int i);
  static void Push(lua_State* L, const Ref<LuaTable>& value);
};

}  // namespace quillon::lua
