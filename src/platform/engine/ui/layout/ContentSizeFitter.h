#pragma once
/// Sizes a rectangle to what its own layout elements ask for.

#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine {

/// Per axis: leave the size alone, or set it to the minimum or preferred size of the object's layout
/// elements, keeping the anchors. Main thread only.
class ContentSizeFitter final : public Extends<ContentSizeFitter, UIBehaviour>, public ILayoutSelfController {
 public:
  static const TypeInfo& StaticType();

  enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit() const { return horizontalFit_; }
  FitMode verticalFit() const { return verticalFit_; }
  void setHorizontalFit(FitMode mode);
  void setVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 private:
  void Fit(int axis);

  FitMode Mode(int axis) const { return axis == 0 ? horizontalFit_ : verticalFit_; }

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

const TypeInfo& DescribeType(TypeTag<ContentSizeFitter::FitMode>);

}  // namespace quillon::engine
