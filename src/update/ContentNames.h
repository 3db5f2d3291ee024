#pragma once
/// The rule for names that the content server hands us (version texts, list paths, manifest entries):
/// they become paths below the staging and cache folders, so only plain relative names pass.

#include <string_view>

namespace quillon::ContentNames {

/// True for a relative name without "..", control characters, empty segments, a drive or a leading
/// slash (either kind), that does not name the staging folder's marker.
bool IsSafe(std::string_view name);

}  // namespace quillon::ContentNames
