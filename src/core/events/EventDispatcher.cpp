#include "core/events/EventDispatcher.h"

#include "platform/lua/LuaRef.h"

namespace quillon::EventDispatcher {

namespace {
Ref<lua::LuaFunction>& Entry() {
  static Ref<lua::LuaFunction> entry;
  return entry;
}

// Room for the arguments and what a call frame needs beside them, as the script host's calls leave.
constexpr int kExtraStack = 6;
}  // namespace

void SetLuaDispatcher(Ref<lua::LuaFunction> luaFunction) { Entry() = std::move(luaFunction); }
void ClearLuaDispatcher() { Entry() = nullptr; }
bool HasLuaDispatcher() { return static_cast<bool>(Entry()); }

void Emit(std::span<const Variant> args) {
  Ref<lua::LuaFunction> entry = Entry();  // the call may replace or clear the entry
  if (!entry) return;
  const int count = static_cast<int>(args.size());
  lua::CallFrame frame(*entry, count + kExtraStack - 2);
  for (const Variant& value : args) lua::Push(frame.L(), value);
  frame.Run(count, 0);
}

}  // namespace quillon::EventDispatcher
