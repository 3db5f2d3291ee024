#pragma once
/// Writes MiniLua values as Lua table-constructor text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/luadata/LuaNumberFormat.h"
#include "data/minilua/MiniLuaData.h"

namespace quillon::MiniLua {

/// A writer into its own text. Tables at an indent above `maxIndent` stay on one line, so 0 writes every
/// table on one line. Every element, the last included, is followed by ", ". One thread.
class Dump {
 public:
  /// Tables nested deeper than this (a cycle among them) are refused, so the writer cannot overflow the
  /// stack.
  static constexpr int32_t kMaxDepth = 512;

  /// Numbers use `numFormat` (see LuaNumberFormat), or the shortest text that reads back when it is empty.
  explicit Dump(int32_t maxIndent, std::string_view numFormat = {});

  /// `root` at indent 0, as text.
  static std::string easyDump(const Data& root, int32_t maxIndent, std::string_view numFormat = {});
  /// Creates or replaces the file with "return " and `root` at indent 0, UTF-8 without a trailing line
  /// break. Throws IOError when the file cannot be written.
  static void dumpToFile(const std::filesystem::path& path, const Data& root, int32_t maxIndent,
                         std::string_view numFormat = {});

  /// One value at an indent. Throws ArgumentError for a number Lua has no literal for, and
  /// InvalidOperationError beyond kMaxDepth; what was written before stays.
  void dump(const Data& data, int32_t indent);
  /// For a table, "name = value" and a blank line per entry in order; nothing for another kind. Throws
  /// ArgumentError for a key that is no Lua name.
  void dumpModule(const Data& data);

  /// Everything written so far.
  const std::string& ToString() const { return out_; }

 private:
  void dump(const Data& data, int32_t indent, int32_t depth);
  void dumpTable(const Data& table, int32_t indent, int32_t depth);
  void dumpString(std::string_view text);
  void dumpNumber(double value);
  void writeIndent(int32_t indent);

  std::optional<LuaNumberFormat> numberFormat_;
  int32_t maxIndent_;
  std::string out_;
};

}  // namespace quillon::MiniLua
