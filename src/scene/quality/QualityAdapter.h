#pragma once
/// Shows or hides an object, or switches some of its components, as the game's quality level changes.

#include <cstdint>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Follows the root runtime object's quality from its start until it is destroyed; deactivating the
/// object does not stop it, so a hidden object is shown again by a later change. Main thread.
class QualityAdapter final : public Extends<QualityAdapter, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The level from which the object is wanted.
  int32_t qualityThreshold = 2;
  /// Inverts the rule: wanted below the threshold instead.
  bool visible = false;
  /// When not empty, these are switched and the object is left alone.
  std::vector<Ref<engine::Behaviour>> components;

  void OnQualityChanged(int32_t quality);

  void Start() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  void Unsubscribe();
  bool subscribed_ = false;
};

}  // namespace quillon
