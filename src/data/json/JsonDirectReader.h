#pragma once
/// The reader's fast road: JSON text straight into a tree, with no tokens and no positions kept.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/json/JsonData.h"
#include "data/json/JsonLexer.h"

namespace quillon::detail {

/// Takes what JsonParser takes in the same syntax and builds the same tree, in one pass over the text. It
/// gives up on every fault, and on a few rare forms (hexadecimal integers, "\x" escapes, lone surrogates
/// and other corners of the relaxed lexer): then JsonParser reads the text again on its token road, which
/// reads those forms or names the fault with its line and column. One text once, one thread.
class JsonDirectReader {
 public:
  JsonDirectReader(std::string_view text, JsonSyntax syntax) noexcept
      : at_(text.data()), end_(text.data() + text.size()), strict_(syntax == JsonSyntax::Strict) {}

  /// The top-level value (a JSON null as null), or nothing when the reader gave up.
  std::optional<Ref<JsonData>> Read();

 private:
  struct GiveUp {};
  [[noreturn]] static void Fail() { throw GiveUp{}; }

  /// The next byte, 0 at the end (a NUL byte in the text gives up wherever it matters).
  int Peek() const noexcept { return at_ < end_ ? static_cast<unsigned char>(*at_) : 0; }
  /// Skips white space and, in relaxed text, remarks; returns the byte after them (0 at the end). Most
  /// calls meet a value or a bracket at once, or after one space.
  int SkipSpace() {
    if (at_ < end_ && *at_ == ' ') ++at_;
    if (at_<end_&& static_cast<unsigned char>(*at_)> ' ' && *at_ != '\\')
      return static_cast<unsigned char>(*at_);
    return SkipMoreSpace();
  }
  int SkipMoreSpace();
  JsonSlot Value(int first);
  Ref<JsonData> Object();
  Ref<JsonData> Array();
  static constexpr size_t kNoPlace = SIZE_MAX;
  /// A key, and its name's place in the cache (kNoPlace for a number or boolean key).
  JsonKey Key(int first, size_t& place);
  /// A string whose opening quote was taken; a view into the text when it has no escapes, else `scratch_`.
  std::string_view String(char quote);
  void Escape();
  uint32_t HexUnit();
  JsonSlot Number(int first);
  JsonSlot StrictNumber();
  void Keyword(std::string_view word);
  JsonKey SharedName(std::string_view name, size_t& place);

  const char* at_;
  const char* end_;
  bool strict_;
  int depth_ = 0;
  std::string scratch_;
  std::vector<JsonField> fieldStack_;
  std::vector<JsonSlot> elementStack_;
  std::array<std::optional<JsonKey>, 256> names_;
};

}  // namespace quillon::detail
