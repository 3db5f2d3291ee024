/*
 * Builds a JsonData tree by recursive descent over tokens when the direct reader gives a text up.
 * cur_ holds the latest token, so its value is taken before the next one is drawn. Expression
 * turns a token into a slot and calls ParseTable or ParseArray for an opening bracket; these call
 * Expression again for their contents. Open containers share two stacks: each owns the range above
 * the size it saw on entry and cuts the stack back to that size when it closes.
 */
#include "data/json/JsonParser.h"

#include <memory>

#include "base/Text.h"
#include "data/json/JsonDirectReader.h"

namespace quillon {

JsonParser::JsonParser(std::string text, JsonSyntax syntax, std::string fileName)
    : BaseParser(std::make_unique<JsonLexer>(std::move(text), std::move(fileName), syntax)),
      syntax_(syntax) {}

JsonParser::JsonParser(std::unique_ptr<JsonLexer> lexer, JsonSyntax syntax)
    : BaseParser(std::move(lexer)), syntax_(syntax) {}

Ref<JsonData> JsonParser::ParseText(std::string_view text, JsonSyntax syntax) {
  return JsonParser(std::make_unique<JsonLexer>(text, std::string(), syntax), syntax).Parse();
}

Ref<JsonData> JsonParser::Parse() {
  // Most texts are read on the direct road; a text it gives up on is read again token by token, which
  // takes the rare forms it leaves out and reports every fault with its place.
  if (std::optional<Ref<JsonData>> tree = detail::JsonDirectReader(TokenSource().Text(), syntax_).Read())
    return *std::move(tree);
  return ParseByTokens();
}

Ref<JsonData> JsonParser::ParseTokens(std::string_view text, JsonSyntax syntax) {
  return JsonParser(std::make_unique<JsonLexer>(text, std::string(), syntax), syntax).ParseByTokens();
}

Ref<JsonData> JsonParser::ParseByTokens() {
  const Token first = NextToken();
  if (syntax_ == JsonSyntax::Strict) {
    // Node makes a node for a bare scalar such as 42 and gives a null reference for null. It
    // returns a reference into the temporary slot, so the value is copied out before that slot
    // goes.
    Ref<JsonData> value = Expression(first).Node();
    if (NextToken() != Token::None)
      ThrowException(Format("Invalid token {0} after the value", TokenName(cur_.token)));
    return value;
  }
  if (first == Token::Dict) return ParseTable();
  if (first == Token::Array) return ParseArray();
  ThrowException(Format("Invalid token: {0}", TokenName(first)));
}

JsonKey JsonParser::ParseKey(Token token) {
  if (syntax_ == JsonSyntax::Relaxed) {
    switch (token) {
      case Token::Int:
        return JsonKey(std::get<int32_t>(cur_.value));
      case Token::Long:
        return JsonKey(std::get<int64_t>(cur_.value));
      case Token::True:
        return JsonKey(true);
      case Token::False:
        return JsonKey(false);
      default:
        break;
    }
  }
  // Strict text comes straight here, so a number or boolean as a key ends in the exception.
  // Relaxed text keeps them as their own kinds: 1 becomes an integer key, not the string "1".
  if (token == Token::String) return SharedName(StringOf(cur_.value));
  ThrowException(Format("object: object key expected, but {0} was given", TokenName(token)));
}

JsonKey JsonParser::SharedName(std::string_view name) {
  // A small cache by a cheap hash: documents repeat a few names many times. A clash only costs a copy.
  uint32_t hash = static_cast<uint32_t>(name.size());
  for (const char ch : name) hash = hash * 31 + static_cast<unsigned char>(ch);
  // Folding the second byte into the lowest lets more of the hash choose among the 256 places. For
  // "id" the hash runs 2, 167, 5277, and 5277 ^ 20 ends in the byte 137, the place used.
  std::optional<JsonKey>& cached = names_[(hash ^ (hash >> 8)) % names_.size()];
  if (!cached || *cached->AsString() != name) cached.emplace(name);
  return *cached;
}

Ref<JsonData> JsonParser::ParseTable() {
  DepthGuard guard(*this);
  // In {"a":1,"b":{"c":2}} the outer object starts at 0 and the inner at 1, after "a". The inner
  // one takes "c" and cuts back to 1 before "b" is pushed, so an object's fields lie side by side.
  const size_t start = fieldStack_.size();
  for (Token token = NextToken(); token != Token::DictEnd; token = NextToken()) {
    if (syntax_ == JsonSyntax::Strict && token == Token::Comma)
      ThrowException("object: a field was expected");
    JsonKey key = ParseKey(token);
    CheckNextToken(Token::Colon, "object");
    JsonSlot value = Expression(NextToken());
    fieldStack_.push_back(JsonField{std::move(key), std::move(value)});
    const Token next = NextToken();
    if (next == Token::DictEnd) break;
    if (next != Token::Comma) CheckToken(Token::DictEnd, next, "object");
    if (syntax_ == JsonSyntax::Strict && LookAhead() == Token::DictEnd)
      ThrowException("object: a field was expected");
  }
  // A key given twice keeps the place of its first field and the value of its last.
  auto fields = MakeRef<JsonFields>();
  fields->Reserve(fieldStack_.size() - start);
  for (size_t i = start; i < fieldStack_.size(); ++i)
    fields->Set(std::move(fieldStack_[i].key), std::move(fieldStack_[i].value));
  fieldStack_.resize(start);
  auto table = MakeRef<JsonData>();
  table->SetObject(std::move(fields));
  return table;
}

Ref<JsonData> JsonParser::ParseArray() {
  DepthGuard guard(*this);
  const size_t start = elementStack_.size();
  while (LookAhead() != Token::ArrayEnd) {
    elementStack_.push_back(Expression(NextToken()));
    // Peeking leaves the bracket unread on both ways out of the loop, so the single NextToken
    // below takes it.
    if (LookAhead() == Token::ArrayEnd) break;
    CheckNextToken(Token::Comma, "array");
    if (syntax_ == JsonSyntax::Strict && LookAhead() == Token::ArrayEnd)
      ThrowException("array: a value was expected");
  }
  NextToken();
  auto list = MakeRef<JsonList>();
  // Moving leaves null slots behind, so cutting the stack back releases nothing that the list now
  // holds.
  list->items.assign(std::make_move_iterator(elementStack_.begin() + static_cast<std::ptrdiff_t>(start)),
                     std::make_move_iterator(elementStack_.end()));
  elementStack_.resize(start);
  auto array = MakeRef<JsonData>();
  array->SetArray(std::move(list));
  return array;
}

JsonSlot JsonParser::Expression(Token token) {
  switch (token) {
    case Token::Int:
      return JsonSlot::Int(std::get<int32_t>(cur_.value));
    case Token::Long:
      return JsonSlot::Long(std::get<int64_t>(cur_.value));
    case Token::Double:
      return JsonSlot::Double(std::get<double>(cur_.value));
    case Token::String:
      return JsonSlot::String(StringOf(cur_.value));
    case Token::Nil:
      return nullptr;
    case Token::True:
      return JsonSlot::Boolean(true);
    case Token::False:
      return JsonSlot::Boolean(false);
    case Token::Array:
      return ParseArray();
    case Token::Dict:
      return ParseTable();
    default:
      ThrowException(Format("Invalid token {0}", TokenName(token)));
  }
}

}  // namespace quillon
