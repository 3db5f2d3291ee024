#include "platform/lua/Binder.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

#include "base/Error.h"
#include "platform/lua/HandleStore.h"
#include "platform/lua/State.h"
#include "platform/lua/StateBindings.h"

namespace quillon::lua {

namespace {

// The table at `name` in the table of registry slot `outer`, made when missing, as a new registry slot.
// Raw access: the outer table may be a class table (a module that shares a class's name, or a class
// registered inside such a module), whose metamethods refuse names it does not know.
int TableIn(lua_State* L, int outer, const std::string& name) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, outer);
  lua_pushlstring(L, name.data(), name.size());
  if (lua_rawget(L, -2) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
  }
  int table = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_pop(L, 1);
  return table;
}

[[noreturn]] void RaiseNoMember(lua_State* L, const ClassBinding& binding) {
  const char* key = lua_tostring(L, 2);
  luaL_error(L, "no member '%s' in %s", key ? key : luaL_typename(L, 2), binding.luaPath.c_str());
  __builtin_unreachable();
}

ClassBinding& UpvalueBinding(lua_State* L) {
  auto* binding = static_cast<ClassBinding*>(lua_touserdata(L, lua_upvalueindex(1)));
  binding->owner->Refresh(L, *binding);
  return *binding;
}

// The member that position 2 names, from the binding's member table: a variable's slot, or null for a
// function or plain value, which is then on top of the stack. An unknown name raises. The slot's light
// userdata stays on the stack: a metamethod's results are taken from the top, so popping it would be a
// wasted call on the hottest path.
const VariableSlot* FindMember(lua_State* L, const ClassBinding& binding) {
  lua_pushvalue(L, 2);
  const int type = lua_rawget(L, lua_upvalueindex(2));
  if (type == LUA_TNIL) RaiseNoMember(L, binding);
  if (type != LUA_TLIGHTUSERDATA) return nullptr;
  return static_cast<const VariableSlot*>(lua_touserdata(L, -1));
}

// The variable that an assignment names; a constant raises as a read-only variable does, a function
// `notFunction` ("%s.%s ...").
const VariableSlot& FindAssigned(lua_State* L, const ClassBinding& binding, const char* notFunction) {
  const VariableSlot* slot = FindMember(L, binding);
  if (slot == nullptr) {
    const char* refusal = lua_type(L, -1) == LUA_TFUNCTION ? notFunction : "%s.%s is read-only";
    luaL_error(L, refusal, binding.luaPath.c_str(), lua_tostring(L, 2));
  }
  return *slot;
}

void RequireSetter(lua_State* L, const ClassBinding& binding, const VariableSlot& slot) {
  if (slot.set == nullptr) luaL_error(L, "%s.%s is read-only", binding.luaPath.c_str(), slot.name.c_str());
}

// Through the class itself an instance variable has no object.
void RequireStatic(lua_State* L, const VariableSlot& slot) {
  if (!slot.IsStatic()) RaiseError(L, "attempt to index " + slot.name + " on a nil value", true);
}

// obj.name: a function or plain value as it is, a variable through its getter.
int ObjectIndex(lua_State* L) {
  const VariableSlot* slot = FindMember(L, UpvalueBinding(L));
  if (slot == nullptr) return 1;
  Object* owner = slot->IsStatic() ? nullptr : &CheckVariableOwner(L, 1, slot->self, slot->name);
  return detail::Guarded(L, [&] {
    slot->get(L, *slot, owner);
    return 1;
  });
}

// obj.name = value: only a variable with a setter.
int ObjectNewIndex(lua_State* L) {
  ClassBinding& binding = UpvalueBinding(L);
  const VariableSlot& slot = FindAssigned(L, binding, "%s.%s cannot be assigned");
  RequireSetter(L, binding, slot);
  // The handle at position 1 keeps the owner alive while the setter runs; the value stays at 3.
  Object* owner = slot.IsStatic() ? nullptr : &CheckVariableOwner(L, 1, slot.self, slot.name);
  return detail::Guarded(L, [&] {
    slot.set(L, slot, owner, 3);
    return 0;
  });
}

// box.name and box.name = value: as for objects, with the structure inside the box as the owner.
void* CheckBoxOwner(lua_State* L, const ClassBinding& binding, const VariableSlot& slot) {
  if (slot.IsStatic()) return nullptr;
  if (void* value = BoxAt(L, 1, *binding.box)) return value;
  RaiseTypeError(L, 1, binding.luaPath);
}

