#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/json/JsonValue.h"

namespace quillon::engine {

/// Writes JSON text token by token, compact or indented by four spaces a level. Numbers are locale-free
/// and shortest: a float prints as the shortest text that reads back as that float ("0.1"), and a
/// non-integral kind keeps a fraction ("1.0") so that it reads back as the same kind. NaN and the
/// infinities, which JSON lacks, are written as null. Strings are written as UTF-8 with the characters
/// JSON requires escaped; ill-formed UTF-8 becomes U+FFFD. A token out of place (a value where a key
/// belongs, an unbalanced end) throws InvalidOperationError. Not thread-safe.
class JsonWriter {
 public:
  explicit JsonWriter(bool pretty = false) : pretty_(pretty) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  /// The key of the next member of the object being written.
  void Key(std::string_view key);

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  void Number(double value);
  void Number(float value);
  void String(std::string_view value);
  /// A whole value tree.
  void Value(const JsonValue& value);

  /// The text so far; complete once every begun object and array has ended.
  const std::string& Text() const { return out_; }

 private:
  struct Level {
    bool object;
    size_t count = 0;
    bool keyPending = false;
  };

  void BeforeValue();
  void End(bool object);
  void NewLine();
  void AppendString(std::string_view text);
  void AppendReal(std::string_view shortest);

  std::string out_;
  std::vector<Level> levels_;
  bool pretty_;
};

/// The text of a whole value tree.
std::string WriteJson(const JsonValue& value, bool pretty = false);

}  // namespace quillon::engine
