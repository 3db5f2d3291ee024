/*
 * Decides whether a name may be used as a relative path, first by its characters and then segment
 * by segment.
 */
#include "update/ContentNames.h"

namespace quillon::ContentNames {

namespace {

constexpr std::string_view kMarker = "waiting-patch.txt";

bool IsSafeSegment(std::string_view segment) {
  return !segment.empty() && segment != "." && segment != ".." && segment != kMarker;
}

}  // namespace

bool IsSafe(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == ':') return false;
  size_t start = 0;
  // Runs one step past the end to check the last segment too; "a/" leaves an empty one and is
  // refused.
  for (size_t at = 0; at <= name.size(); ++at) {
    if (at == name.size() || name[at] == '/' || name[at] == '\\') {
      if (!IsSafeSegment(name.substr(start, at - start))) return false;
      start = at + 1;
    }
  }
  return true;
}

}  // namespace quillon::ContentNames
