#pragma once
/// Characters to tokens for JSON text: the relaxed form the system's files use, or strict standard JSON.

#include "data/reader/BaseLexer.h"

namespace quillon {

/// Which JSON a reader accepts.
enum class JsonSyntax {
  /// Single or double quotes, integer and boolean keys, trailing commas, backslash comments,
  /// hexadecimal integers; an all-zero fraction reads as an integer.
  Relaxed,
  /// The published grammar (RFC 8259) and nothing else; numbers are read exactly.
  Strict,
};

/// The JSON lexer. Keywords "null", "true", "false".
class JsonLexer final : public BaseLexer {
 public:
  JsonLexer(std::string text, std::string fileName, JsonSyntax syntax = JsonSyntax::Relaxed);
  /// Borrows text that the caller keeps alive while the lexer reads it.
  JsonLexer(std::string_view text, std::string fileName, JsonSyntax syntax);

  Token Lex() override;

 protected:
  /// Adds "\u" with four hexadecimal digits (surrogate pairs joined); in strict text only the standard
  /// escapes are allowed.
  void AppendEscape(int ch, std::string& out) override;

 private:
  Token LexRelaxed(int ch);
  Token LexStrict(int ch);
  Token ParseStrictNumber(int first);
  /// Four hexadecimal digits; false when fewer come, with the digits taken left in `taken`.
  bool ReadHexUnit(uint32_t& unit, std::string& taken);
  [[noreturn]] void ThrowUnsupported();

  void Configure();

  JsonSyntax syntax_;
};

}  // namespace quillon
