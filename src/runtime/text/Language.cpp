/*
 * Looks up display texts by key, first from launch files and later from a script table.
 * InitLaunchText gathers alternating key and value lines, from a packed archive in release mode or
 * from loose files otherwise, and turns them into the launch dictionary. Once SetTextTable
 * supplies a table, GetText reads only that table, while LaunchGetText stays with the dictionary.
 * All functions share one static state, which Clear resets except for the culture. Lookups do not
 * fail: a missing text yields the key itself.
 */
#include "runtime/text/Language.h"

#include <cctype>

#include "base/Error.h"
#include "base/Files.h"
#include "content/files/FileSystem.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Stack.h"
#include "runtime/text/LocaleArchive.h"

namespace quillon {

namespace {

// The launch dictionary is used by GetText while textTable is null. localeData is set only when
// the texts came from an archive, and culture is empty until SetSystemLanguage accepts a code.
struct LanguageState {
  OrderedMap<std::string, std::string> dictLaunch;
  Ref<lua::LuaTable> textTable;
  std::unique_ptr<LocaleArchive> localeData;
  std::string culture;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

/// The lines of a text at line feeds, a carriage return before each line feed dropped when `dropReturns`.
std::vector<std::string> LinesOf(std::string_view text, bool dropReturns) {
  std::vector<std::string> lines;
  for (std::string_view line : Split(text, '\n')) {
    if (dropReturns && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  // The line reader of loose files gives no empty line after a final line feed.
  if (dropReturns && !lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

/// Appends a file's lines, an odd last one left out so that every file starts on a key line.
void AppendEven(std::vector<std::string>& all, std::vector<std::string> lines) {
  // A final line feed leaves an empty last line in archive text: "k\nv\n" splits into three lines,
  // and dropping the third restores the pair. Without this, one odd file would swap keys and
  // values in all files after it.
  if (lines.size() % 2 != 0) lines.pop_back();
  for (std::string& line : lines) all.push_back(std::move(line));
}

void CollectFromArchive(std::vector<std::string>& lines) {
  const std::string archivePath = "locale/" + GameConfig::language + ".dat";
  const NullableString realPath = FileSystem::ExtractFile(archivePath);
  if (!realPath) {
    engine::Debug::LogError("Failed to find launch package file: " + archivePath);
    // Returning early leaves the lines empty and localeData null, so texts fall back to their
    // keys.
    return;
  }
  std::unique_ptr<LocaleArchive> archive = LocaleArchive::Open(*realPath);
  if (!archive) {
    engine::Debug::LogError("Failed to open locale file: " + *realPath);
    return;
  }
  engine::Debug::Log("Load locale file: " + *realPath);
  for (const std::string& name : Language::localeFiles) {
    const std::string entry = "dictionary/" + name;
    const NullableString text = archive->LoadText(entry);
    if (!text) {
      engine::Debug::LogWarning("Failed to find launch text file: " + entry);
      // One missing file is skipped and the others still load.
      continue;
    }
    // Values keep a carriage return here, unlike the loose files of a development run.
    AppendEven(lines, LinesOf(*text, false));
  }
  // The archive stays open after the texts are read, because GetLocaleData hands it to the
  // scripts. Clear closes it.
  State().localeData = std::move(archive);
}

void CollectFromLooseFiles(std::vector<std::string>& lines) {
  for (const std::string& name : Language::localeFiles) {
    const std::string path = Format("locale/{0}/dictionary/{1}", GameConfig::language, name);
    const NullableString realPath = FileSystem::ExtractFile(path, false);
    if (!realPath) {
      engine::Debug::LogWarning("Failed to find launch text file: " + path);
      continue;
    }
    engine::Debug::Log("Load locale file: " + *realPath);
    const NullableString text = FileTool::ReadAllTextSafe(*realPath);
    if (!text) {
      engine::Debug::LogError("Failed to read launch text file: " + *realPath);
      continue;
    }
    // Carriage returns are dropped here, so files saved with Windows line ends give the same
    // values as those with plain line feeds.
    AppendEven(lines, LinesOf(*text, true));
  }
}

/// Holds one argument's value while a pattern is filled.
struct HeldArgument {
  int64_t integer = 0;
  double number = 0;
  std::string text;
  Variant::Kind kind = Variant::Kind::Null;
};

HeldArgument Hold(const Variant& value) {
  HeldArgument held;
  // Only the member matching the kind is filled. Booleans and objects are turned into text now,
  // and a null value or null object leaves the text empty.
  held.kind = value.GetKind();
  switch (held.kind) {
    case Variant::Kind::Integer:
      held.integer = value.AsInteger();
      break;
    case Variant::Kind::Number:
      held.number = value.AsNumber();
      break;
    case Variant::Kind::String:
      held.text = value.AsString();
      break;
    case Variant::Kind::Bool:
      held.text = ToText(value.AsBool());
      break;
    case Variant::Kind::Object:
      if (Ref<Object> object = value.AsObject()) held.text = object->ToString();
      break;
    case Variant::Kind::Null:
      break;
  }
  return held;
}

bool IsChinese(engine::SystemLanguage language) {
  using engine::SystemLanguage;
  return language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
         language == SystemLanguage::ChineseTraditional;
}

bool IsLetters(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    // The cast matters because std::isalpha is undefined for negative char values, which bytes
    // above 127 can be.
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::string FillTextPattern(std::string_view pattern, std::span<const Variant> args) {
  std::vector<HeldArgument> held;
  held.reserve(args.size());
  // All values are held before any format argument is made, and they outlive the formatting, so an
  // argument may refer to a held text.
  for (const Variant& value : args) held.push_back(Hold(value));
  std::vector<detail::FormatArgument> arguments;
  arguments.reserve(held.size());
  for (const HeldArgument& value : held) {
    // Integers and numbers are passed on as numeric values; everything else goes in as its text.
    if (value.kind == Variant::Kind::Integer) {
      arguments.push_back(detail::MakeFormatArgument(value.integer));
    } else if (value.kind == Variant::Kind::Number) {
      arguments.push_back(detail::MakeFormatArgument(value.number));
    } else {
      arguments.push_back(detail::MakeFormatArgument(value.text));
    }
  }
  std::string out;
  detail::FormatInto(out, pattern, arguments);
  return out;
}

void Language::Clear() {
  LanguageState& state = State();
  state.dictLaunch.clear();
  state.textTable = nullptr;
  if (state.localeData) {
    // Closed explicitly before the owner is released.
    state.localeData->Close();
    state.localeData.reset();
  }
}

void Language::InitLaunchText() {
  // Also drops the script table, so after a reload GetText answers from the launch texts until a
  // table is set again.
  Clear();
  std::vector<std::string> lines;
  if (GameConfig::releaseMode) {
    CollectFromArchive(lines);
  } else {
    CollectFromLooseFiles(lines);
  }
  OrderedMap<std::string, std::string>& dictionary = State().dictLaunch;
  // Lines are taken in pairs, and i + 1 keeps the value line in range. Keys are trimmed but values
  // are not, and a repeated key takes the later value: " a ", "1", "a", "2" ends as a = "2".
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    dictionary.insert_or_assign(std::string(Trim(lines[i])), lines[i + 1]);
  }
}

void Language::SetTextTable(Ref<lua::LuaTable> table) { State().textTable = std::move(table); }

std::string Language::GetText(const std::string& key) {
  const LanguageState& state = State();
  // The launch dictionary is not a fallback for the table: once a table is set, a key it lacks
  // gives the key back.
  if (!state.textTable) {
    auto found = state.dictLaunch.find(key);
    return found == state.dictLaunch.end() ? key : found->second;
  }
  try {
    const Variant value = state.textTable->Get<Variant>(key);
    // A value that is not a string, such as a number, counts as missing.
    return value.GetKind() == Variant::Kind::String ? value.AsString() : key;
  } catch (const std::exception&) {
    // A raising __index or a closed state: the key stands for its text.
    return key;
  }
}

std::string Language::GetTextFormat(const std::string& key, std::span<const Variant> args) {
  const std::string text = GetText(key);
  try {
    return FillTextPattern(text, args);
  } catch (const std::exception&) {
    // A pattern that cannot be filled is shown unfilled instead of raising an error in the caller.
    return text;
  }
}

std::string Language::LaunchGetText(const std::string& text) {
  for (const auto& [key, value] : State().dictLaunch) {
    // Matches any key that contains the text, not only an equal one, and takes the first in
    // dictionary order. Asking for "start" can therefore return the value of "restart_title" if
    // that key comes earlier.
    if (key.find(text) != std::string::npos) return value;
  }
  return text;
}

std::string Language::GetSystemLanguage() {
  const engine::SystemLanguage language = engine::Device::Facts().systemLanguage;
  const std::string* name = TypeOf<engine::SystemLanguage>().EnumName(static_cast<int64_t>(language));
  engine::Debug::Log("System Language: " + (name ? *name : ToText(static_cast<int32_t>(language))));
  // The three Chinese variants share one code and every other language gets "enus". Both codes
  // have the form SetSystemLanguage takes.
  return IsChinese(language) ? "zhcn" : "enus";
}

void Language::SetSystemLanguage(const std::string& code) {
  try {
    if (code.size() < 2) throw ArgumentError("a language code has at least two characters: " + code);
    // The first two characters are the language and the rest is the region, so "zhcn" becomes
    // "zh-CN" and "en" stays "en". A code with a separator, such as "zh-cn", is rejected because
    // its region would be "-CN".
    const std::string languagePart = code.substr(0, 2);
    const std::string region = ToUpperAscii(code.substr(2));
    if (!IsLetters(languagePart) || (!region.empty() && !IsLetters(region))) {
      throw ArgumentError("no culture is named by " + code);
    }
    State().culture = region.empty() ? languagePart : languagePart + "-" + region;
    engine::Debug::Log("System CurrentCulture Language: " + State().culture);
    engine::Debug::Log("System CurrentUICulture Language: " + State().culture);
  } catch (const std::exception& error) {
    // A rejected code is only logged, and the previous culture stays in force.
    engine::Debug::LogError(DescribeException(error));
  }
}

const std::string& Language::CurrentCulture() { return State().culture; }

void Language::DumpToFile(const std::string& fileName) {
  std::string text;
  // Writes each key and value on lines of their own, the same alternating layout the loader reads.
  for (const auto& [key, value] : State().dictLaunch)
    text.append(key).append("\n").append(value).append("\n");
  if (!WriteFileAtomic(fileName, text)) throw IOError("cannot write " + fileName);
}

int Language::GetLocaleData(lua_State* L) {
  const LanguageState& state = State();
  if (state.localeData && state.localeData->IsOpen()) {
    // Pushes either the archive or nil, so the returned count of one result holds in both cases.
    // Scripts get nil when the texts came from loose files.
    state.localeData->Push(L);
  } else {
    lua::PushNil(L);
  }
  return 1;
}

// Refers to the live dictionary, which Clear and InitLaunchText empty; copy it to keep the entries
// longer.
const OrderedMap<std::string, std::string>& Language::Dictionary() { return State().dictLaunch; }

// Tells only that an archive is held; GetLocaleData also requires it to be open.
bool Language::HasLocaleData() { return State().localeData != nullptr; }

}  // namespace quillon
