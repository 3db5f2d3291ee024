#pragma once
/// The registration API: modules, classes, enums and static libraries with their functions, variables and
/// constants. A registration can be reopened to add members, and a base may be registered after its
/// subclass: lookups flatten the base chain when they first need it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/lua/Boxes.h"
#include "platform/lua/Enums.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Stack.h"
#include "platform/lua/Thunks.h"
#include "platform/lua/ValueForms.h"

namespace quillon::lua {

class State;
class StateBindings;
template <class T>
class ClassScope;

/// Registers into one state. Modules open and close like scopes; between Begin and End of a class, enum
/// or static library, members go to that registration. Main thread.
/// Registers a class without a base in the scripts although its host type has one.
struct NoBase {};

class Binder {
 public:
  explicit Binder(State& state);
  explicit Binder(lua_State* L);

  State& GetState() const { return state_; }
  lua_State* L() const;

  /// Opens the module `name` inside the current one (made when missing) and makes it current; a dotted
  /// name opens each part. "" opens the root (the global table).
  void OpenModule(std::string_view name);
  void CloseModule();
  /// Adds a Lua-callable function to the current module itself (module System's delegate constructors).
  void AddModuleFunction(std::string_view name, CFunction function);
  /// Places a value form's class (constructors, operators, helpers) in the current module.
  void AddFormClass(std::string_view name, FormKind kind);

  /// Starts a class registration; `base` null for none. Reopens the registration when the type is
  /// already registered in this state.
  void BeginClass(const TypeInfo& type, const TypeInfo* base, std::string_view luaName);
  /// The base that stands for none.
  static const TypeInfo& NoBaseType();
  /// Starts an enum registration; its declared values become read-only members, with IntToEnum.
  void BeginEnum(const TypeInfo& type, std::string_view luaName);
  /// Starts a registration of static members only: no constructor, base or text form.
  void BeginStaticLibrary(std::string_view luaName);
  /// Starts the registration of a boxed structure: its instance members are read on the box itself, and
  /// boxes pushed after it have its metatable. Reopens by Lua path.
  void BeginBox(const BoxTag& tag, std::string_view luaName);
  /// Ends the current class, enum or static library. A class gets its frame functions here when it has
  /// none of its own: `__eq` when it derives from the equality base, `__tostring` unless it is an
  /// interface.
  void End();
  /// Marks the current class as an interface.
  void MarkInterface();
  /// The engine's object base: classes deriving from it get `__eq`. Set before they register.
  void SetEqualityBase(const TypeInfo& type);

  /// Adds a function whose slot (trivially copyable, `size` bytes) becomes its upvalue.
  void AddFunction(std::string_view name, CFunction thunk, const void* slot, size_t size);
  /// Adds a Lua-callable function as it is.
  void AddRawFunction(std::string_view name, CFunction function);
  /// How the signatures of one argument count are told apart.
  enum class OverloadTests {
    /// By type tests that convert nothing; none passing is the invalid-arguments error.
    Exact,
    /// As Exact, then, when none passes, by what each signature's reads would convert: a plain Lua
    /// function for a callback, a number for an enum. Only for the few members whose callers may hand
    /// a plain function to such a set.
    AlsoConverting,
  };
  /// Adds a function of several signatures, chosen by argument count and then by argument types.
  void AddOverloads(std::string_view name, std::vector<OverloadEntry> entries, bool constructor,
                    OverloadTests tests = OverloadTests::Exact);
  void AddVariable(VariableSlot slot);
  void AddConstant(std::string_view name, double value);
  void AddConstant(std::string_view name, int64_t value);
  void AddConstant(std::string_view name, std::string_view value);

  /// Keeps a copy of a slot for the state's lifetime, for overloads.
  const void* KeepSlot(const void* slot, size_t size);
  /// The member's full name for messages: "Quillon.AudioManager.PlayMusic". Lives as long as the state.
  const std::string& Qualify(std::string_view member);
  /// The key instance members of the current class check their object against.
  SelfKey CurrentSelf() const;

  /// Replaces an enum's check and push hooks in this state.
  void SetEnumHooks(const TypeInfo& type, EnumHooks hooks);

  /// A class registration with one-line members, types deduced from the member pointers. Base void: the
  /// nearest registered host base; NoBase: none, whatever the host type derives from.
  template <class T, class Base = void>
  ClassScope<T> Class(std::string_view luaName);
  /// A boxed structure's registration: `.Variable("x", &Rect::x).Getter("center", &Rect::Center)`.
  template <class S>
  ClassScope<S> Struct(std::string_view luaName);
  /// A static library registration.
  ClassScope<void> StaticLibrary(std::string_view luaName);
  /// An enum registration of E, complete: values, IntToEnum and the default hooks.
  template <class E>
  void Enum(std::string_view luaName) {
    BeginEnum(TypeOf<E>(), luaName);
    End();
  }

 private:
  State& state_;
  StateBindings& bindings_;
};

}  // namespace quillon::lua

#include "platform/lua/ClassScope.h"
