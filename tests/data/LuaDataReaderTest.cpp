#include <gtest/gtest.h>

#include "data/luadata/JsonLuaSupport.h"
#include "data/luadata/LuaDataParser.h"

namespace quillon {
namespace {

std::string Read(std::string_view text) {
  Ref<JsonData> value = JsonLuaSupport::LuaDataToJson(text);
  return value ? value->ToJson() : "nil";
}

std::string ErrorOf(std::string_view text) {
  try {
    JsonLuaSupport::LuaDataToJson(text);
  } catch (const Error& error) {
    return error.Message();
  }
  return "no error";
}

TEST(LuaDataReader, StatementsAndValues) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "{}"},
      {"a = 1; b = true;", R"({"a":1,"b":true})"},
      {"a = 1 module(...) b = 2", R"({"b":2})"},
      {"a = 1 a = 2 c = 3", R"({"a":2,"c":3})"},
      {"return {1, 2, 3}", "[1,2,3]"},
      {"return {}", "{}"},
      {"return _a{}", "[]"},
      {"return nil", "nil"},
      {"return {a = 1, 2, [5] = 3}", R"({"a":1,5:3,1:2})"},
      {"return _d{a = 1, a = 2}", R"({"a":2})"},
      {"local t = {1} return t", R"("t")"},
      {"x = y", R"({"x":"y"})"},
      {"x = 1.0 y = ... z = (2.5)", R"({"x":1,"y":null,"z":2.5})"},
      {"return 1 x = ", "1"},
      {"x = 1 -- a comment", R"({"x":1})"},
      {"--[[ not a block\nx = 2", R"({"x":2})"},
      {"f(1, g(2), \"(\") x = 1", R"({"x":1})"},
      {"x = _a{1, nil, 'b',}", R"({"x":[1,null,"b"]})"},
      {"x = {[true] = 1, [1.5] = 2}", R"({"x":{true:1,1.5:2}})"},
      {"x = -0x10 y = 4294967296 z = -7", R"({"x":-16,"y":4294967296,"z":-7})"},
      {R"(s = "a\n\r\t\b\\\"\0\a\0651")", R"({"s":"a\n\r\t\b\\\"\u0000\u0007A1"})"},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(Read(text), json) << text;
}

TEST(LuaDataReader, ErrorsArePositioned) {
  const std::pair<const char*, const char*> cases[] = {
      {"return {[1] = true, false}", "An item with the same key has already been added. Key: 1"},
      {"return 1 $", "unsupported token: $, file , line 1, column 10"},
      {"x = _a {1}", "Invalid token Table. file , line 1, column 8"},
      {"x = a.b", "Invalid token: ., file , line 1, column 7"},
      {"x = 1 .. 2", "Invalid token: .., file , line 1, column 9"},
      {"x = _d{1}", "Invalid dict expresion, key expected but Int was givent. file , line 1, column 9"},
      {"x = {a 1}", "table: token Equal was expected, but Int was given. file , line 1, column 9"},
      {"x = {a = 1; b = 2}",
       "table: token Comma was expected, but Semicolon was given. file , line 1, column 11"},
      {"f(1", "Invalid function call. file , line 1, column 4"},
      {"x = {1,", "unclosed table. file , line 1, column 7"},
      {"x = _d{a = 1,", "unclosed dict. file , line 1, column 13"},
      {"x = _a{1,", "unclosed array. file , line 1, column 9"},
      {"x = (1", "expression: token RightParen was expected, but None was given. file , line 1, column 7"},
      {"local = 1", "local: token Identifier was expected, but Equal was given. file , line 1, column 7"},
      {"x 1", "Invalid token Int. file , line 1, column 4"},
      {"x = - y", "a sign must be followed by a digit, file , line 1, column 6"},
      {"x = {[nil] = 1}", "table: a key cannot be nil. file , line 1, column 10"},
      {"x = '\\999'", "decimal escape too large, file , line 1, column 9"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ErrorOf(text), message) << text;
  EXPECT_NE(ErrorOf("x = " + std::string(600, '{')).find("nesting is deeper than 512 levels"),
            std::string::npos);
}

}  // namespace
}  // namespace quillon
