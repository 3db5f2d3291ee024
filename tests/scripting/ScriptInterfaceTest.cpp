/*
 * These tests compare what the binders register in a Lua state with a text table of the expected
 * script interface. ReadExpected parses the table, DescribeBindings lists the registrations, and
 * both sides are brought to the same words so that Difference can compare them as plain strings.
 * One test checks kinds, bases and members, one checks which binder group brings each type, and
 * the last compares the generated reference with the copy in the docs. The first two collect their
 * differences and report them together, so one run shows the full list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/Interface.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "scripting/binders/GlideBinder.h"
#include "scripting/binders/InterfaceReference.h"

namespace quillon {
namespace {

// One type of ScriptInterface.txt: what the registrations must give the scripts.
struct ExpectedType {
  std::string kind;  // "class", "enum" or "library"
  std::string path;
  std::string base;   // "-" none, "Engine.*" any engine type, else the base's own name
  std::string group;  // the binder group that registers it
  // Each entry is one word in the form that Registered uses, so a read-only mark or a constant's
  // value is part of what gets compared.
  std::vector<std::string> functions, variables, constants, values;
};

// Takes what is left of the line from the stream's present position, so the caller reads the
// leading words first. Splitting is on white space, so no entry can hold a space; a line with
// nothing left gives an empty list.
std::vector<std::string> Words(std::istringstream& in) {
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// "extends Name functions a b c": functions of the system on the engine registration named Name.
struct Extension {
  std::string engineName;
  std::vector<std::string> functions;
};

// A line that does not start with a space opens a new type or an extension, and an indented line
// adds one member list to the type opened last. An indented line therefore needs a type line
// somewhere above it. Extensions go to the caller's vector and leave the current type as it is.
std::vector<ExpectedType> ReadExpected(const std::string& file, std::vector<Extension>& extensions) {
  std::ifstream in(file);
  std::vector<ExpectedType> types;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "extends") {
      Extension& extension = extensions.emplace_back();
      std::string word;
      // The second word is read only to step over the literal "functions" before the names.
      words >> extension.engineName >> word;
      extension.functions = Words(words);
      continue;
    }
    if (line[0] != ' ') {
      ExpectedType& type = types.emplace_back();
      type.kind = head;
      std::string word;
      // "word" swallows the keyword in front of the base and again the one in front of the group;
      // neither is checked.
      words >> type.path >> word >> type.base >> word >> type.group;
      continue;
    }
    ExpectedType& type = types.back();
    std::vector<std::string> list = Words(words);
    // A list is assigned, not appended, so a second line of the same sort under one type replaces
    // the first. A line with another first word is dropped without a message.
    if (head == "functions") type.functions = list;
    if (head == "variables") type.variables = list;
    if (head == "constants") type.constants = list;
    if (head == "values") type.values = list;
  }
  return types;
}

// "Engine.Material" gives "Material". A path without a dot comes back whole, because npos + 1
// wraps round to 0.
std::string LastName(const std::string& path) { return path.substr(path.rfind('.') + 1); }

// The registered members of one type in the data file's words: "name", "name:ro", "name=value".
struct Registered {
  std::vector<std::string> functions, variables, constants, values;
};

// Turns one type's registrations into the table's notation. A variable that changes between
// writable and read-only therefore shows up twice in a report: "x" as missing and "x:ro" as
// unexpected.
Registered Words(const lua::TypeDescription& type) {
  Registered words;
  for (const lua::MemberDescription& member : type.members) {
    switch (member.kind) {
      case lua::MemberKind::Function:
        // The table does not list this helper, so it is left out here to avoid an "unexpected"
        // entry; the first test checks for it separately on enums.
        if (member.name != "IntToEnum") words.functions.push_back(member.name);
        break;
      case lua::MemberKind::Variable:
        words.variables.push_back(member.name + (member.readOnly ? ":ro" : ""));
        break;
      case lua::MemberKind::Constant:
        words.constants.push_back(member.name + "=" + member.value);
        break;
      case lua::MemberKind::EnumValue:
        words.values.push_back(member.name + "=" + member.value);
        break;
    }
  }
  return words;
}

// "missing a, b; unexpected c" for two lists compared as sets; empty when they hold the same words.
std::string Difference(const char* what, std::vector<std::string> want, std::vector<std::string> have) {
  // set_difference needs both ranges sorted. The lists are taken by value, so the caller's order
  // stays untouched. Repeats count: "a a" against "a" leaves one "a" over.
  std::sort(want.begin(), want.end());
  std::sort(have.begin(), have.end());
  std::vector<std::string> missing, extra;
  std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
  std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
  std::string text;
  // Adds one labelled part, or nothing when the list is empty. For functions, "a b" wanted and "b
  // c" found gives "missing functions: a; unexpected functions: c".
  auto list = [&](const char* label, const std::vector<std::string>& names) {
    if (names.empty()) return;
    text += std::string(text.empty() ? "" : "; ") + label + " " + what + ":";
    for (const std::string& name : names) text += " " + name;
  };
  list("missing", missing);
  list("unexpected", extra);
  return text;
}

// Gives the word that the table uses for a kind, so the two can be compared as text. The "?" after
// the switch is for a value that is none of the enumerators.
const char* ExpectedKind(lua::TypeDescription::Kind kind) {
  switch (kind) {
    case lua::TypeDescription::Kind::Class:
      return "class";
    case lua::TypeDescription::Kind::Enum:
      return "enum";
    case lua::TypeDescription::Kind::StaticLibrary:
      return "library";
    case lua::TypeDescription::Kind::Struct:
      return "struct";
  }
  return "?";
}

// The whole script interface, as the player registers it, against the table of every bound type.
TEST(ScriptInterface, EveryBoundTypeHasItsBaseAndMembers) {
  engine::RegisterCoreTypes();
  engine::EngineLoop loop;
  lua::State state;
  // The delegate dictionary is static and outlives a single state, so it is emptied before the
  // binders fill it for this one.
  lua::DelegateDictionary::Clear();
  LuaCustomBind::Bind(state.Raw());
  // The voice group is built but no start-up step runs it; its registrations are checked all the same.
  MarlowVoiceLuaBinder::Bind(state.Raw());
  std::map<std::string, lua::TypeDescription> registered;
  // Keyed by full path, so if a path were described twice the later description would stay.
  for (lua::TypeDescription& type : lua::DescribeBindings(state.Raw())) registered[type.path] = type;

  std::vector<Extension> extensions;
  std::vector<ExpectedType> expected = ReadExpected("ScriptInterface.txt", extensions);
  // A table that cannot be opened reads as no types at all. The exact counts stop the test there,
  // before it finds no differences in an empty list, and they have to be raised or lowered with
  // the table.
  ASSERT_EQ(expected.size(), 205u);
  ASSERT_EQ(extensions.size(), 21u);
  std::vector<std::string> faults;
  for (const Extension& extension : extensions) {
    // The table gives only the last part of the engine type's name, so the search takes the first
    // path under "Engine." that ends in it.
    auto found = std::find_if(registered.begin(), registered.end(), [&](const auto& entry) {
      return entry.first.rfind("Engine.", 0) == 0 && LastName(entry.first) == extension.engineName;
    });
    if (found == registered.end()) {
      faults.push_back("Engine " + extension.engineName + ": not registered");
      continue;
    }
    // Only absent functions are collected. What an engine type has beyond the listed ones is no
    // fault here, unlike for the full types below.
    std::vector<std::string> missing;
    for (const std::string& name : extension.functions) {
      const auto& members = found->second.members;
      bool present = std::any_of(members.begin(), members.end(), [&](const lua::MemberDescription& m) {
        return m.name == name && m.kind == lua::MemberKind::Function;
      });
      if (!present) missing.push_back(name);
    }
    if (missing.empty()) continue;
    std::string line = found->first + ": missing extension functions:";
    for (const std::string& name : missing) line += " " + name;
    faults.push_back(line);
  }
  for (const ExpectedType& want : expected) {
    auto found = registered.find(want.path);
    if (found == registered.end()) {
      faults.push_back(want.path + ": not registered");
      continue;
    }
    const lua::TypeDescription& have = found->second;
    std::vector<std::string> problems;
    if (want.kind != ExpectedKind(have.kind)) problems.push_back(std::string("a ") + ExpectedKind(have.kind));
    const std::string& base = have.basePath;
    // Three forms: "-" demands no base, "Engine.*" accepts any path that begins with "Engine.",
    // and any other word must equal the last part of the base's path. Where the base lives is not
    // compared in that last case.
    bool baseRight = want.base == "-"          ? base.empty()
                     : want.base == "Engine.*" ? base.rfind("Engine.", 0) == 0
                                               : LastName(base) == want.base;
    if (!baseRight) problems.push_back("base " + (base.empty() ? std::string("none") : base));
    Registered words = Words(have);
    for (std::string text : {Difference("functions", want.functions, words.functions),
                             Difference("variables", want.variables, words.variables),
                             Difference("constants", want.constants, words.constants),
                             Difference("values", want.values, words.values)}) {
      if (!text.empty()) problems.push_back(text);
    }
    // Words leaves IntToEnum out of the lists, so this is the one place that notices an enum
    // without it.
    if (have.kind == lua::TypeDescription::Kind::Enum &&
        std::none_of(have.members.begin(), have.members.end(),
                     [](const lua::MemberDescription& m) { return m.name == "IntToEnum"; })) {
      problems.push_back("no IntToEnum");
    }
    if (problems.empty()) continue;
    std::string line = want.path + ":";
    for (const std::string& problem : problems) line += " " + problem + ";";
    faults.push_back(line);
  }
  std::string report;
  for (const std::string& fault : faults) report += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " types differ from the interface table:\n" << report;
}

// Each type arrives with the group the table names: the bind step that first shows it is that group's.
TEST(ScriptInterface, EveryTypeIsRegisteredByItsGroup) {
  engine::RegisterCoreTypes();
  engine::EngineLoop loop;
  lua::State state;
  lua::DelegateDictionary::Clear();
  lua_State* L = state.Raw();
  std::map<std::string, std::string> groupOf;
  // DescribeBindings lists everything bound so far, not just the latest step. try_emplace keeps
  // the first group stored for a path, so a type bound in the "Quillon" step stays there although
  // the later listings show it again. This works only if "seen" runs after each group and before
  // the next one binds.
  auto seen = [&](const std::string& group) {
    for (const lua::TypeDescription& type : lua::DescribeBindings(L)) groupOf.try_emplace(type.path, group);
  };
  const PlatformBinders& platform = LuaCustomBind::Platform();
  for (const auto* binder : {&platform.engine, &platform.engineUi}) {
    // Either platform binder may be unset, and calling an empty one would fail, so each is tested
    // first.
    if (*binder) (*binder)(L);
  }
  // Glide has no label of its own: its types are recorded before the first "seen" and so count as
  // "platform".
  GlideBinder::Bind(L);
  seen("platform");
  QuillonLuaBinder::Bind(L);
  seen("Quillon");
  QuillonArtLuaBinder::Bind(L);
  seen("QuillonArt");
  FireBaseLuaBinder::Bind(L);
  seen("FireBase");
  MarlowVoiceLuaBinder::Bind(L);
  seen("MarlowVoice");

  std::vector<Extension> extensions;
  std::string report;
  for (const ExpectedType& want : ReadExpected("ScriptInterface.txt", extensions)) {
    const auto found = groupOf.find(want.path);
    // A type that no step registered gets the group "none", so it is reported here as well.
    const std::string have = found == groupOf.end() ? "none" : found->second;
    if (have != want.group) report += want.path + ": group " + have + ", not " + want.group + "\n";
  }
  EXPECT_TRUE(report.empty()) << report;
}

// The reference in docs is what the registrations say now; `./dev docs` writes it again.
TEST(ScriptInterface, TheReferenceInTheDocsIsCurrent) {
  const char* root = std::getenv("QUILLON_SOURCE_DIR");
  // This has to stop the test and not just record a failure, since building a string from a null
  // pointer is undefined.
  ASSERT_NE(root, nullptr);
  std::ifstream in(std::string(root) + "/docs/script-interface.md", std::ios::binary);
  // The extra parentheses round the first iterator keep this a variable; without them the line
  // would declare a function.
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Comparing inside EXPECT_TRUE keeps a failure down to the short message, where EXPECT_EQ would
  // print both documents. The file is read as binary, so a change in line ends alone also counts
  // as stale.
  EXPECT_TRUE(written == PlayerInterfaceReference()) << "docs/script-interface.md is stale: run ./dev docs";
}

}  // namespace
}  // namespace quillon
