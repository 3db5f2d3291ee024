/*
 * Writes a ray as text and describes its two fields to the type system, with a description that is
 * built once and then shared.
 */
#include "platform/engine/math/Ray.h"

namespace quillon::engine {

std::string Ray::ToString() const {
  return "Origin: " + origin.ToString() + ", Dir: " + direction.ToString();
}

const TypeInfo& DescribeType(TypeTag<Ray>) {
  static const TypeInfo type = StructBuilder<Ray>("Engine.Ray")
                                   .Field("origin", &Ray::origin)
                                   .Field("direction", &Ray::direction)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
