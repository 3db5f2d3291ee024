/*
 * Reads Lua-data text by recursive descent into a JsonData tree. Parse runs ParseStatement, which
 * gathers assignments in target_ until a return puts its value in root_. Expression reads one
 * value and hands containers to ParseTable, ParseDict or ParseArray, which call it again for their
 * contents. Those three expect the opening token to be taken already and take the closing one
 * themselves. Each nested form holds a DepthGuard while it recurs.
 */
#include "data/luadata/LuaDataParser.h"

#include <memory>

#include "base/Text.h"
#include "data/luadata/LuaDataLexer.h"

namespace quillon {

LuaDataParser::LuaDataParser(std::string text, std::string fileName)
    : BaseParser(std::make_unique<LuaDataLexer>(std::move(text), std::move(fileName))) {}

Ref<JsonData> LuaDataParser::Parse() {
  root_ = MakeRef<JsonData>(JsonType::Object);
  // Both references start on one Object, and a return makes them differ, which ends the loop;
  // return nil does so too. In a = 1 return 5 the result is 5 and the assignment is dropped.
  target_ = root_;
  // After a `return` one more token is lexed, so a bad character right behind the value still fails.
  while (LookAhead() != Token::None && root_ == target_) ParseStatement();
  return root_;
}

std::string LuaDataParser::TakeName() {
  // Call only when LookAhead shows an Identifier, since std::get throws for a token without a
  // string. The name is moved out, so cur_.value must not be read for it again.
  NextToken();
  return std::move(std::get<std::string>(cur_.value));
}

void LuaDataParser::ParseStatement() {
  switch (LookAhead()) {
    case Token::Identifier: {
      std::string name = TakeName();
      const Token next = LookAhead();
      if (next == Token::Equal) {
        NextToken();
        target_->Add2(JsonKey(std::move(name)), Expression());
      } else if (next == Token::LeftParen) {
        // Earlier assignments go as well: x = 1 f() y = 2 leaves only y.
        SkipCall();
        target_->Clear();  // a call such as module(...) starts the collection afresh
      } else {
        NextToken();
        ThrowException(Format("Invalid token {0}", TokenName(next)));
      }
      return;
    }
    // The value is parsed and dropped, so the dumper's header line local _a = _array adds no
    // field. A local without a value is refused.
    case Token::Local:
      NextToken();
      CheckNextToken(Token::Identifier, "local");
      CheckNextToken(Token::Equal, "local");
      Expression();
      return;
    case Token::Return:
      NextToken();
      root_ = Expression();
      return;
    case Token::Semicolon:
      NextToken();
      return;
    default: {
      const Token token = NextToken();
      ThrowException(Format("Invalid token {0}", TokenName(token)));
    }
  }
}

Ref<JsonData> LuaDataParser::Expression() {
  const Token token = NextToken();
  switch (token) {
    case Token::Int:
      return MakeRef<JsonData>(std::get<int32_t>(cur_.value));
    case Token::Long:
      return MakeRef<JsonData>(std::get<int64_t>(cur_.value));
    case Token::Double:
      return MakeRef<JsonData>(std::get<double>(cur_.value));
    case Token::String:
    case Token::Identifier:
      return MakeRef<JsonData>(std::string_view(std::get<std::string>(cur_.value)));
    case Token::Nil:
    // The three dots carry no value here and read like nil.
    case Token::Vargs:
      return nullptr;
    case Token::True:
      return MakeRef<JsonData>(true);
    case Token::False:
      return MakeRef<JsonData>(false);
    case Token::Table:
      return ParseTable();
    case Token::Dict:
      return ParseDict();
    case Token::Array:
      return ParseArray();
    case Token::LeftParen: {
      // Parentheses recur without any table, so they need a guard of their own.
      DepthGuard guard(*this);
      Ref<JsonData> inner = Expression();
      CheckNextToken(Token::RightParen, "expression");
      return inner;
    }
    default:
      ThrowException(Format("Invalid token {0}", TokenName(token)));
  }
}

JsonKey LuaDataParser::KeyOf(const Ref<JsonData>& value, std::string_view where) {
  if (!value) ThrowException(Format("{0}: a key cannot be nil", where));
  // The key keeps the value's kind: [1] gives an integer key and ["1"] a string key. A bare name
  // in brackets was already read as a string, so [x] = 1 and x = 1 give the same key.
  switch (value->GetJsonType()) {
    case JsonType::Int:
      return JsonKey(value->GetInt());
    case JsonType::Long:
      return JsonKey(value->GetLong());
    case JsonType::Double:
      return JsonKey(value->GetDouble());
    case JsonType::String:
      return JsonKey(std::string(value->GetString()));
    case JsonType::Boolean:
      return JsonKey(value->GetBoolean());
    default:
      ThrowException(Format("{0}: a key must be a number, string or boolean", where));
  }
}

Ref<JsonData> LuaDataParser::ParseTable() {
  DepthGuard guard(*this);
  // The two sorts of entry are kept apart because the result's kind is known only at the closing
  // brace. {5, 6} becomes an Array, {x = 1, 5, 6} an Object with the keys x, 1 and 2, and {} an
  // empty Object.
  std::vector<JsonField> keyed;
  std::vector<JsonSlot> positional;
  for (;;) {
    const Token next = LookAhead();
    if (next == Token::None) ThrowException("unclosed table");
    if (next == Token::TableEnd) break;
    // A name that starts an entry has to be a key, so {a} fails for want of an equals sign,
    // whereas _a{a} holds the string "a".
    if (next == Token::Identifier) {
      JsonKey key(TakeName());
      CheckNextToken(Token::Equal, "table");
      keyed.push_back(JsonField{std::move(key), Expression()});
    } else if (next == Token::LeftBracket) {
      NextToken();
      JsonKey key = KeyOf(Expression(), "table");
      CheckNextToken(Token::RightBracket, "table");
      CheckNextToken(Token::Equal, "table");
      keyed.push_back(JsonField{std::move(key), Expression()});
    } else {
      // A nil keeps its place as a null slot, so {1, nil, 3} has three items.
      positional.push_back(Expression());
    }
    // A comma is needed only between entries; after a trailing one, the check at the loop's head
    // finds the closing brace. A semicolon does not separate entries.
    if (LookAhead() == Token::TableEnd) break;
    CheckNextToken(Token::Comma, "table");
  }
  NextToken();
  auto table = MakeRef<JsonData>();
  if (keyed.empty() && !positional.empty()) {
    auto list = MakeRef<JsonList>();
    list->items = std::move(positional);
    table->SetArray(std::move(list));
    return table;
  }
  // Positional values follow the keyed ones under the keys 1, 2, ...; a clash is a duplicate key.
  for (size_t i = 0; i < positional.size(); ++i) {
    keyed.push_back(JsonField{JsonKey(static_cast<int32_t>(i + 1)), std::move(positional[i])});
  }
  table->SetObject(std::move(keyed));
  return table;
}

Ref<JsonData> LuaDataParser::ParseDict() {
  DepthGuard guard(*this);
  // The kind is fixed by the prefix, so _d{} is an empty Object and _a{} an empty Array, a
  // difference that a plain {} cannot express.
  auto dict = MakeRef<JsonData>(JsonType::Object);
  for (;;) {
    const Token next = LookAhead();
    if (next == Token::None) ThrowException("unclosed dict");
    if (next == Token::TableEnd) break;
    JsonKey key;
    if (next == Token::Identifier) {
      key = JsonKey(TakeName());
    } else if (next == Token::LeftBracket) {
      NextToken();
      key = KeyOf(Expression(), "table");
      CheckNextToken(Token::RightBracket, "table");
    } else {
      // Entries without a key are refused here, where a plain table would number them.
      NextToken();
      ThrowException(Format("Invalid dict expresion, key expected but {0} was givent", TokenName(next)));
    }
    CheckNextToken(Token::Equal, "table");
    dict->Add2(key, Expression());
    if (LookAhead() == Token::TableEnd) break;
    CheckNextToken(Token::Comma, "table");
  }
  NextToken();
  return dict;
}

Ref<JsonData> LuaDataParser::ParseArray() {
  DepthGuard guard(*this);
  auto array = MakeRef<JsonData>(JsonType::Array);
  while (LookAhead() != Token::TableEnd) {
    // Reached when the text ends right after the opening brace or a comma. If it ends after an
    // element, the comma check below fails instead.
    if (LookAhead() == Token::None) ThrowException("unclosed array");
    array->Append(Expression());
    if (LookAhead() == Token::TableEnd) break;
    CheckNextToken(Token::Comma, "array");
  }
  NextToken();
  return array;
}

}  // namespace quillon
