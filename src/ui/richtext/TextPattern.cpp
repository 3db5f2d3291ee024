#include "ui/richtext/TextPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>
#include <vector>

#include "base/Error.h"
#include "base/Unicode.h"

namespace quillon {

namespace {
pcre2_code* Code(void* code) { return static_cast<pcre2_code*>(code); }
PCRE2_SPTR Units(std::u16string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

/// The length of the well-formed run of UTF-16 that starts at `from`: it ends at a lone surrogate.
size_t ValidRun(std::u16string_view text, size_t from) {
  size_t at = from;
  while (at < text.size()) {
    const char16_t unit = text[at];
    if (IsHigh(unit) && at + 1 < text.size() && IsLow(text[at + 1])) {
      at += 2;
    } else if (IsHigh(unit) || IsLow(unit)) {
      break;
    } else {
      ++at;
    }
  }
  return at - from;
}
}  // namespace

TextPattern::TextPattern(std::u16string_view pattern) {
  int error = 0;
  PCRE2_SIZE at = 0;
  code_ = pcre2_compile(Units(pattern), pattern.size(), PCRE2_UTF | PCRE2_UCP | PCRE2_DOTALL, &error, &at,
                        nullptr);
  if (code_ == nullptr) {
    PCRE2_UCHAR message[256];
    int length = pcre2_get_error_message(error, message, 256);
    std::u16string text(reinterpret_cast<const char16_t*>(message), length > 0 ? length : 0);
    throw ArgumentError("Bad pattern: " + ToUtf8(text));
  }
}

TextPattern::~TextPattern() { pcre2_code_free(Code(code_)); }

// The subject is checked for well-formed UTF-16 once, here, and every search runs without the library's
// own check, which would walk the rest of the subject on each call and make a text of many matches cost
// matches × length. Text from outside may hold lone surrogates: they never match and no match spans one,
// so the well-formed runs between them are searched one by one, each as a subject of its own (where "^"
// and "$" do not match at a run's cut ends).
void TextPattern::Scan(std::u16string_view subject, void (*each)(void*, const Match&), void* context) const {
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(Code(code_), nullptr), &pcre2_match_data_free);
  const size_t groups = pcre2_get_ovector_count(data.get());
  std::vector<size_t> shifted(2 * groups);
  size_t runStart = 0;
  while (runStart <= subject.size()) {
    const size_t runLength = ValidRun(subject, runStart);
    const std::u16string_view run = subject.substr(runStart, runLength);
    uint32_t options = PCRE2_NO_UTF_CHECK;
    if (runStart > 0) options |= PCRE2_NOTBOL;
    if (runStart + runLength < subject.size()) options |= PCRE2_NOTEOL;
    size_t from = 0;
    while (from <= run.size()) {
      int found = pcre2_match(Code(code_), Units(run), run.size(), from, options, data.get(), nullptr);
      if (found <= 0) break;  // no match, or a resource limit: nothing further in this run
      const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
      for (size_t i = 0; i < 2 * groups; ++i) {
        shifted[i] = offsets[i] == PCRE2_UNSET ? Match::npos : offsets[i] + runStart;
      }
      each(context, Match(subject, shifted.data(), static_cast<int>(groups)));
      from = offsets[1] > offsets[0] ? offsets[1] : offsets[1] + 1;
      // An empty match just before a pair steps over the whole pair, never into it.
      if (from < run.size() && from > 0 && IsLow(run[from]) && IsHigh(run[from - 1])) ++from;
    }
    if (runStart + runLength >= subject.size()) return;
    runStart += runLength + 1;  // past the lone surrogate
  }
}

}  // namespace quillon
