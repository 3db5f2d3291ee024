#pragma once
/// A rotating list of URL templates: {0} channel, {1} platform folder, {2} file name.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon {

/// Keeps its position between stages and runs, so later downloads use the URL that last answered. The
/// version stage and the patch stages share one holder when the server names no separate version URL.
/// Main thread, except Get, which the patch collection also calls from a pool thread.
class UrlHolder final : public Extends<UrlHolder, Object> {
 public:
  static const TypeInfo& StaticType();

  /// With `randStart` the first template tried is drawn from all but the last one.
  UrlHolder(std::vector<std::string> urls, bool randStart);

  std::string Get() const;
  std::string Get(const std::string& channel, const std::string& platform, const std::string& file) const;
  /// Moves to the next template; false once every one has been tried since the last Reset.
  bool Next();
  /// The current template becomes the start of the next round.
  void Reset() { startIndex = index; }

  std::vector<std::string> urls;
  int32_t startIndex = 0;
  int32_t index = 0;
};

}  // namespace quillon
