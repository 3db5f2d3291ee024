#pragma once
/// The one text order for sorting names and keys: locale-free, so that every machine sorts alike.

#include <string_view>

namespace quillon {

/// Orders two UTF-8 texts: by their characters compared without case first (Latin, Greek and Cyrillic
/// letters fold), then, between texts equal so, lower case before upper case at the first difference,
/// then by code points. Negative, zero or positive.
int CollateText(std::string_view a, std::string_view b);

}  // namespace quillon
