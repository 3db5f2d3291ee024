#include "data/json/JsonKey.h"

#include <cstring>

#include "base/Text.h"

namespace quillon {

JsonKey::JsonKey(std::string_view text) : kind_(Kind::String) {
  bits_.text = new SharedText;
  bits_.text->text = text;
}

double JsonKey::NumberValue() const {
  return Visit([](const auto& value) -> double {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      return 0;
    } else {
      return static_cast<double>(value);
    }
  });
}

std::string JsonKey::ToString() const {
  return Visit([](const auto& value) -> std::string {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else {
      return ToText(value);
    }
  });
}

bool JsonKey::NumberEquals(const JsonKey& other) const noexcept {
  // Numbers compare by value, so that 0.0 and -0.0 stay one key as they always were.
  return Visit([&other](const auto& value) {
    using T = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<T, std::string>) {
      return false;
    } else {
      return value == *other.As<T>();
    }
  });
}

size_t JsonKey::Hash() const noexcept {
  const size_t kindHash = static_cast<size_t>(kind_) * 0x9E3779B97F4A7C15ull;
  return kindHash ^
         Visit([](const auto& value) { return std::hash<std::decay_t<decltype(value)>>()(value); });
}

}  // namespace quillon
