#pragma once
/// The component that animates a model's hierarchy from its controller.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// The kinds of a controller parameter, numbered as the engine's controller files number them.
enum class AnimatorParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

/// One parameter of an animator's controller; `nameHash` is Animator::StringToHash(name).
struct AnimatorParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
};

/// Holds the bindings from its animated properties to the objects below it; Rebind looks them up again
/// after the hierarchy or its meshes changed. A controller brings the parameter list; triggers stay set
/// until reset. Main thread.
class Animator final : public Extends<Animator, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The stable hash of a parameter or state name.
  static int32_t StringToHash(std::string_view name);

  /// Looks the bindings up again.
  void Rebind() { ++rebinds_; }
  /// How often the bindings were looked up again.
  uint32_t RebindCount() const noexcept { return rebinds_; }

  /// Whether a controller is assigned; without one, parameter calls do nothing.
  bool HasController() const noexcept { return hasController_; }
  /// Assigns a controller with these parameters (names are hashed here), or removes it when `present` is
  /// false. Set triggers are cleared either way.
  void SetController(bool present, std::vector<std::string> triggerNames = {});
  void SetParameters(std::vector<AnimatorParameter> parameters);
  const std::vector<AnimatorParameter>& Parameters() const noexcept { return parameters_; }

  /// Sets the trigger; names or hashes that are not trigger parameters of the controller are ignored.
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t hash);
  /// Clears the trigger; a parameter of another kind, or an unknown hash, is left alone.
  void ResetTrigger(int32_t hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  /// Whether the trigger is set now, and how often any trigger was set.
  bool IsTriggerSet(int32_t hash) const;
  bool IsTriggerSet(std::string_view name) const { return IsTriggerSet(StringToHash(name)); }
  uint32_t TriggerCount() const noexcept { return triggersSet_; }

 private:
  const AnimatorParameter* FindTrigger(int32_t hash) const;

  uint32_t rebinds_ = 0;
  bool hasController_ = false;
  std::vector<AnimatorParameter> parameters_;
  std::vector<int32_t> setTriggers_;
  uint32_t triggersSet_ = 0;
};

}  // namespace quillon::engine
