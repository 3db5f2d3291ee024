/*
 * Builds the interface's type description once, at first use.
 */
#include "runtime/sdk/ISDK.h"

namespace quillon {

const TypeInfo& ISDK::StaticType() {
  static const TypeInfo type = ClassBuilder<ISDK, Object>("Quillon.ISDK").Build();
  return type;
}

}  // namespace quillon
