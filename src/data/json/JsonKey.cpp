#include "data/json/JsonKey.h"

#include "base/Text.h"

namespace quillon {

double JsonKey::NumberValue() const {
  return std::visit(
      [](const auto& value) -> double {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
          return 0;
        } else {
          return static_cast<double>(value);
        }
      },
      value_);
}

std::string JsonKey::ToString() const {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else {
          return ToText(value);
        }
      },
      value_);
}

}  // namespace quillon
