#pragma once
/// Reads an object's layout sizes from its layout elements.

#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::LayoutUtility {

/// Along axis 0 (horizontal) or 1 (vertical): the size the highest-priority enabled element on the
/// object sets, 0 when none sets one. The preferred size is never below the minimum.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
/// Whether the object takes part in its parent's layout: active, and no enabled ignorer says otherwise.
bool TakesPart(const RectTransform& rect);

}  // namespace quillon::engine::LayoutUtility
