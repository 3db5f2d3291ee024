/*
 * Holds the parts of the four-component vector that need the error, text and type description
 * code: checked indexing, normalising, printing and the field list.
 */
#include "platform/engine/math/Vector4.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
    default:
      throw IndexError("Vector4 index out of range");
  }
}

// The writable form does the range check, so both throw the same IndexError.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::Normalized() const {
  float length = Magnitude();
  // Lengths up to 1e-5 give zero, since dividing by them would blow up rounding noise or divide by
  // zero.
  return length > 1e-5f ? *this / length : Zero();
}

std::string Vector4::ToString() const { return Format("({0:F1}, {1:F1}, {2:F1}, {3:F1})", x, y, z, w); }

const TypeInfo& DescribeType(TypeTag<Vector4>) {
  static const TypeInfo type = StructBuilder<Vector4>("Engine.Vector4")
                                   .Field("x", &Vector4::x)
                                   .Field("y", &Vector4::y)
                                   .Field("z", &Vector4::z)
                                   .Field("w", &Vector4::w)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
