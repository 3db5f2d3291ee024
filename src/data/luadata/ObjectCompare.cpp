/*
 * Orders keys in two ways that share DefaultCompare. Compare looks up a function by the ordered
 * pair of kinds, then by the swapped pair, and otherwise answers 0. SortsBefore, which
 * LuaDataDumper sorts with, goes by group and value and does not consult the registry, so
 * registering a function leaves the dumped order alone. The registry is one static map, filled on
 * first use and changed without a lock.
 */
#include "data/luadata/ObjectCompare.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "data/Collation.h"

namespace quillon {

namespace {

using Kind = JsonKey::Kind;

// Long double holds every 64-bit integer and every double exactly, so mixed kinds compare by value.
long double ExactValue(const JsonKey& key) {
  return key.Visit([](const auto& value) -> long double {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      // SortsBefore does not come here with strings: two of them go to CollateText, and a string
      // and a number differ in rank.
      return 0;
    } else {
      return static_cast<long double>(value);
    }
  });
}

int CompareNumbers(const JsonKey& a, const JsonKey& b) {
  const long double x = ExactValue(a);
  const long double y = ExactValue(b);
  // Every < or > with NaN is false, so without this line NaN would equal all numbers and the sort
  // order would be inconsistent.
  if (std::isnan(x) || std::isnan(y)) return std::isnan(x) ? (std::isnan(y) ? 0 : -1) : 1;
  return x < y ? -1 : (x > y ? 1 : 0);
}

int DefaultCompare(const JsonKey& a, const JsonKey& b) {
  if (a.IsString() && b.IsString()) return CollateText(*a.AsString(), *b.AsString());
  if (a.GetKind() == Kind::Boolean && b.GetKind() == Kind::Boolean) {
    return static_cast<int>(*a.As<bool>()) - static_cast<int>(*b.As<bool>());
  }
  return CompareNumbers(a, b);
}

std::map<std::pair<Kind, Kind>, ObjectCompare::Comparison>& Registry() {
  static std::map<std::pair<Kind, Kind>, ObjectCompare::Comparison> registry = [] {
    std::map<std::pair<Kind, Kind>, ObjectCompare::Comparison> pairs;
    // Many mixed pairs stand in one direction only, as Compare also tries the swapped pair: Int32
    // lists UInt32, but UInt32 does not list Int32.
    const std::pair<Kind, std::vector<Kind>> rows[] = {
        {Kind::Boolean, {Kind::Boolean}},
        {Kind::String, {Kind::String}},
        {Kind::Int16, {Kind::UInt8, Kind::Int8, Kind::Int16, Kind::UInt16}},
        {Kind::UInt16, {Kind::UInt8, Kind::Int8, Kind::UInt16}},
        {Kind::Int32, {Kind::UInt8, Kind::Int8, Kind::Int16, Kind::UInt16, Kind::Int32, Kind::UInt32}},
        {Kind::UInt32, {Kind::UInt8, Kind::Int8, Kind::Int16, Kind::UInt16, Kind::UInt32}},
        {Kind::Int64,
         {Kind::UInt8, Kind::Int8, Kind::Int16, Kind::UInt16, Kind::Int32, Kind::UInt32, Kind::Int64,
          Kind::UInt64}},
        {Kind::UInt64,
         {Kind::UInt8, Kind::Int8, Kind::Int16, Kind::UInt16, Kind::Int32, Kind::UInt32, Kind::UInt64}},
        {Kind::Float, {Kind::Float}},
        {Kind::Double, {Kind::Float, Kind::Double}},
    };
    for (const auto& [first, seconds] : rows) {
      for (Kind second : seconds) pairs[{first, second}] = DefaultCompare;
    }
    return pairs;
  }();
  return registry;
}

// Ranks keep the groups apart, so the keys "a", 10, true and 2 sort as true, 2, 10, "a".
int KindRank(const JsonKey& key) {
  if (key.GetKind() == Kind::Boolean) return 0;
  return key.IsString() ? 2 : 1;
}

}  // namespace

void ObjectCompare::Register(Kind a, Kind b, Comparison compare) { Registry()[{a, b}] = std::move(compare); }

void ObjectCompare::RegisterDefault(Kind a, Kind b) { Register(a, b, DefaultCompare); }

ObjectCompare::Comparison ObjectCompare::GetCompare(Kind a, Kind b) {
  const auto found = Registry().find({a, b});
  return found == Registry().end() ? nullptr : found->second;
}

int ObjectCompare::Compare(const JsonKey* a, const JsonKey* b) {
  // Covers two null pointers as well, so at most one is null below.
  if (a == b) return 0;
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  if (const Comparison compare = GetCompare(a->GetKind(), b->GetKind())) return compare(*a, *b);
  // The arguments are swapped, so the sign has to be turned back. For UInt32 5 against Int32 -1,
  // the function sees -1 and 5, returns -1, and the result is 1.
  if (const Comparison reversed = GetCompare(b->GetKind(), a->GetKind())) return -reversed(*b, *a);
  return 0;
}

bool ObjectCompare::SortsBefore(const JsonKey& a, const JsonKey& b) {
  const int rankA = KindRank(a);
  const int rankB = KindRank(b);
  if (rankA != rankB) return rankA < rankB;
  // Within the numbers, integer and floating kinds mix by value, so 2.5 falls between 2 and 3.
  return DefaultCompare(a, b) < 0;
}

}  // namespace quillon
