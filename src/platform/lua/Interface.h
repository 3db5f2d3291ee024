#pragma once
/// What a state's registrations give the scripts, read back from the bindings themselves: each bound
/// type's path, kind and base, and its members with their kind and access. The interface test and the
/// generated script reference read it.

#include <string>
#include <vector>

struct lua_State;

namespace quillon::lua {

enum class MemberKind { Function, Variable, Constant, EnumValue };

struct MemberDescription {
  MemberKind kind = MemberKind::Function;
  std::string name;
  bool readOnly = false;  ///< variables registered with a getter and no setter
  std::string value;      ///< constants and enum values: the value as text, strings quoted
};

struct TypeDescription {
  enum class Kind { Class, Enum, StaticLibrary, Struct } kind = Kind::Class;
  std::string path;                        ///< "Quillon.AudioManager"; a type of the global table has no dots
  std::string basePath;                    ///< the bound base whose members it inherits; empty for none
  std::vector<MemberDescription> members;  ///< own members, in registration order
};

/// The registrations of the state that L belongs to, in the order they were first made. Main thread.
std::vector<TypeDescription> DescribeBindings(lua_State* L);

/// The kind as the reference names it: "class", "enum", "static library", "struct".
const char* KindName(TypeDescription::Kind kind);

}  // namespace quillon::lua
