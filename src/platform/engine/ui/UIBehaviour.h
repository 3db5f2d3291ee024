#pragma once
/// The base of the UI's components: a behaviour that hears when its rectangle changes size.

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Main thread only.
class UIBehaviour : public Extends<UIBehaviour, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Called on every UI component of an object, enabled or not, right after its rectangle changed size.
  virtual void OnRectTransformDimensionsChange() {}
  /// Called when the object's rectangle changed parent.
  virtual void OnTransformParentChanged() {}
  /// Whether the component is alive, attached and enabled on an active object.
  bool IsActive() const { return IsAlive() && IsActiveAndEnabled(); }
};

}  // namespace quillon::engine