int BoxIndex(lua_State* L) {
  ClassBinding& binding = UpvalueBinding(L);
  const VariableSlot* slot = FindMember(L, binding);
  if (slot == nullptr) return 1;
  void* owner = CheckBoxOwner(L, binding, *slot);
  return detail::Guarded(L, [&] {
    slot->get(L, *slot, owner);
    return 1;
  });
}

int BoxNewIndex(lua_State* L) {
  ClassBinding& binding = UpvalueBinding(L);
  const VariableSlot& slot = FindAssigned(L, binding, "%s.%s cannot be assigned");
  RequireSetter(L, binding, slot);
  void* owner = CheckBoxOwner(L, binding, slot);
  return detail::Guarded(L, [&] {
    slot.set(L, slot, owner, 3);
    return 0;
  });
}

// Class.name: functions and values, static variables live.
int ClassIndex(lua_State* L) {
  const VariableSlot* slot = FindMember(L, UpvalueBinding(L));
  if (slot == nullptr) return 1;
  RequireStatic(L, *slot);
  return detail::Guarded(L, [&] {
    slot->get(L, *slot, nullptr);
    return 1;
  });
}

int ClassNewIndex(lua_State* L) {
  ClassBinding& binding = UpvalueBinding(L);
  const VariableSlot& slot = FindAssigned(L, binding, "%s.%s is read-only");
  RequireStatic(L, slot);
  RequireSetter(L, binding, slot);
  return detail::Guarded(L, [&] {
    slot.set(L, slot, nullptr, 3);
    return 0;
  });
}

struct OverloadSet {
  const std::string* name;
  bool constructor;
  bool alsoConverting;
  std::vector<OverloadEntry>* entries;
};

// Chooses by argument count; only signatures of equal count are told apart by type tests, so a lone
// signature of that count reads (and reports) its arguments itself. Among those, the first whose
// arguments fit as they are wins. Only a set registered to also convert then looks again, for the first
// that its reads would take; any other raises, so that a number never picks a name form by reading as
// its text, nor a plain function a callback form.
int DispatchOverload(lua_State* L) {
  detail::EnterFromLua(L);
  const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
  int top = lua_gettop(L);
  const OverloadEntry* chosen = nullptr;
  int fitting = 0;
  for (const OverloadEntry& entry : *set.entries) {
    int got = top - (entry.first - 1);
    bool fits = entry.trailing ? got >= entry.inputs - 1 : got == entry.inputs;
    if (!fits) continue;
    if (++fitting == 1) chosen = &entry;
  }
  if (fitting > 1) {
    chosen = nullptr;
    for (bool converting : {false, true}) {
      if (converting && !set.alsoConverting) break;
      for (const OverloadEntry& entry : *set.entries) {
        if (entry.matches(L, entry.slot, converting)) {
          chosen = &entry;
          break;
        }
      }
      if (chosen != nullptr) break;
    }
  }
  if (chosen == nullptr) detail::RaiseInvalid(L, *set.name, set.constructor);
  return detail::Guarded(L, [&] { return chosen->invoke(L, chosen->slot); });
}

int IntToEnum(lua_State* L) {
  const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  PushEnum(L, *type, SaturatingCast<int32_t>(NumberOrZero(L, 1)));
  return 1;
}

void PushNewMetatable(lua_State* L, ClassBinding& binding, lua_CFunction index, lua_CFunction newIndex) {
  lua_pushlightuserdata(L, &binding);
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.members);
  lua_pushcclosure(L, index, 2);
  lua_setfield(L, -2, "__index");
  lua_pushlightuserdata(L, &binding);
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.members);
  lua_pushcclosure(L, newIndex, 2);
  lua_setfield(L, -2, "__newindex");
  lua_pushstring(L, binding.luaPath.c_str());
  lua_setfield(L, -2, "__name");
}

}  // namespace

