#pragma once
/// Writes a JsonData tree as Lua-data text: table constructors that the Lua-data reader reads back and
/// that Lua loads as a module, given `_array` and `_dict` (and `module` for sheet files).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/json/JsonData.h"
#include "data/luadata/LuaNumberFormat.h"

namespace quillon {

class TextFileWriter;

/// A Lua-data writer into its own buffer or onto a file. One thread.
class LuaDataDumper {
 public:
  /// Writes into a buffer that ToString returns.
  LuaDataDumper() = default;
  /// Writes onto the file.
  explicit LuaDataDumper(TextFileWriter& file) : file_(&file) {}
  LuaDataDumper(const LuaDataDumper&) = delete;
  LuaDataDumper& operator=(const LuaDataDumper&) = delete;

  /// Tables nested this deep or deeper may only be empty; deeper content throws JsonException.
  int32_t maxDepth = 99;
  /// Whether object fields are sorted (booleans, numbers, strings, each by value) before writing; the
  /// sorted order stays in the value.
  bool sortKeys = true;
  std::string arrayPrefix = "_a{";
  std::string dictPrefix = "_d{";
  std::string moduleHeader = "\nlocal _a = _array\nlocal _d = _dict\nmodule(...)\n\n";
  std::string simpleModuleHeader = "\nlocal _a = _array\nlocal _d = _dict\n\n";

  /// Sets the pattern of numbers with a fraction: "0." and then up to 15 of "#" (an optional decimal) or
  /// "0" (a decimal always shown), zeros first. Throws ArgumentError for another form.
  void SetNumberFormat(std::string_view pattern) { numberFormat_ = LuaNumberFormat(pattern); }

  /// One value at a nesting depth. Throws JsonException for a key kind, number or depth Lua-data cannot
  /// hold; what was written before stays.
  void Dump(const JsonData* data, int32_t depth);
  /// The module header, "return " and the value.
  void DumpModule(const JsonData* data);
  /// The sheet header and the three sheet fields of an Object; nothing for another kind.
  void DumpSheet(JsonData* sheet);
  /// Several sheets, one under each Lua-name key of `root`, each from its "configData" and "sheetData".
  void DumpMulSheet(JsonData& root);
  /// "main_sheet", "main_keys" and "main_length" of an Object at a depth.
  void DumpSheetContent(JsonData& sheet, bool isMulSheet, int32_t depth);

  /// The text written so far; empty when writing onto a file.
  const std::string& ToString() const { return out_; }
  /// Hands buffered text to the file.
  void Flush();

  /// The value as Lua-data text, without a header.
  static std::string JsonToLua(const JsonData* root);
  /// Writes a sheet file (`isSheet`) or a module file; a non-empty header goes first on its own line.
  /// The file is closed also when writing fails; the error then propagates.
  static void DumpToFile(const std::filesystem::path& path, const Ref<JsonData>& root, bool isSheet,
                         std::string_view header = {}, std::string_view numberFormat = {});
  static void DumpMulSheetToFile(const std::filesystem::path& path, const Ref<JsonData>& root);

 private:
  void DumpTable(JsonData& data, int32_t depth);
  void DumpArray(const JsonData& data, int32_t depth);
  void DumpString(std::string_view text);
  void DumpDouble(double value);
  void WriteProperty(const JsonKey& key);
  void WriteIndent(int32_t depth);
  void CheckDepth(int32_t depth, bool empty);
  void MaybeFlush();

  LuaNumberFormat numberFormat_;
  std::string out_;
  TextFileWriter* file_ = nullptr;
};

}  // namespace quillon
