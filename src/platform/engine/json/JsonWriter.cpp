/*
 * Builds JSON text in one string while a stack of open containers decides commas, indentation and
 * which token may come next. Scalars and opening brackets pass through BeforeValue, which checks
 * their place; Key does the same work for object members. Misplaced tokens throw before anything
 * is appended. WriteJson drives the same calls from a value tree.
 */
#include "platform/engine/json/JsonWriter.h"

#include <cmath>

#include "base/Error.h"
#include "base/Text.h"
#include "base/Unicode.h"

namespace quillon::engine {

void JsonWriter::BeforeValue() {
  if (levels_.empty()) {
    if (!out_.empty()) throw InvalidOperationError("a JSON document holds one value");
    return;
  }
  Level& level = levels_.back();
  // Key has already written the comma, line break and name, so a member's value only uses up the
  // pending key.
  if (level.object) {
    if (!level.keyPending) throw InvalidOperationError("a JSON object member needs a key first");
    level.keyPending = false;
    return;
  }
  // The count is read before it is raised: the first element sees 0 and gets no comma, the second
  // sees 1 and gets one.
  if (level.count++ > 0) out_ += ',';
  NewLine();
}

void JsonWriter::NewLine() {
  if (!pretty_) return;
  out_ += '\n';
  // Indentation follows the number of open levels, so two open containers give eight spaces.
  // Callers must push or pop before calling.
  out_.append(levels_.size() * 4, ' ');
}

void JsonWriter::BeginObject() {
  // Must run before the push, because the new object counts as a value of the container around it.
  BeforeValue();
  out_ += '{';
  levels_.push_back(Level{true});
}

void JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  levels_.push_back(Level{false});
}

void JsonWriter::EndObject() { End(true); }
void JsonWriter::EndArray() { End(false); }

void JsonWriter::End(bool object) {
  // A pending key also blocks the end, since it would leave a name without a value.
  if (levels_.empty() || levels_.back().object != object || levels_.back().keyPending) {
    throw InvalidOperationError(object ? "no JSON object to end here" : "no JSON array to end here");
  }
  const bool empty = levels_.back().count == 0;
  // Popping before the line break aligns the closing bracket with the line that opened it. An
  // empty container skips the break and stays {} or [] even when indented.
  levels_.pop_back();
  if (!empty) NewLine();
  out_ += object ? '}' : ']';
}

void JsonWriter::Key(std::string_view key) {
  if (levels_.empty() || !levels_.back().object || levels_.back().keyPending) {
    throw InvalidOperationError("a JSON key belongs inside an object, before its value");
  }
  Level& level = levels_.back();
  if (level.count++ > 0) out_ += ',';
  NewLine();
  AppendString(key);
  out_ += pretty_ ? ": " : ":";
  level.keyPending = true;
}

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value) {
  BeforeValue();
  AppendText(out_, value);
}

void JsonWriter::UInt(uint64_t value) {
  BeforeValue();
  AppendText(out_, value);
}

void JsonWriter::Number(double value) {
  // Null runs BeforeValue itself. Running it here first would use up the pending key, and Null
  // would then throw inside an object.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  AppendReal(ToText(value));
}

// A separate overload keeps 0.1f as 0.1; widened to double it would print as 0.10000000149011612.
void JsonWriter::Number(float value) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  AppendReal(ToText(value));
}

void JsonWriter::AppendReal(std::string_view shortest) {
  out_ += shortest;
  // "1" becomes "1.0", while text that already has a point or an exponent stays as it is.
  if (shortest.find_first_of(".eE") == std::string_view::npos) out_ += ".0";
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendString(value);
}

void JsonWriter::AppendString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // An empty result means the text was valid and is used without a copy. Otherwise the view is
  // pointed at this string, which must live until the loop ends.
  const std::string repaired = IsValidUtf8(text) ? std::string() : ToUtf8(ToUtf16(text));
  if (!repaired.empty()) text = repaired;
  out_ += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters; as unsigned they are copied through.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out_ += "\\u00";
          // The high and low four bits give the last two digits: byte 0x1f ends in 1 and f.
          out_ += kHex[byte >> 4];
          out_ += kHex[byte & 0xF];
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}

// Recurses once per nesting level, so stack use grows with the depth of the tree.
void JsonWriter::Value(const JsonValue& value) {
  switch (value.GetKind()) {
    case JsonValue::Kind::Null:
      return Null();
    case JsonValue::Kind::Bool:
      return Bool(value.AsBool());
    case JsonValue::Kind::Integer:
      return Int(value.AsInt64());
    case JsonValue::Kind::Unsigned:
      return UInt(value.AsUInt64());
    case JsonValue::Kind::Number:
      return Number(value.AsDouble());
    case JsonValue::Kind::String:
      return String(value.AsString());
    case JsonValue::Kind::Array:
      BeginArray();
      for (const JsonValue& element : value.AsArray()) Value(element);
      return EndArray();
    case JsonValue::Kind::Object:
      BeginObject();
      for (const auto& [key, member] : value.AsObject()) {
        Key(key);
        Value(member);
      }
      return EndObject();
  }
}

std::string WriteJson(const JsonValue& value, bool pretty) {
  JsonWriter writer(pretty);
  writer.Value(value);
  return writer.Text();
}

}  // namespace quillon::engine