namespace detail {

const void* CurrentSlot(lua_State* L) { return lua_touserdata(L, lua_upvalueindex(1)); }

void EnterFromLua(lua_State* L) {
  const auto& check = State::From(L).CallCheck();
  if (check) {
    try {
      check();
    } catch (const std::exception& error) {
      KeepError(L, error);
      RaiseTop(L);
    }
  }
}

void KeepError(lua_State* L, const std::exception& error) {
  std::string text = DescribeException(error);
  lua_pushlstring(L, text.data(), text.size());
  State::From(L).SetLastError(std::move(text));
}

void RaiseTop(lua_State* L) {
  lua_error(L);
  __builtin_unreachable();
}

void RaiseCount(lua_State* L, const std::string& name, int expected, int got) {
  std::string message = "wrong number of arguments to " + name + ": expected " + std::to_string(expected) +
                        ", got " + std::to_string(got);
  RaiseError(L, message, true);
}

void RaiseInvalid(lua_State* L, const std::string& name, bool constructor) {
  std::string message =
      (constructor ? "invalid arguments to ctor method: " : "invalid arguments to method: ") + name;
  RaiseError(L, message, true);
}

}  // namespace detail

StateBindings::StateBindings(lua_State* L) {
  forms.fill(LUA_NOREF);
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  objectCache = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "k");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  classTableIndex = luaL_ref(L, LUA_REGISTRYINDEX);

  lua_newtable(L);
  SetHandleMetamethods(L);
  SetOpaqueIndex(L);
  lua_pushliteral(L, "opaque reference");
  lua_setfield(L, -2, "__name");
  opaqueMetatable = luaL_ref(L, LUA_REGISTRYINDEX);
}

ClassBinding* StateBindings::Find(const TypeInfo& type) const {
  auto found = byType_.find(&type);
  return found == byType_.end() ? nullptr : found->second;
}

ClassBinding* StateBindings::NearestClass(const TypeInfo& type) {
  auto cached = pushCache_.find(&type);
  if (cached != pushCache_.end()) return cached->second;
  ClassBinding* nearest = nullptr;
  for (const TypeInfo* t = &type; t != nullptr && nearest == nullptr; t = t->Base()) {
    ClassBinding* binding = Find(*t);
    if (binding != nullptr && binding->kind == BindingKind::Class) nearest = binding;
  }
  pushCache_.emplace(&type, nearest);
  return nearest;
}

ClassBinding* StateBindings::BindingOfTable(lua_State* L, int index) {
  if (lua_type(L, index) != LUA_TTABLE) return nullptr;
  index = lua_absindex(L, index);
  lua_rawgeti(L, LUA_REGISTRYINDEX, classTableIndex);
  lua_pushvalue(L, index);
  lua_rawget(L, -2);
  auto* binding = static_cast<ClassBinding*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  return binding;
}

ClassBinding& StateBindings::Add(BindingKind kind, const TypeInfo* type, std::string luaPath) {
  ClassBinding& binding = bindings_.emplace_back();
  binding.owner = this;
  binding.kind = kind;
  binding.type = type;
  binding.hostName = type ? type->fullName : luaPath;
  binding.luaPath = std::move(luaPath);
  if (type != nullptr) {
    binding.self = MakeSelfKey(*type);
    byType_[type] = &binding;
  }
  Changed();
  return binding;
}

ClassBinding* StateBindings::BaseOf(const ClassBinding& binding) const {
  if (binding.kind != BindingKind::Class) return nullptr;
  const TypeInfo* start =
      binding.declaredBase ? binding.declaredBase : (binding.type ? binding.type->Base() : nullptr);
  for (const TypeInfo* t = start; t != nullptr; t = t->Base()) {
    if (ClassBinding* base = Find(*t); base != nullptr && base != &binding) return base;
  }
  return nullptr;
}

void StateBindings::Rebuild(lua_State* L, ClassBinding& binding) {
  std::vector<ClassBinding*> chain;
  for (ClassBinding* b = &binding; b != nullptr && chain.size() < 64; b = BaseOf(*b)) chain.push_back(b);
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.members);
  int members = lua_gettop(L);
  lua_pushnil(L);
  while (lua_next(L, members) != 0) {
    lua_pop(L, 1);
    lua_pushvalue(L, -1);
    lua_pushnil(L);
    lua_rawset(L, members);
  }
  // Farthest base first, so that nearer registrations overwrite what they redefine.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, (*it)->own);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, members);
    }
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  binding.builtGeneration = generation_;
}

