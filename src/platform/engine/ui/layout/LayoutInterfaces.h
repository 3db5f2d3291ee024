#pragma once
/// What layout asks of components: sizes to read, and rectangles to place.

namespace quillon::engine {

/// A component that states how big its rectangle wants to be. A size of -1 is unset and lets a component
/// of lower priority decide. The layout calls the two calculations before reading sizes along that axis,
/// children before parents.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() = 0;
  virtual void CalculateLayoutInputVertical() = 0;
  virtual float minWidth() const = 0;
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const = 0;
  virtual float minHeight() const = 0;
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const = 0;
  /// Among the elements of one object, the highest priority that sets a size gives it.
  virtual int layoutPriority() const = 0;
};

/// A component that places rectangles: its children (a group) or its own (a self controller). The
/// layout calls it parents first, horizontal before vertical.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

/// Places its children.
class ILayoutGroup : public ILayoutController {};
/// Places its own rectangle; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

/// A component that takes its object out of its parent's layout.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace quillon::engine
