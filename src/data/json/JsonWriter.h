#pragma once
/// Writes JSON text token by token, with optional pretty printing and validation of the token order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "data/json/JsonKey.h"

namespace quillon {

class TextFileWriter;

/// A write that the token order does not allow, an unsupported key, or a number JSON cannot hold.
struct JsonException : Error {
  explicit JsonException(std::string message) : Error("JsonException", std::move(message)) {}
};

/// A JSON writer into its own buffer or onto a file. One thread.
class JsonWriter {
 public:
  /// Writes into a buffer that ToString returns.
  JsonWriter();
  /// Writes onto the file, buffering up to a few kilobytes; Flush hands the rest over.
  explicit JsonWriter(TextFileWriter& file);
  ~JsonWriter() = default;
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  /// Spaces per level of pretty printing; 4 by default. Changing it rescales the current indentation.
  int32_t IndentValue() const { return indentValue_; }
  void SetIndentValue(int32_t value);
  bool PrettyPrint() const { return prettyPrint_; }
  void SetPrettyPrint(bool value) { prettyPrint_ = value; }
  /// Whether the token order is checked; on by default.
  bool Validate() const { return validate_; }
  void SetValidate(bool value) { validate_ = value; }
  /// Whether characters past ASCII are written as they are rather than as "\u" escapes; off by default.
  bool UseUTF8() const { return useUtf8_; }
  void SetUseUTF8(bool value) { useUtf8_ = value; }

  /// The text written so far; empty when writing onto a file.
  std::string ToString() const { return file_ ? std::string() : out_; }
  /// Starts a new document: no open containers, an empty buffer.
  void Reset();
  /// Hands buffered text to the file.
  void Flush();

  void Write(bool value);
  void Write(int32_t value);
  void Write(int64_t value);
  void Write(uint64_t value);
  /// At most six decimals, always with a decimal point; NaN and infinities throw JsonException.
  void Write(double value);
  /// A quoted, escaped string.
  void Write(std::string_view value);
  void Write(const char* value) { Write(std::string_view(value)); }
  /// "null".
  void WriteNull();
  void WriteArrayStart();
  void WriteArrayEnd();
  void WriteObjectStart();
  void WriteObjectEnd();
  /// A field name: strings quoted, integers and booleans bare, doubles with up to six decimals; other
  /// kinds throw JsonException "Unsupported property type: ".
  void WritePropertyName(const JsonKey& key);

 private:
  enum class Condition { InArray, InObject, NotAProperty, Property, Value };
  struct Context {
    int32_t count = 0;
    bool inArray = false;
    bool inObject = false;
    bool expectingValue = false;
    int32_t padding = 0;
  };

  void DoValidation(Condition condition);
  void CheckOrder(Condition condition) const;
  void PutNewline(bool addComma = true);
  void Put(std::string_view text);
  void PutString(std::string_view text);
  void Begin(Condition condition, bool comma);
  void OpenContainer(std::string_view bracket, bool array);
  void CloseContainer(std::string_view bracket);
  void MaybeFlush();
  Context& Top() { return contexts_.back(); }

  std::vector<Context> contexts_;
  bool hasReachedEnd_ = false;
  int32_t indentation_ = 0;
  int32_t indentValue_ = 4;
  bool prettyPrint_ = false;
  bool validate_ = true;
  bool useUtf8_ = false;
  std::string out_;
  TextFileWriter* file_ = nullptr;
};

/// A double as "0.######" writes it: at most six decimals, trailing zeros dropped, no exponent.
void AppendSixDecimals(std::string& out, double value);

}  // namespace quillon
