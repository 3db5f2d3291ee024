#pragma once
/// Typed access to the Lua stack for code that does not include the Lua headers: the bound members'
/// thunks, the script host and the wraps. Every function here runs on the state's main thread.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

struct lua_State;

namespace quillon::lua {

/// The kind of a Lua value, as the Lua runtime numbers them.
enum class ValueType : int8_t {
  None = -1,  ///< an index past the top
  Nil = 0,
  Boolean,
  LightUserdata,
  Number,
  String,
  Table,
  Function,
  Userdata,
  Thread,
};

/// A Lua-callable function: receives the state, returns how many results it pushed.
using CFunction = int (*)(lua_State* L);

ValueType TypeAt(lua_State* L, int index);
/// The name Lua gives the value's type, or a bound value's class name ("Quillon.GameLoop").
std::string TypeNameAt(lua_State* L, int index);
int Top(lua_State* L);
void SetTop(lua_State* L, int top);
void Pop(lua_State* L, int count = 1);
/// Makes room for `extra` more values; throws a Lua error when the stack cannot grow.
void EnsureStack(lua_State* L, int extra);
bool IsInteger(lua_State* L, int index);
/// An index that stays valid while values are pushed: negative indices become absolute.
int AbsoluteIndex(lua_State* L, int index);

void PushNil(lua_State* L);
void PushBool(lua_State* L, bool value);
void PushInteger(lua_State* L, int64_t value);
void PushNumber(lua_State* L, double value);
void PushString(lua_State* L, std::string_view value);
void PushValue(lua_State* L, int index);
void PushFunction(lua_State* L, CFunction function);
void PushGlobalTable(lua_State* L);
void NewTable(lua_State* L, int arrayCount = 0, int fieldCount = 0);

/// t[k] for the table at `table` and the key on the top, which is replaced by the value; no metamethods.
ValueType RawGet(lua_State* L, int table);
/// t[i] without metamethods, pushed.
ValueType RawGetIndex(lua_State* L, int table, int64_t index);
/// t[k] = v with k and v on the top (popped), without metamethods.
void RawSet(lua_State* L, int table);
/// t[i] = the top value (popped), without metamethods.
void RawSetIndex(lua_State* L, int table, int64_t index);
/// t[name] with metamethods, pushed.
ValueType GetField(lua_State* L, int table, const char* name);
/// t[name] = the top value (popped), with metamethods.
void SetField(lua_State* L, int table, const char* name);
/// The raw length of a table or string.
int64_t RawLength(lua_State* L, int index);
/// Steps a table walk: pops a key, pushes the next key and value; false at the end.
bool Next(lua_State* L, int table);
bool RawEqual(lua_State* L, int a, int b);

/// Converting checked reads: a value of the wrong kind raises a Lua argument error for that position.
bool CheckBool(lua_State* L, int index);
double CheckNumber(lua_State* L, int index);
/// A number as a signed 64-bit integer (as CheckIntegerIn over the whole range).
int64_t CheckInteger(lua_State* L, int index);
/// A number as an integer in [min, max]: a Lua integer as it is, a float truncated toward zero. NaN, and a
/// value outside the range, raise a Lua argument error for the position: such a number is never wrapped
/// or clamped into a value the script did not give.
int64_t CheckIntegerIn(lua_State* L, int index, int64_t min, int64_t max);
/// A number as an unsigned 64-bit integer: a Lua integer by its bits (64-bit values cross as Lua
/// integers), a float truncated toward zero; NaN and floats outside the range raise as above.
uint64_t CheckUnsigned64(lua_State* L, int index);
/// A string, or a number in its Lua text form; the stack is left as it was.
std::string CheckString(lua_State* L, int index);
/// The bytes of a string, valid while it stays on the stack; not converting.
std::string_view StringAt(lua_State* L, int index);
/// A number, or 0 for any other value; never raises.
double NumberOrZero(lua_State* L, int index);
/// A checked function (not nil) at the index.
void CheckFunction(lua_State* L, int index);

/// Raises a Lua error "bad argument #n to 'function' (message)".
[[noreturn]] void RaiseArgumentError(lua_State* L, int index, std::string_view message);
/// Raises a Lua error with the given text, with Lua's traceback appended when asked.
[[noreturn]] void RaiseError(lua_State* L, std::string_view message, bool withTraceback = false);
/// Raises a Lua error "expected <what>, got <type>" for the position.
[[noreturn]] void RaiseTypeError(lua_State* L, int index, std::string_view expected);

/// Restores the stack top on leaving a scope. While an error unwinds the stack is left alone: a Lua error
/// travels as an exception and its value sits on the top until Lua's own handler takes it.
class StackGuard {
 public:
  explicit StackGuard(lua_State* L) : L_(L), top_(Top(L)), unwinding_(std::uncaught_exceptions()) {}
  ~StackGuard() {
    if (std::uncaught_exceptions() == unwinding_) SetTop(L_, top_);
  }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  int SavedTop() const { return top_; }

 private:
  lua_State* L_;
  int top_;
  int unwinding_;
};

}  // namespace quillon::lua
