#include <cstdio>

#include "base/Error.h"
#include "platform/tween/Tween.h"

namespace quillon::tween {

void ReportTweenFailure(const std::exception& error) {
  std::fprintf(stderr, "%s\n", DescribeException(error).c_str());
}

}  // namespace quillon::tween
