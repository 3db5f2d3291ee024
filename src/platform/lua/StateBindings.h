#pragma once
/// The registrations of one state: class, enum and static-library bindings, their Lua tables, and the
/// slots bound members point into. Private to the binding layer.

#include <lua.hpp>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/lua/Boxes.h"
#include "platform/lua/Enums.h"
#include "platform/lua/Handles.h"
#include "platform/lua/Thunks.h"
#include "platform/lua/ValueForms.h"

namespace quillon::lua {

class StateBindings;

enum class BindingKind : uint8_t { Class, Enum, StaticLibrary, Box };

/// One registration in one state.
struct ClassBinding {
  StateBindings* owner = nullptr;
  BindingKind kind = BindingKind::Class;
  const TypeInfo* type = nullptr;          ///< null for a static library
  const TypeInfo* declaredBase = nullptr;  ///< as registered; resolved to a binding only when needed
  std::string luaPath;                     ///< "Quillon.AudioManager"
  std::string hostName;                    ///< the host's full name, for messages
  SelfKey self;
  int classTable = LUA_NOREF;
  int metatable = LUA_NOREF;   ///< of instances, or of an enum's values
  int own = LUA_NOREF;         ///< own members: functions, plain values, or light userdata VariableSlots
  int members = LUA_NOREF;     ///< own and inherited members, nearest first
  int enumValues = LUA_NOREF;  ///< enums: number -> value, weak values
  EnumHooks hooks;
  const BoxTag* box = nullptr;  ///< boxed structures: the boxes whose members these are
  uint64_t builtGeneration = 0;
  std::vector<std::string> memberOrder;  ///< own member names, first registration first
  bool isInterface = false;              ///< an interface has no text form of its own
};

/// An open module or registration on the binder's stack.
struct OpenScope {
  int table;
  std::string path;
  ClassBinding* binding;  ///< null for a plain module
};

class StateBindings {
 public:
  explicit StateBindings(lua_State* L);
  StateBindings(const StateBindings&) = delete;
  StateBindings& operator=(const StateBindings&) = delete;

  ClassBinding* Find(const TypeInfo& type) const;
  /// The binding an object of this run-time type is pushed with: its own or the nearest registered base.
  ClassBinding* NearestClass(const TypeInfo& type);
  /// The binding behind a class table at `index`, or null.
  ClassBinding* BindingOfTable(lua_State* L, int index);
  ClassBinding& Add(BindingKind kind, const TypeInfo* type, std::string luaPath);
  /// Registrations changed: every flattened member table is rebuilt when next used.
  void Changed() {
    ++generation_;
    pushCache_.clear();
  }
  /// Rebuilds the binding's flattened members when a registration changed since.
  void Refresh(lua_State* L, ClassBinding& binding) {
    if (binding.builtGeneration != generation_) Rebuild(L, binding);
  }
  ClassBinding* BaseOf(const ClassBinding& binding) const;
  /// Every registration, in the order the bindings were first made.
  const std::deque<ClassBinding>& All() const { return bindings_; }

  const std::string& Keep(std::string text) { return names_.emplace_back(std::move(text)); }
  VariableSlot& Keep(VariableSlot slot) { return variables_.emplace_back(std::move(slot)); }
  std::vector<OverloadEntry>& Keep(std::vector<OverloadEntry> entries) {
    return overloads_.emplace_back(std::move(entries));
  }
  const void* KeepBytes(const void* bytes, size_t size);

  std::vector<OpenScope> scopes;
  const TypeInfo* equalityBase = nullptr;  ///< classes deriving from it compare as engine objects
  int objectCache = LUA_NOREF;             ///< Object* -> handle, weak values
  int opaqueMetatable = LUA_NOREF;
  int classTableIndex = LUA_NOREF;  ///< class table -> light userdata ClassBinding*, weak keys
  std::array<int, kFormCount> forms{};
  std::unordered_map<const std::type_info*, int> boxMetatables;

 private:
  void Rebuild(lua_State* L, ClassBinding& binding);

  std::deque<ClassBinding> bindings_;
  std::unordered_map<const TypeInfo*, ClassBinding*> byType_;
  std::unordered_map<const TypeInfo*, ClassBinding*> pushCache_;
  std::deque<std::string> names_;
  std::deque<VariableSlot> variables_;
  std::deque<std::vector<OverloadEntry>> overloads_;
  std::deque<std::unique_ptr<std::max_align_t[]>> slots_;
  uint64_t generation_ = 1;
};

/// The bindings of the state that L belongs to.
StateBindings& BindingsOf(lua_State* L);

}  // namespace quillon::lua
