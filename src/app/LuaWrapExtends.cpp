/*
 * Adds hand-written functions and properties to class tables that the bindings have already put
 * into the Lua state, and calls Lua functions from C++ with a list of variants. The registrations
 * look a class up by its dotted path first where a missing class must not be extended, then reopen
 * it through a Binder, so they have to run after the bindings. Stack use is balanced except in
 * BeginExtendClass, which leaves a table for EndExtendClass to pop.
 */
#include "app/LuaWrapExtends.h"

#include "platform/lua/Sequences.h"

#include <optional>

#include "base/Text.h"
#include "core/markers/VariableListScript.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/Binder.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/Convert.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/Sequences.h"
#include "platform/lua/Stack.h"

namespace quillon {

namespace {

/// Slots the stack needs beyond the arguments: the traceback handler, the function and room for the
/// call's own first steps.
constexpr int kCallSlots = 6;

// Argument 1 is the asset, and the returned 1 tells Lua that one result lies on the stack.
int GetTextAssetBytes(lua_State* L) {
  Ref<engine::TextAsset> asset = lua::Read<Ref<engine::TextAsset>>(L, 1);
  if (!asset) lua::RaiseArgumentError(L, 1, "expected a text asset");
  lua::PushString(L, asset->bytes());
  return 1;
}

/// The table at the dotted path from the globals, read raw; null when a part is not a table.
Ref<lua::LuaTable> TableAt(lua_State* L, std::string_view path) {
  // Every table on the way stays on the stack until the guard restores the height, after the
  // returned reference has been made. For "Engine.Application" that is the globals, then Engine,
  // then Application; each RawGet puts the value in the key's place, so the next key again finds
  // its table at -2.
  lua::StackGuard guard(L);
  lua::PushGlobalTable(L);
  for (std::string_view part : Split(path, '.')) {
    lua::PushString(L, part);
    if (lua::RawGet(L, -2) != lua::ValueType::Table) return nullptr;
  }
  return lua::LuaTable::At(L, -1);
}

// Scripts still get the device's path, but each read logs an error that points them to
// Quillon.GameConfig.persistentDataPath.
std::string EngineDataPath() {
  engine::Debug::LogError("请使用Quillon.GameConfig.persistentDataPath替代");
  return engine::Device::Facts().persistentDataPath;
}

/// The length alias of one bound container type, as a read-only variable beside the one its binding
/// gives; `#` already reads the same length.
template <class Container>
void ExtendLength(lua_State* L, std::string_view module, std::string_view name, const char* alias) {
  lua::Binder binder(L);
  binder.OpenModule(module);
  binder.Class<Container>(name).Getter(alias, &Container::Count).End();
  binder.CloseModule();
}

}  // namespace

void LuaCallExtension::CallWithArgs(const lua::LuaFunction& fun, const std::span<const Variant>* args) {
  // Null and an empty span both give 0 arguments. Three arguments reserve 3 + 6 = 9 slots.
  const int count = args != nullptr ? static_cast<int>(args->size()) : 0;
  // The optional lets the frame be built inside the try and live on after it. Only a failure to
  // set up the frame becomes "stack overflow"; an error raised by the called function leaves Run
  // with its own text.
  std::optional<lua::CallFrame> frame;
  try {
    frame.emplace(fun, count + kCallSlots);
  } catch (const lua::LuaException&) {
    throw lua::LuaException("stack overflow", "");
  }
  if (args != nullptr) {
    for (const Variant& arg : *args) lua::Push(frame->L(), arg);
  }
  frame->Run(count, 0);
}

void LuaWrapExtends::Register(lua_State* L) {
  engine::Debug::Log("Register Lua Extends");
  lua::PushGlobalTable(L);
  lua::PushFunction(L, &GetTextAssetBytes);
  lua::SetField(L, -2, "getTextAssetBytes");
  lua::Pop(L);
  // Checked quietly, without the error BeginExtendClass logs: where the application class is not
  // bound, the property is left out.
  if (TableAt(L, "Engine.Application")) {
    lua::Binder binder(L);
    binder.OpenModule("Engine");
    binder.StaticLibrary("Application").StaticProperty("persistentDataPath", &EngineDataPath).End();
    binder.CloseModule();
  }
  ExtendLength<lua::ArrayBase>(L, "System", "Array", "Count");
  ExtendLength<lua::ListBase>(L, "System.Collections.Generic", "List", "Length");
}

// On true exactly one table is left on the stack and the caller owes one EndExtendClass; on false
// nothing was pushed, and calling it would pop a foreign value.
bool LuaWrapExtends::BeginExtendClass(lua_State* L, std::string_view luaPath) {
  if (Ref<lua::LuaTable> table = TableAt(L, luaPath)) {
    table->PushOnto(L);
    return true;
  }
  engine::Debug::LogError("The extend class doens't exist: " + std::string(luaPath));
  return false;
}

void LuaWrapExtends::EndExtendClass(lua_State* L) { lua::Pop(L); }

void LuaWrapExtends2::Register2(lua_State* L) {
  // The pair serves only as an existence check that logs the missing class. The table is popped at
  // once because the binder below opens the class by itself.
  if (!LuaWrapExtends::BeginExtendClass(L, "Engine.GameObject")) return;
  LuaWrapExtends::EndExtendClass(L);
  lua::Binder binder(L);
  binder.OpenModule("Engine");
  binder.BeginClass(engine::GameObject::StaticType(), &engine::EngineObject::StaticType(), "GameObject");
  binder.AddRawFunction("DumpVariables",
                        static_cast<int (*)(lua_State*)>(&EngineObjectExtension2::DumpVariables));
  binder.End();
  binder.CloseModule();
}

}  // namespace quillon