const void* StateBindings::KeepBytes(const void* bytes, size_t size) {
  size_t blocks = (size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  auto& storage = slots_.emplace_back(std::make_unique<std::max_align_t[]>(blocks));
  std::memcpy(storage.get(), bytes, size);
  return storage.get();
}

StateBindings& BindingsOf(lua_State* L) { return State::From(L).Bindings(); }

Binder::Binder(State& state) : state_(state), bindings_(state.Bindings()) {}
Binder::Binder(lua_State* L) : Binder(State::From(L)) {}

lua_State* Binder::L() const { return state_.Raw(); }

void Binder::OpenModule(std::string_view name) {
  lua_State* L = state_.Raw();
  if (name.empty()) {
    lua_pushglobaltable(L);
    bindings_.scopes.push_back(OpenScope{luaL_ref(L, LUA_REGISTRYINDEX), "", nullptr});
    return;
  }
  size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    OpenModule(name.substr(0, dot));
    std::string_view rest = name.substr(dot + 1);
    OpenModule(rest);
    // One Close closes the whole dotted path: fold the inner scopes into the last.
    OpenScope last = bindings_.scopes.back();
    bindings_.scopes.pop_back();
    luaL_unref(L, LUA_REGISTRYINDEX, bindings_.scopes.back().table);
    bindings_.scopes.back() = last;
    return;
  }
  if (bindings_.scopes.empty()) OpenModule("");
  const OpenScope& outer = bindings_.scopes.back();
  std::string key(name);
  std::string path = outer.path.empty() ? key : outer.path + "." + key;
  int table = TableIn(L, outer.table, key);
  bindings_.scopes.push_back(OpenScope{table, std::move(path), nullptr});
}

void Binder::CloseModule() {
  if (bindings_.scopes.empty() || bindings_.scopes.back().binding != nullptr) {
    throw InvalidOperationError("CloseModule without an open module");
  }
  luaL_unref(state_.Raw(), LUA_REGISTRYINDEX, bindings_.scopes.back().table);
  bindings_.scopes.pop_back();
}

