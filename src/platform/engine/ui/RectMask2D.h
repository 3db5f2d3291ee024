#pragma once
/// Clips the graphics below an object to its rectangle.

#include <optional>

#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

class Graphic;

/// Graphics below an enabled mask draw only inside its rectangle, and pointers hit them only there. Masks
/// nest by intersection. Main thread only.
class RectMask2D final : public Extends<RectMask2D, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The screen rectangle (world space of an overlay canvas) that limits a graphic, or none.
  static std::optional<Rect> ClipRectFor(const Graphic& graphic);

  void OnEnable() override { MarkBelow(); }
  void OnDisable() override { MarkBelow(); }

 private:
  void MarkBelow();
};

}  // namespace quillon::engine
