#pragma once
/// The base of the immediate-mode overlays: registered with the GUI manager while enabled.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Subclasses draw in OnCustomGUI, which the manager calls during its GUI pass while it is visible. An
/// overlay disabled and enabled again registers once more. Main thread only.
class IMUIBase : public Extends<IMUIBase, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  void OnEnable() override;
  void OnDisable() override;
  /// The overlay's drawing.
  virtual void OnCustomGUI() = 0;
};

}  // namespace quillon
