#pragma once
/// The tween component that animates its own object's transform from settings saved in a scene.

#include <cstdint>

#include "platform/engine/math/Vector3.h"
#include "platform/tween/TweenComponent.h"

namespace quillon::tween {

/// What a TweenAnimation moves; a fixed 32-bit enum.
enum class AnimationType : int32_t {
  None = 0,
  Move,         ///< world position to `endValueV3`
  LocalMove,    ///< local position to `endValueV3`
  Rotate,       ///< world rotation to the Euler angles `endValueV3`
  LocalRotate,  ///< local rotation to the Euler angles `endValueV3`
  Scale,        ///< local scale to `endValueV3`
  Value,        ///< a plain number from `startValueFloat` to `endValueFloat`, for its update listeners
};

const TypeInfo& DescribeType(TypeTag<AnimationType>);

/// A tween of the object's own transform, or of a number that only listeners see.
class TweenAnimation final : public Extends<TweenAnimation, TweenComponent> {
 public:
  static const TypeInfo& StaticType();

  /// The number of a Value animation as it stands now.
  float CurrentValue() const { return currentValue_; }

  AnimationType animationType = AnimationType::Move;
  engine::Vector3 endValueV3;
  float startValueFloat = 0;
  float endValueFloat = 1;

 protected:
  Ref<Tween> MakeTween() override;

 private:
  float ReadValue() { return currentValue_; }
  void WriteValue(float value) { currentValue_ = value; }

  float currentValue_ = 0;
};

}  // namespace quillon::tween
