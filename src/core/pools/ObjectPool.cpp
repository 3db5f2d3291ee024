#include "core/pools/ObjectPool.h"

#include "platform/engine/log/Debug.h"

namespace quillon::detail {

void ReportDoubleRelease() {
  engine::Debug::LogError("Internal error. Trying to destroy object that is already released to pool.");
}

}  // namespace quillon::detail
