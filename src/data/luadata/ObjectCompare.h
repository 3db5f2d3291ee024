#pragma once
/// Ordering of key values whose kind is known only at run time, through comparisons registered by the
/// pair of the two kinds.

#include <functional>

#include "data/json/JsonKey.h"

namespace quillon {

/// The comparison registry, filled with the default pairs when first used. Registering while another
/// thread compares is not safe.
namespace ObjectCompare {

/// Negative when the first orders before the second, 0 when equal, positive after.
using Comparison = std::function<int(const JsonKey& a, const JsonKey& b)>;

/// Registers `compare` for the ordered pair of kinds, replacing an earlier one.
void Register(JsonKey::Kind a, JsonKey::Kind b, Comparison compare);
/// Registers the default comparison of the pair: numbers by mathematical value (NaN first, -0 equal to
/// 0), false before true, strings by CollateText.
void RegisterDefault(JsonKey::Kind a, JsonKey::Kind b);
/// The function registered for exactly the pair, or null.
Comparison GetCompare(JsonKey::Kind a, JsonKey::Kind b);
/// The order of two values, null (a null pointer) first. Uses the pair's function, else the reversed
/// pair's negated; values of kinds with neither compare as equal.
int Compare(const JsonKey* a, const JsonKey* b);

/// A strict weak order for sorting keys: booleans, then numbers, then strings, each by value. Unlike
/// Compare, kinds with no registered pair still order consistently.
bool SortsBefore(const JsonKey& a, const JsonKey& b);

}  // namespace ObjectCompare
}  // namespace quillon
