#include "ui/richtext/TextPattern.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <memory>

#include "base/Error.h"
#include "base/Unicode.h"

namespace quillon {

namespace {
pcre2_code* Code(void* code) { return static_cast<pcre2_code*>(code); }
PCRE2_SPTR Units(std::u16string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.data()); }
}  // namespace

TextPattern::TextPattern(std::u16string_view pattern) {
  int error = 0;
  PCRE2_SIZE at = 0;
  // Text from outside may hold lone surrogates: they simply never match instead of failing the search.
  code_ = pcre2_compile(Units(pattern), pattern.size(),
                        PCRE2_UTF | PCRE2_UCP | PCRE2_DOTALL | PCRE2_MATCH_INVALID_UTF, &error, &at, nullptr);
  if (code_ == nullptr) {
    PCRE2_UCHAR message[256];
    int length = pcre2_get_error_message(error, message, 256);
    std::u16string text(reinterpret_cast<const char16_t*>(message), length > 0 ? length : 0);
    throw ArgumentError("Bad pattern: " + ToUtf8(text));
  }
}

TextPattern::~TextPattern() { pcre2_code_free(Code(code_)); }

void TextPattern::Scan(std::u16string_view subject, void (*each)(void*, const Match&), void* context) const {
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(Code(code_), nullptr), &pcre2_match_data_free);
  size_t from = 0;
  while (from <= subject.size()) {
    int found = pcre2_match(Code(code_), Units(subject), subject.size(), from, 0, data.get(), nullptr);
    if (found <= 0) return;  // no match, or a resource limit: nothing further is found
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    each(context, Match(subject, offsets, static_cast<int>(pcre2_get_ovector_count(data.get()))));
    from = offsets[1] > offsets[0] ? offsets[1] : offsets[1] + 1;
  }
}

}  // namespace quillon
