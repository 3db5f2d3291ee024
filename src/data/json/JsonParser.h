#pragma once
/// Tokens to a JsonData tree, for relaxed or strict JSON text.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonData.h"
#include "data/json/JsonLexer.h"
#include "data/reader/BaseParser.h"

namespace quillon {

/// Reads one JSON text once, on the direct road (data/json/JsonDirectReader.h) where it can. Relaxed text
/// must be an object or an array at the top and may be followed by anything; strict text is any one value
/// followed by nothing but white space.
class JsonParser final : public BaseParser {
 public:
  explicit JsonParser(std::string text, JsonSyntax syntax = JsonSyntax::Relaxed, std::string fileName = {});
  /// Reads `text` in place, without a copy.
  static Ref<JsonData> ParseText(std::string_view text, JsonSyntax syntax = JsonSyntax::Relaxed);

  /// The top-level value (null for a strict "null"); throws LexException or ParseException.
  Ref<JsonData> Parse();
  /// Reads `text` on the token road alone, as Parse does after the direct road gives up: the same tree or
  /// the same error, only slower. The fuzz target holds the two roads to each other with it.
  static Ref<JsonData> ParseTokens(std::string_view text, JsonSyntax syntax = JsonSyntax::Relaxed);

 private:
  explicit JsonParser(std::unique_ptr<JsonLexer> lexer, JsonSyntax syntax);
  Ref<JsonData> ParseByTokens();
  Ref<JsonData> ParseTable();
  Ref<JsonData> ParseArray();
  JsonSlot Expression(Token token);
  JsonKey ParseKey(Token token);
  JsonKey SharedName(std::string_view name);

  JsonSyntax syntax_;
  // Fields and elements of the containers being read, innermost last; each container takes its own
  // range when it closes, so the tree is built with exact sizes.
  std::vector<JsonField> fieldStack_;
  std::vector<JsonSlot> elementStack_;
  // Every name read so far, so that a document's repeated names share one text.
  std::array<std::optional<JsonKey>, 256> names_;
};

}  // namespace quillon
