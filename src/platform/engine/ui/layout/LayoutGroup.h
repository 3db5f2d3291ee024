#pragma once
/// The base of the components that place their children.

#include <vector>

#include "platform/engine/ui/RectOffset.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine {

/// Lays out its active children that take part, inside its rectangle less the padding, and reports the
/// sizes its children need as its own layout sizes. Children are placed from the left and top edges.
/// Changing a setting, enabling, disabling or resizing queues a rebuild. Main thread only.
class LayoutGroup : public Extends<LayoutGroup, UIBehaviour>, public ILayoutElement, public ILayoutGroup {
 public:
  static const TypeInfo& StaticType();

  LayoutGroup();

  /// Whole pixels of space kept free inside each edge.
  Ref<RectOffset> padding() const { return padding_; }
  void setPadding(Ref<RectOffset> padding);
  /// Where the children sit when they need less room than there is.
  TextAnchor childAlignment() const { return childAlignment_; }
  void setChildAlignment(TextAnchor alignment);

  /// The children placed by the last calculation.
  const std::vector<Ref<RectTransform>>& rectChildren() const { return rectChildren_; }

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  int layoutPriority() const override { return 0; }

  /// Queues the rebuild of the layout this group belongs to.
  void SetDirty();

  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  void OnRectTransformDimensionsChange() override { SetDirty(); }

 protected:
  Ref<RectTransform> OwnRect() const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// The offset from the leading edge (left, or top) at which content of `requiredSpaceWithoutPadding`
  /// starts, by the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// The fraction of free space before the content along an axis (0 leading edge, 1 trailing edge).
  float GetAlignmentOnAxis(int axis) const;
  /// Places a child `pos` pixels in from the left (axis 0) or top (axis 1) edge, with a size or keeping
  /// its own.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  float TotalMin(int axis) const { return totalMin_[axis]; }
  float TotalPreferred(int axis) const { return totalPreferred_[axis]; }
  float TotalFlexible(int axis) const { return totalFlexible_[axis]; }
  void OnDestroyed() override;

  /// Changes a setting and queues a rebuild when it really changed.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  Ref<RectOffset> padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;

 private:
  std::vector<Ref<RectTransform>> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace quillon::engine
