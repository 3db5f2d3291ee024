#pragma once
/// Change-detecting setters for widget properties: they store, and report, only a real change.

#include "platform/engine/math/Color.h"

namespace quillon::SetPropertyUtility {

/// Stores `value` and returns true when it differs from `current` by the type's equality.
template <class T>
bool SetStruct(T& current, const T& value) {
  if (current == value) return false;
  current = value;
  return true;
}

/// The colour form: a change of any component counts.
inline bool SetColor(engine::Color& current, engine::Color value) {
  if (current.r == value.r && current.g == value.g && current.b == value.b && current.a == value.a)
    return false;
  current = value;
  return true;
}

}  // namespace quillon::SetPropertyUtility
