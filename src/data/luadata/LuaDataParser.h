#pragma once
/// Lua-data text to a JsonData tree: top-level assignments of literals and table constructors, calls that
/// are skipped, and an optional `return` of one value. Nothing is evaluated; a bare name is its string.

#include <string>

#include "data/json/JsonData.h"
#include "data/reader/BaseParser.h"

namespace quillon {

/// Reads one Lua-data text once. One thread.
class LuaDataParser final : public BaseParser {
 public:
  /// `fileName` names the text in messages; empty for text that is no file.
  explicit LuaDataParser(std::string text, std::string fileName = {});

  /// The Object of top-level assignments, or the value of a `return` (null for `return nil`). Throws
  /// LexException, ParseException, or ArgumentError for a key given twice in a plain table.
  Ref<JsonData> Parse();

 private:
  void ParseStatement();
  Ref<JsonData> Expression();
  Ref<JsonData> ParseTable();
  Ref<JsonData> ParseDict();
  Ref<JsonData> ParseArray();
  /// A value read as a key: a number, string or boolean.
  JsonKey KeyOf(const Ref<JsonData>& value, std::string_view where);
  std::string TakeName();

  Ref<JsonData> root_;
  Ref<JsonData> target_;
};

}  // namespace quillon