void Binder::AddModuleFunction(std::string_view name, CFunction function) {
  if (bindings_.scopes.empty() || bindings_.scopes.back().binding != nullptr) {
    throw InvalidOperationError("a module function outside a module");
  }
  lua_State* L = state_.Raw();
  lua_rawgeti(L, LUA_REGISTRYINDEX, bindings_.scopes.back().table);
  lua_pushlstring(L, name.data(), name.size());
  lua_pushcfunction(L, function);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

void Binder::AddFormClass(std::string_view name, FormKind kind) {
  if (bindings_.scopes.empty() || bindings_.scopes.back().binding != nullptr) {
    throw InvalidOperationError("a value form outside a module");
  }
  lua_State* L = state_.Raw();
  lua_rawgeti(L, LUA_REGISTRYINDEX, bindings_.scopes.back().table);
  lua_pushlstring(L, name.data(), name.size());
  PushFormClass(L, kind);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

namespace {

int NewRef(lua_State* L) {
  lua_newtable(L);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

void RecordMember(ClassBinding& binding, std::string_view name) {
  auto& order = binding.memberOrder;
  if (std::find(order.begin(), order.end(), name) == order.end()) order.emplace_back(name);
}

}  // namespace

static void BeginBinding(State& state, StateBindings& bindings, BindingKind kind, const TypeInfo* type,
                         const TypeInfo* base, std::string_view luaName) {
  lua_State* L = state.Raw();
  if (bindings.scopes.empty()) Binder(state).OpenModule("");
  const OpenScope& outer = bindings.scopes.back();
  std::string name(luaName);
  std::string path = outer.path.empty() ? name : outer.path + "." + name;
  ClassBinding* binding = type ? bindings.Find(*type) : nullptr;
  if (binding == nullptr && type == nullptr) {
    // A static library or a boxed structure reopens by its path.
    lua_rawgeti(L, LUA_REGISTRYINDEX, outer.table);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    binding = bindings.BindingOfTable(L, -1);
    lua_pop(L, 2);
  }
  if (binding == nullptr) {
    binding = &bindings.Add(kind, type, path);
    binding->declaredBase = base;
    binding->classTable = TableIn(L, outer.table, name);
    binding->own = NewRef(L);
    binding->members = NewRef(L);
    // The class table: lookups of statics and of members by class.
    lua_rawgeti(L, LUA_REGISTRYINDEX, binding->classTable);
    lua_newtable(L);
    PushNewMetatable(L, *binding, &ClassIndex, &ClassNewIndex);
    lua_setmetatable(L, -2);
    lua_rawgeti(L, LUA_REGISTRYINDEX, bindings.classTableIndex);
    lua_pushvalue(L, -2);
    lua_pushlightuserdata(L, binding);
    lua_rawset(L, -3);
    lua_pop(L, 2);
    // The metatable of instances (objects) or of values (enums).
    lua_newtable(L);
    if (kind == BindingKind::Class) {
      PushNewMetatable(L, *binding, &ObjectIndex, &ObjectNewIndex);
      SetHandleMetamethods(L);
    } else if (kind == BindingKind::Box) {
      PushNewMetatable(L, *binding, &BoxIndex, &BoxNewIndex);
      SetBoxMetamethods(L);
    } else {
      lua_pushstring(L, path.c_str());
      lua_setfield(L, -2, "__name");
    }
    binding->metatable = luaL_ref(L, LUA_REGISTRYINDEX);
  } else if (base != nullptr) {
    binding->declaredBase = base;
  }
  bindings.scopes.push_back(OpenScope{LUA_NOREF, path, binding});
  bindings.Changed();
}

const TypeInfo& Binder::NoBaseType() {
  // Never registered and without a base of its own, so the base chain ends at it.
  static const TypeInfo none = [] {
    TypeInfo type;
    type.kind = TypeKind::Class;
    type.name = type.fullName = "(no base)";
    return type;
  }();
  return none;
}

void Binder::BeginClass(const TypeInfo& type, const TypeInfo* base, std::string_view luaName) {
  BeginBinding(state_, bindings_, BindingKind::Class, &type, base, luaName);
}

void Binder::BeginStaticLibrary(std::string_view luaName) {
  BeginBinding(state_, bindings_, BindingKind::StaticLibrary, nullptr, nullptr, luaName);
}

void Binder::BeginBox(const BoxTag& tag, std::string_view luaName) {
  BeginBinding(state_, bindings_, BindingKind::Box, nullptr, nullptr, luaName);
  ClassBinding& binding = *bindings_.scopes.back().binding;
  if (binding.box == nullptr) {
    binding.box = &tag;
    // Boxes pushed from now on carry the registration's metatable; those pushed before keep theirs.
    auto [plain, added] = bindings_.boxMetatables.emplace(tag.type, binding.metatable);
    if (!added) {
      luaL_unref(state_.Raw(), LUA_REGISTRYINDEX, plain->second);
      plain->second = binding.metatable;
    }
  }
}

void Binder::BeginEnum(const TypeInfo& type, std::string_view luaName) {
  if (type.kind != TypeKind::Enum) throw ArgumentError(type.fullName + " is not an enum");
  BeginBinding(state_, bindings_, BindingKind::Enum, &type, nullptr, luaName);
  ClassBinding& binding = *bindings_.scopes.back().binding;
  lua_State* L = state_.Raw();
  if (binding.enumValues == LUA_NOREF) {
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    binding.enumValues = luaL_ref(L, LUA_REGISTRYINDEX);
    binding.hooks = EnumHooks{&DefaultEnumCheck, &DefaultEnumPush};
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.own);
  for (const EnumValue& value : type.values) {
    DefaultEnumPush(L, type, value.value);
    lua_setfield(L, -2, value.name.c_str());
    RecordMember(binding, value.name);
  }
  lua_pushlightuserdata(L, const_cast<TypeInfo*>(&type));
  lua_pushcclosure(L, &IntToEnum, 1);
  lua_setfield(L, -2, "IntToEnum");
  RecordMember(binding, "IntToEnum");
  lua_pop(L, 1);
}

static bool HasMember(const ClassBinding& binding, std::string_view name) {
  return std::find(binding.memberOrder.begin(), binding.memberOrder.end(), name) != binding.memberOrder.end();
}

void Binder::End() {
  if (bindings_.scopes.empty() || bindings_.scopes.back().binding == nullptr) {
    throw InvalidOperationError("End without an open registration");
  }
  ClassBinding& binding = *bindings_.scopes.back().binding;
  if (binding.kind == BindingKind::Class) {
    const TypeInfo* equality = bindings_.equalityBase;
    if (equality != nullptr && binding.type->DerivesFrom(*equality) && !HasMember(binding, "__eq")) {
      AddRawFunction("__eq", &HandleEquals);
    }
    if (!binding.isInterface && !HasMember(binding, "__tostring"))
      AddRawFunction("__tostring", &HandleToString);
  }
  bindings_.scopes.pop_back();
  bindings_.Changed();
}

void Binder::SetEqualityBase(const TypeInfo& type) { bindings_.equalityBase = &type; }

static ClassBinding& Current(StateBindings& bindings) {
  if (bindings.scopes.empty() || bindings.scopes.back().binding == nullptr) {
    throw InvalidOperationError("a member outside a registration");
  }
  return *bindings.scopes.back().binding;
}

// Every member, constants included, lives in the binding's tables and none in the class table itself, so
// that an assignment through the class always reaches its __newindex: a constant, like a variable
// without a setter, refuses to be written.
static void SetOwn(lua_State* L, ClassBinding& binding, std::string_view name) {
  // The value is on the top.
  RecordMember(binding, name);
  lua_rawgeti(L, LUA_REGISTRYINDEX, binding.own);
  lua_pushlstring(L, name.data(), name.size());
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
  binding.owner->Changed();
}

void Binder::AddFunction(std::string_view name, CFunction thunk, const void* slot, size_t size) {
  ClassBinding& binding = Current(bindings_);
  lua_State* L = state_.Raw();
  void* upvalue = lua_newuserdata(L, size);
  std::memcpy(upvalue, slot, size);
  lua_pushcclosure(L, thunk, 1);
  SetOwn(L, binding, name);
}

void Binder::AddRawFunction(std::string_view name, CFunction function) {
  ClassBinding& binding = Current(bindings_);
  lua_pushcfunction(state_.Raw(), function);
  SetOwn(state_.Raw(), binding, name);
}

void Binder::AddOverloads(std::string_view name, std::vector<OverloadEntry> entries, bool constructor,
                          OverloadTests tests) {
  ClassBinding& binding = Current(bindings_);
  lua_State* L = state_.Raw();
  OverloadSet set{&Qualify(name), constructor, tests == OverloadTests::AlsoConverting,
                  &bindings_.Keep(std::move(entries))};
  void* upvalue = lua_newuserdata(L, sizeof(OverloadSet));
  std::memcpy(upvalue, &set, sizeof(set));
  lua_pushcclosure(L, &DispatchOverload, 1);
  SetOwn(L, binding, name);
}

void Binder::AddVariable(VariableSlot slot) {
  ClassBinding& binding = Current(bindings_);
  std::string name = slot.name;
  VariableSlot& kept = bindings_.Keep(std::move(slot));
  lua_pushlightuserdata(state_.Raw(), &kept);
  SetOwn(state_.Raw(), binding, name);
}

void Binder::AddConstant(std::string_view name, double value) {
  lua_pushnumber(state_.Raw(), value);
  SetOwn(state_.Raw(), Current(bindings_), name);
}

void Binder::AddConstant(std::string_view name, int64_t value) {
  lua_pushinteger(state_.Raw(), static_cast<lua_Integer>(value));
  SetOwn(state_.Raw(), Current(bindings_), name);
}

void Binder::AddConstant(std::string_view name, std::string_view value) {
  lua_pushlstring(state_.Raw(), value.data(), value.size());
  SetOwn(state_.Raw(), Current(bindings_), name);
}

const void* Binder::KeepSlot(const void* slot, size_t size) { return bindings_.KeepBytes(slot, size); }

const std::string& Binder::Qualify(std::string_view member) {
  return bindings_.Keep(Current(bindings_).hostName + "." + std::string(member));
}

SelfKey Binder::CurrentSelf() const { return Current(bindings_).self; }

void Binder::MarkInterface() { Current(bindings_).isInterface = true; }

void Binder::SetEnumHooks(const TypeInfo& type, EnumHooks hooks) {
  ClassBinding* binding = bindings_.Find(type);
  if (binding == nullptr || binding->kind != BindingKind::Enum) {
    throw ArgumentError(type.fullName + " is not a registered enum");
  }
  binding->hooks = hooks;
}

}  // namespace quillon::lua
