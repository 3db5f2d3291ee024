#pragma once
/// The root of a UI tree: where its graphics are drawn and in which order.

#include "platform/engine/ui/UIBehaviour.h"

namespace quillon::engine {

class RectTransform;

/// How a canvas maps onto the screen.
enum class RenderMode : int32_t {
  ScreenSpaceOverlay = 0,  ///< world space equals screen pixels; drawn over everything
  ScreenSpaceCamera = 1,   ///< a screen-sized plane `planeDistance` in front of the world camera
  WorldSpace = 2,          ///< a plane in the world, seen through the event camera
};

/// A root canvas sizes its rectangle to the screen (overlay and camera modes) each frame; a nested one
/// draws with its parent unless it overrides sorting. Among root canvases, a lower sorting order draws
/// first; inside one, later siblings draw on top of earlier ones. Main thread only.
class Canvas final : public Extends<Canvas, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  RenderMode renderMode() const { return renderMode_; }
  void setRenderMode(RenderMode mode) { renderMode_ = mode; }
  /// The camera a camera-space canvas is placed before, and that world-space canvases are hit through: a
  /// component that implements ScreenCamera. Null for overlay canvases.
  Ref<Component> worldCamera;
  float planeDistance = 100;
  int32_t sortingOrder = 0;
  /// A nested canvas with this set sorts on its own, by its sorting order, like a root.
  bool overrideSorting = false;
  /// Rounds the positions of overlay graphics to whole pixels.
  bool pixelPerfect = false;
  /// Sprite pixels that make one canvas unit, for images.
  float referencePixelsPerUnit = 100;

  float scaleFactor() const { return scaleFactor_; }
  /// Screen pixels per canvas unit of a root screen-space canvas; values not above zero are refused.
  void setScaleFactor(float factor);

  bool isRootCanvas() const;
  /// The topmost canvas above this one, or this one.
  Ref<Canvas> rootCanvas() const;
  /// The canvas that sorts this one's graphics: itself when it is a root or overrides sorting.
  Ref<Canvas> SortingCanvas() const;
  /// The camera to hit and project through, or null for overlay drawing.
  Ref<Component> EventCamera() const;

  /// Sizes and places a root screen-space canvas over the screen; the canvas driver calls it each frame.
  void FitToScreen();

  /// The nearest enabled canvas on the object or above it, or null.
  static Ref<Canvas> Of(const Component& component);

  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scaleFactor_ = 1;
};

const TypeInfo& DescribeType(TypeTag<RenderMode>);

}  // namespace quillon::engine
