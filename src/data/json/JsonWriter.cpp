/*
 * Appends JSON tokens to a buffer, placing commas, line breaks and indentation from a stack of
 * contexts, one per open container above a root. A write goes through Begin, which checks the
 * order, counts the item and puts the separator; then Put adds the indent and the text. A property
 * name sets expectingValue, which keeps its value on the same line and out of the count, and the
 * finished value clears it. With a file attached, the buffer is handed over in large pieces, and
 * the rest waits for Flush.
 */
#include "data/json/JsonWriter.h"

#include <charconv>
#include <cmath>

#include "base/Text.h"
#include "base/Unicode.h"
#include "data/reader/TextFile.h"

namespace quillon {

namespace {
// Compared only after a double, a string value or a closing bracket, so a long run of integers can
// take the buffer past it.
constexpr size_t kFlushAt = 64 * 1024;
constexpr char kHexDigits[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& out, uint32_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHexDigits[(unit >> shift) & 0xF]);
}

// Decodes one UTF-8 sequence at `text[i]`, advancing `i`; ill-formed bytes give U+FFFD one at a time.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead's payload bits. For E2 82 AC the length is 3 and the mask 0x0F, so the
  // value grows from 0x2 to 0x82 to 0x20AC.
  uint32_t codePoint = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
    // Only the lead is skipped, so the byte that broke the sequence is read again as a start of
    // its own.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  i += static_cast<size_t>(length);
  // Two-byte overlong forms need no test, since their leads C0 and C1 were refused above. The
  // index has already passed the sequence, so an encoded surrogate such as ED A0 80 gives a single
  // U+FFFD.
  const bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
  if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000)) return 0xFFFD;
  return codePoint;
}
}  // namespace

void AppendSixDecimals(std::string& out, double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that is
  // 317 characters, so fixed notation fits.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  while (text.ends_with('0')) text.remove_suffix(1);
  // The point stops the loop above from eating zeros of the whole part: 100 goes from "100.000000"
  // to "100." and then "100".
  if (text.ends_with('.')) text.remove_suffix(1);
  out += text == "-0" ? std::string_view("-0") : text;
}

// The root context is neither array nor object, so with validation on a bare scalar is refused and
// a document must open with a container.
JsonWriter::JsonWriter() { contexts_.emplace_back(); }

JsonWriter::JsonWriter(TextFileWriter& file) : file_(&file) { contexts_.emplace_back(); }

void JsonWriter::SetIndentValue(int32_t value) {
  if (value <= 0) throw ArgumentError("the indent must be positive");
  // The division recovers the nesting level: at indentation 8 with 4 per level, a new value of 2
  // gives 4. Refusing zero above keeps this division valid next time.
  indentation_ = (indentation_ / indentValue_) * value;
  indentValue_ = value;
}

void JsonWriter::Reset() {
  hasReachedEnd_ = false;
  contexts_.clear();
  contexts_.emplace_back();
  indentation_ = 0;
  // With a file, the buffer may still hold the end of the previous document, so it is kept for the
  // next flush.
  if (!file_) out_.clear();
}

// The destructor does not call this, so whoever writes onto a file must flush after the last
// token.
void JsonWriter::Flush() {
  if (file_ && !out_.empty()) {
    file_->Write(out_);
    out_.clear();
  }
}

void JsonWriter::MaybeFlush() {
  if (file_ && out_.size() >= kFlushAt) Flush();
}

void JsonWriter::DoValidation(Condition condition) {
  Context& context = Top();
  // Checked before counting, so that a refused write leaves the writer as it was.
  if (validate_) CheckOrder(condition);
  // A field counts once, at its name, because its value arrives while expectingValue is set. The
  // first item brings the count to 1 and PutNewline adds a comma only above 1, so counting has to
  // come before the separator.
  if (!context.expectingValue) ++context.count;
}

void JsonWriter::CheckOrder(Condition condition) const {
  const Context& context = contexts_.back();
  if (hasReachedEnd_) throw JsonException("A complete JSON symbol has already been written");
  switch (condition) {
    case Condition::InArray:
      if (!context.inArray) throw JsonException("Can't close an array here");
      break;
    case Condition::InObject:
      // The second test refuses to close an object whose last name still lacks a value.
      if (!context.inObject || context.expectingValue) throw JsonException("Can't close an object here");
      break;
    case Condition::NotAProperty:
      if (context.inObject && !context.expectingValue) throw JsonException("Expected a property");
      break;
    case Condition::Property:
      if (!context.inObject || context.expectingValue) throw JsonException("Can't add a property here");
      break;
    case Condition::Value:
      if (!context.inArray && !(context.inObject && context.expectingValue)) {
        throw JsonException("Can't add a value here");
      }
      break;
  }
}

void JsonWriter::PutNewline(bool addComma) {
  const Context& context = Top();
  if (addComma && !context.expectingValue && context.count > 1) out_.push_back(',');
  if (prettyPrint_ && !context.expectingValue) out_.push_back('\n');
}

void JsonWriter::Put(std::string_view text) {
  if (prettyPrint_ && !Top().expectingValue) out_.append(static_cast<size_t>(indentation_), ' ');
  out_ += text;
}

// Validation throws before any character is appended, so a write refused for its order leaves no
// stray comma in the buffer.
void JsonWriter::Begin(Condition condition, bool comma) {
  DoValidation(condition);
  PutNewline(comma);
}

