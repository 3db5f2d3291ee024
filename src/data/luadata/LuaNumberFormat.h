#pragma once
/// How the Lua-data writers print numbers with a fraction: a fixed number of decimals, optional ones
/// dropped when zero, in the invariant form Lua reads back.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

/// A number pattern. Whole numbers print as integers whatever the pattern. Copyable; any thread.
class LuaNumberFormat {
 public:
  /// Up to six decimals.
  LuaNumberFormat() = default;
  /// "0." and then up to 15 of "0" (a decimal always shown) and "#" (an optional one), zeros
  /// first. Throws ArgumentError for another form.
  explicit LuaNumberFormat(std::string_view pattern);

  /// The text of a finite number; a result of zero has no sign.
  std::string Format(double value) const;

 private:
  int32_t maxDecimals_ = 6;
  int32_t minDecimals_ = 0;
};

}  // namespace quillon
