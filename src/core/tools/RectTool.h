#pragma once
/// Grows a float rectangle around points of the x/z plane: its x axis is world x, its y axis world z.

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::RectTool {

/// Makes the rectangle empty, so that the first point added becomes both of its bounds.
void SetEmpty(engine::Rect& rc);
/// True after SetEmpty until a point is added, and whenever a maximum lies below its minimum.
bool IsEmpty(const engine::Rect& rc);
/// Grows the rectangle to include (position.x, position.z).
void AddPoint(engine::Rect& rc, engine::Vector3 position);
void AddPoint(engine::Rect& rc, float x, float z);

}  // namespace quillon::RectTool