void JsonWriter::PutString(std::string_view text) {
  out_.push_back('"');
  for (size_t i = 0; i < text.size();) {
    const auto ch = static_cast<unsigned char>(text[i]);
    switch (ch) {
      case '\b':
        out_ += "\\b";
        break;
      case '\t':
        out_ += "\\t";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      default:
        if (ch >= ' ' && ch <= '~') {
          out_.push_back(static_cast<char>(ch));
        } else if (ch < ' ') {
          // Control characters are always escaped: raw ones make the text unreadable to strict readers.
          AppendUnicodeEscape(out_, ch);
        } else if (useUtf8_) {
          out_.push_back(static_cast<char>(ch));
        } else {
          const uint32_t codePoint = DecodeUtf8(text, i);
          if (codePoint >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits 0x3D give D83D and its
            // lower ten bits 0x200 give DE00.
            AppendUnicodeEscape(out_, 0xD800 + ((codePoint - 0x10000) >> 10));
            AppendUnicodeEscape(out_, 0xDC00 + ((codePoint - 0x10000) & 0x3FF));
          } else {
            AppendUnicodeEscape(out_, codePoint);
          }
          // DecodeUtf8 has already moved the index, so the increment below must be skipped.
          continue;
        }
        break;
    }
    ++i;
  }
  out_.push_back('"');
}

void JsonWriter::Write(bool value) {
  Begin(Condition::Value, true);
  Put(value ? "true" : "false");
  Top().expectingValue = false;
}

void JsonWriter::Write(int32_t value) {
  Begin(Condition::Value, true);
  Put(ToText(value));
  Top().expectingValue = false;
}

void JsonWriter::Write(int64_t value) {
  Begin(Condition::Value, true);
  Put(ToText(value));
  Top().expectingValue = false;
}

void JsonWriter::Write(uint64_t value) {
  Begin(Condition::Value, true);
  Put(ToText(value));
  Top().expectingValue = false;
}

void JsonWriter::Write(double value) {
  // Tested before Begin, so a refused number changes neither the count nor the buffer.
  if (!std::isfinite(value)) throw JsonException("JSON has no literal for " + ToText(value));
  Begin(Condition::Value, true);
  std::string text;
  AppendSixDecimals(text, value);
  // AppendSixDecimals drops the point of a whole result, so 3 arrives as "3" and is written as
  // "3.0"; 0.0000001 rounds to "0" and becomes "0.0".
  if (text.find('.') == std::string::npos && text.find('E') == std::string::npos) text += ".0";
  Put(text);
  Top().expectingValue = false;
  MaybeFlush();
}

void JsonWriter::Write(std::string_view value) {
  Begin(Condition::Value, true);
  // An empty Put writes just the indentation, since PutString appends directly to the buffer.
  Put("");
  PutString(value);
  Top().expectingValue = false;
  MaybeFlush();
}

void JsonWriter::WriteNull() {
  Begin(Condition::Value, true);
  Put("null");
  Top().expectingValue = false;
}

void JsonWriter::OpenContainer(std::string_view bracket, bool array) {
  // Runs while the parent is still on top, so the comma and the count belong to the parent.
  Begin(Condition::NotAProperty, true);
  Put(bracket);
  Context context;
  context.inArray = array;
  context.inObject = !array;
  contexts_.push_back(context);
  if (prettyPrint_) indentation_ += indentValue_;
}

void JsonWriter::CloseContainer(std::string_view bracket) {
  // The root context stays at the bottom: closing more than was opened is refused even unvalidated.
  if (contexts_.size() > 1) contexts_.pop_back();
  if (contexts_.size() == 1) {
    hasReachedEnd_ = true;
  } else {
    // The parent's expectingValue stayed set while this container was open as a field's value. It
    // is cleared before the bracket is put, or Put would leave out the bracket's indentation.
    Top().expectingValue = false;
  }
  if (prettyPrint_) indentation_ -= indentValue_;
  Put(bracket);
  MaybeFlush();
}

void JsonWriter::WriteArrayStart() { OpenContainer("[", true); }

void JsonWriter::WriteArrayEnd() {
  Begin(Condition::InArray, false);
  CloseContainer("]");
}

void JsonWriter::WriteObjectStart() { OpenContainer("{", false); }

void JsonWriter::WriteObjectEnd() {
  Begin(Condition::InObject, false);
  CloseContainer("}");
}

void JsonWriter::WritePropertyName(const JsonKey& key) {
  Begin(Condition::Property, true);
  Put("");
  std::string text;
  switch (key.GetKind()) {
    case JsonKey::Kind::String: {
      const std::string& name = *key.AsString();
      PutString(name);
      if (prettyPrint_) {
        const auto length = static_cast<int32_t>(Utf16Length(name));
        Context& context = Top();
        // Colons line up with the longest name so far in this object; earlier lines stay as they
        // are. After "id" and "name" the padding is 4, so "x" gets four spaces before its colon.
        // Raising the padding first keeps the space count at one or more.
        if (length > context.padding) context.padding = length;
        out_.append(static_cast<size_t>(context.padding - length + 1), ' ');
        out_ += ": ";
      } else {
        out_.push_back(':');
      }
      Top().expectingValue = true;
      return;
    }
    case JsonKey::Kind::Int32:
    case JsonKey::Kind::UInt32:
    case JsonKey::Kind::Int64:
    case JsonKey::Kind::UInt64:
    case JsonKey::Kind::Boolean:
      text = key.ToString();
      break;
    case JsonKey::Kind::Double:
      AppendSixDecimals(text, *key.As<double>());
      break;
    default:
      throw JsonException("Unsupported property type: " + key.ToString());
  }
  // Replaces the key's own text with the lower-case JSON keywords.
  if (key.GetKind() == JsonKey::Kind::Boolean) text = *key.As<bool>() ? "true" : "false";
  // These names go out without quotes, a form that JsonParser takes for integers and booleans only
  // in relaxed text.
  out_ += text;
  out_ += prettyPrint_ ? ": " : ":";
  Top().expectingValue = true;
}

}  // namespace quillon
