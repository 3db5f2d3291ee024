#pragma once
/// Characters to tokens for Lua-data text.

#include "data/reader/LuaTextLexer.h"

namespace quillon {

/// The Lua-data lexer: the shared Lua text, where `_a{` and `_d{` open the array and dictionary forms.
class LuaDataLexer final : public LuaTextLexer {
 public:
  LuaDataLexer(std::string text, std::string fileName);

 protected:
  Token ParseIdentifier() override;
};

}  // namespace quillon
