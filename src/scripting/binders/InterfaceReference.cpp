/*
 * Turns the bindings registered in a Lua state into one Markdown text. InterfaceReference groups
 * the type descriptions by module, sorts them by path and lets AppendType write a section for
 * each, with MemberList joining the member names. PlayerInterfaceReference first builds a state of
 * its own, binds it and closes it once the text is complete.
 */
#include "scripting/binders/InterfaceReference.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/Interface.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {

namespace {

// Cuts at the last dot: "Engine.UI.Text" gives "Engine.UI". A path without a dot gives an empty
// module, which sorts first in the map and is headed "Global table".
std::string ModuleOf(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? std::string() : path.substr(0, dot);
}

// "`a`, `b` (read-only), `c` = 5".
std::string MemberList(const std::vector<const lua::MemberDescription*>& members) {
  std::string text;
  for (const lua::MemberDescription* member : members) {
    if (!text.empty()) text += ", ";
    text += "`" + member->name + "`";
    if (member->kind == lua::MemberKind::Variable && member->readOnly) text += " (read-only)";
    if (!member->value.empty()) text += " = " + member->value;
  }
  return text;
}

void AppendType(std::string& out, const lua::TypeDescription& type) {
  out += "### `" + type.path + "`\n\n";
  out += std::string(lua::KindName(type.kind));
  if (type.kind == lua::TypeDescription::Kind::Class) {
    out += type.basePath.empty() ? ", no base" : ", base `" + type.basePath + "`";
  }
  out += ".\n\n";
  std::vector<const lua::MemberDescription*> groups[4];
  // The kind's number is used as an index, so MemberKind must run from 0 to 3 in the order of
  // kLabels; a further kind needs both arrays enlarged.
  for (const lua::MemberDescription& member : type.members)
    groups[static_cast<int>(member.kind)].push_back(&member);
  static constexpr const char* kLabels[4] = {"Functions", "Variables", "Constants", "Values"};
  bool any = false;
  // Print order differs from the numbering: Values, Functions, Variables, Constants. Empty groups
  // leave no line.
  for (int kind : {3, 0, 1, 2}) {
    if (groups[kind].empty()) continue;
    out += "- " + std::string(kLabels[kind]) + ": " + MemberList(groups[kind]) + ".\n";
    any = true;
  }
  if (any) out += "\n";
}

}  // namespace

std::string InterfaceReference(lua_State* L) {
  std::map<std::string, std::vector<lua::TypeDescription>> modules;
  for (lua::TypeDescription& type : lua::DescribeBindings(L)) {
    // The module key is worked out before push_back moves the description, path included, into the
    // list.
    modules[ModuleOf(type.path)].push_back(std::move(type));
  }
  std::string out =
      "# Script interface\n\n"
      "Every type the scripts reach, by module and name, with its members in the order they are registered. "
      "Written from the registrations by `./dev docs`; a test keeps it current.\n\n";
  for (auto& [module, types] : modules) {
    std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    out += "## " + (module.empty() ? std::string("Global table") : "`" + module + "`") + "\n\n";
    for (const lua::TypeDescription& type : types) AppendType(out, type);
  }
  return out;
}

std::string PlayerInterfaceReference() {
  engine::RegisterCoreTypes();
  // Declared before the state, so it is destroyed after it.
  engine::EngineLoop loop;
  lua::State state;
  // The dictionary is static, so entries left by an earlier bind in this process are dropped
  // before this one fills it.
  lua::DelegateDictionary::Clear();
  LuaCustomBind::Bind(state.Raw());
  MarlowVoiceLuaBinder::Bind(state.Raw());
  std::string reference = InterfaceReference(state.Raw());
  // The text is an independent string by now, so closing the state cannot affect it.
  state.Close();
  return reference;
}

}  // namespace quillon
