#pragma once
/// Shows a character's tools only while the animator says they are in use.

#include <string>
#include <vector>

#include "platform/engine/animation/Animator.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// Each frame, every attachment's object is active exactly when one of its bool parameters is true.
/// Main thread.
class WeaponSwitch final : public Extends<WeaponSwitch, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// An object to show and the bool parameters that show it.
  struct AttachmentInfo {
    Ref<engine::Transform> transform;
    /// Parameter names separated by ",", taken as they stand (no trimming).
    std::string parameters;
    /// One name hash per name; 0 for a name the animator lacks. Empty until computed.
    std::vector<int32_t> parameterHashes;
  };

  std::vector<AttachmentInfo> attachments;
  /// The animator read; at start, the one on this object when not set.
  Ref<engine::Animator> animator;
  /// Shown while "IsCutTree" is true.
  Ref<engine::GameObject> axe;
  /// Shown while "IsRepair" is true.
  Ref<engine::GameObject> hammerRoot;

  void AddAttachment(const Ref<engine::Transform>& transform, const std::string& parameters);
  /// Removes the first attachment of that object.
  void RemoveAttachment(const Ref<engine::Transform>& transform);
  /// Computes missing hashes and zeroes those the animator has no parameter for; nothing without one.
  void ValidateAnimationParameters();
  /// True when a non-zero hash's bool parameter is true.
  bool IsAnyParametersSet(const std::vector<int32_t>& hashes) const;

  void Start() override;
  void Update() override;

 private:
  static std::vector<int32_t> HashesOf(const std::string& parameters);
};

}  // namespace quillon
