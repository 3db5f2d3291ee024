#pragma once
/// Finds the graphics of a canvas under a pointer.

#include <vector>

#include "platform/engine/input/EventData.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

/// Sits on a canvas. Lists every active graphic of the canvas (nested canvases included) that is a
/// pointer target, whose rectangle and mask contain the point and whose filters let it hit, front-most
/// first. Main thread only.
class GraphicRaycaster final : public Extends<GraphicRaycaster, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Graphics facing away from the camera are skipped when set.
  bool ignoreReversedGraphics = true;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  /// The enabled raycasters, in the order they were enabled.
  static const std::vector<Ref<GraphicRaycaster>>& All();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Kept between calls for their capacity, emptied after each, so that a held finger raycasting every
  // frame allocates nothing.
  std::vector<RaycastResult> own_;
  std::vector<Ref<Graphic>> graphics_;
  std::vector<Ref<Canvas>> sorting_;
};

}  // namespace quillon::engine
