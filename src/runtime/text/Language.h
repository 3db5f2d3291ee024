#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Text.h"
#include "base/Variant.h"

struct lua_State;

namespace quillon {

namespace lua {
class LuaTable;
}
class LocaleArchive;

/// The client's text lookup. Until the scripts hand over their text table, texts come from the launch
/// dictionary, read at start-up from the chosen language's locale data; afterwards only from that table.
/// A key that is not found comes back as itself. Also maps the system language to the client's codes,
/// "zhcn" and "enus". Main thread.
/// Fills a pattern that comes from outside the code (texts, scripts) with the arguments: every
/// placeholder is checked against them and any fault throws FormatError, so a pattern can never reach
/// past them.
std::string FillTextPattern(std::string_view pattern, std::span<const Variant> args);

struct Language {
  /// The dictionary files to read, in order; the scripts may replace the list.
  static inline std::vector<std::string> localeFiles{"all_in_one.txt"};

  /// Clears, then reads the launch dictionary of GameConfig::language: in release mode from the entries
  /// "dictionary/{name}" of the archive "locale/{language}.dat", otherwise from the loose files
  /// "locale/{language}/dictionary/{name}". Missing sources leave it empty, with a log line each.
  static void InitLaunchText();
  /// Empties the dictionary, drops the scripts' table and closes the locale archive.
  static void Clear();
  /// From now on lookups go to this table only.
  static void SetTextTable(Ref<lua::LuaTable> table);

  /// The text of the key, or the key itself.
  static std::string GetText(const std::string& key);
  /// GetText(key) filled as a "{0}" pattern with the arguments; the unfilled text when that fails.
  static std::string GetTextFormat(const std::string& key, std::span<const Variant> args);
  /// The value of the first dictionary key (in dictionary order) that contains `text`; else `text`.
  static std::string LaunchGetText(const std::string& text);

  /// "zhcn" for the Chinese system languages, "enus" for every other.
  static std::string GetSystemLanguage();
  /// Sets the process culture from a code: "zhcn" gives "zh-CN", "zh" gives "zh"; a code that names no
  /// culture is an error line and changes nothing.
  static void SetSystemLanguage(const std::string& code);
  /// The culture SetSystemLanguage chose ("" until it is called); the client formats locale-free
  /// whatever it says, and the scripts read it.
  static const std::string& CurrentCulture();
  /// Writes the dictionary as key and value lines, UTF-8; an error reaches the caller as IOError.
  static void DumpToFile(const std::string& fileName);

  /// The Lua function "GetLocaleData": no arguments, one result: the open locale archive's loader, or nil.
  static int GetLocaleData(lua_State* L);

  /// The launch dictionary, in the order keys were first added.
  static const OrderedMap<std::string, std::string>& Dictionary();
  /// Whether a locale archive is open now.
  static bool HasLocaleData();
};

}  // namespace quillon
