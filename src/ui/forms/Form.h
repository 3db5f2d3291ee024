#pragma once

#include <optional>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "ui/forms/UIBindMgr.h"

namespace quillon {

/// The base of hand-built views: when the view starts, its declared fields are filled from its
/// descendants by name (see UIBindMgr). Subclasses that override Start or OnDestroy call the base.
/// Main thread.
class Form : public Extends<Form, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The name index of the view's descendants: built at the first bind, dropped when destroyed.
  std::optional<UIBindMgr::TransformMap> transformDict;

  /// Binds the declared fields; a later call reuses the index of the first, so it sees no new children.
  void BindUI();

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace quillon
