/*
 * Formats an integer rectangle as text and describes its four bounds to the type system, under the
 * same names the struct uses.
 */
#include "core/tools/RectInt.h"

#include "base/Text.h"

namespace quillon {

std::string RectInt::ToString() const { return Format("[{0}, {1}, {2}, {3}]", xMin, zMin, xMax, zMax); }

const TypeInfo& DescribeType(TypeTag<RectInt>) {
  // Built once, on the first call; later calls return the same object.
  static const TypeInfo type = StructBuilder<RectInt>("Quillon.RectInt")
                                   .Field("xMin", &RectInt::xMin)
                                   .Field("zMin", &RectInt::zMin)
                                   .Field("xMax", &RectInt::xMax)
                                   .Field("zMax", &RectInt::zMax)
                                   .Build();
  return type;
}

}  // namespace quillon
