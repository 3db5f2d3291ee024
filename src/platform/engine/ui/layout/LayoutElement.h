#pragma once
/// Sizes set by hand for the layout, over those the object's graphics report.

#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine {

/// Each size is -1 (unset) unless given; priority 1 beats the graphics' 0. Main thread only.
class LayoutElement final : public Extends<LayoutElement, UIBehaviour>,
                            public ILayoutElement,
                            public ILayoutIgnorer {
 public:
  static const TypeInfo& StaticType();

  bool ignoreLayout() const override { return ignore; }
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return minWidthValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }

  /// Queues a rebuild after the values were changed.
  void SetDirty();

  bool ignore = false;
  float minWidthValue = -1;
  float minHeightValue = -1;
  float preferredWidthValue = -1;
  float preferredHeightValue = -1;
  float flexibleWidthValue = -1;
  float flexibleHeightValue = -1;
  int32_t priority = 1;

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
};

}  // namespace quillon::engine
