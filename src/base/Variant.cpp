#include "base/Variant.h"

namespace quillon {

int64_t Variant::AsInteger() const {
  if (auto* integer = std::get_if<int64_t>(&value_)) return *integer;
  return SaturatingCast<int64_t>(AsNumber());
}

double Variant::AsNumber() const {
  if (auto* integer = std::get_if<int64_t>(&value_)) return static_cast<double>(*integer);
  return Expect<double>("a number");
}

Ref<Object> Variant::AsObject() const {
  if (IsNull()) return nullptr;
  return Expect<Ref<Object>>("an object");
}

}  // namespace quillon
