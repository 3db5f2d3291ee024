#pragma once
/// The rectangle of a UI object: where it sits in its parent's rectangle and how big it is.

#include <array>
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Component.h"

namespace quillon::engine {

class Transform;

/// Companion of an object's Transform, in the parent's rectangle space (pixels of an overlay canvas, y
/// up). Anchors are fractions of the parent rectangle; the pivot is a fraction of this one. The anchored
/// position is the pivot's offset from the anchor reference point (the anchors blended by the pivot), and
/// the transform's local x and y always equal that point plus the anchored position: writing either
/// keeps the other in step. A change of size moves and resizes the children that hang on their anchors,
/// and tells every UI component whose rectangle changed. Main thread only.
class RectTransform final : public Extends<RectTransform, Component> {
 public:
  static const TypeInfo& StaticType();

  /// The axes of SetSizeWithCurrentAnchors and SetInsetAndSizeFromParentEdge.
  enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
  enum class Edge : int32_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  /// The object's rectangle transform, added when it has none.
  static Ref<RectTransform> Of(const Ref<GameObject>& object);
  /// The rectangle transform of a component's object, or null.
  static Ref<RectTransform> Find(const Component& component);

  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  Vector2 AnchoredPosition() const;
  Vector3 AnchoredPosition3D() const;
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  void SetAnchoredPosition3D(Vector3 value);
  /// The lower-left and upper-right corners relative to the anchors.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  /// This rectangle in its own local space: the pivot is the origin.
  Rect GetRect() const;
  /// The four corners in world space: bottom left, top left, top right, bottom right.
  std::array<Vector3, 4> GetWorldCorners() const;
  std::array<Vector3, 4> GetLocalCorners() const;

  /// Makes the size along one axis `size` while keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors one axis to a parent edge, `inset` pixels in, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// The parent's rectangle transform, or null at the top of a UI tree.
  Ref<RectTransform> ParentRect() const;

 private:
  /// Runs a change of this rectangle's shape: the descendants keep their anchored positions, and every
  /// rectangle whose size changed is announced once the change is complete.
  template <class Change>
  void Reshape(Change&& change);
  /// The anchor reference point in the parent's local space.
  Vector2 AnchorReference() const;
  Rect ParentRectOrEmpty() const;
  /// Re-reads the anchored position when the transform was moved directly.
  void Sync() const;
  /// Writes the local position from the anchored position.
  void Apply();
  void Announce() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  mutable Vector2 anchored_;
  mutable Vector2 written_;      // the local x and y last written or read
  mutable bool synced_ = false;  // false until the first read: a loaded anchored position wins
};

const TypeInfo& DescribeType(TypeTag<RectTransform::Axis>);
const TypeInfo& DescribeType(TypeTag<RectTransform::Edge>);

}  // namespace quillon::engine
