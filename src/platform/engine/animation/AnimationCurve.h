#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "base/TypeInfo.h"

namespace quillon::engine {

/// Which tangents of a key carry weights.
enum class WeightedMode : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

/// How a curve goes on before its first key and after its last, with the codes that files use.
enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// One key of a curve: seconds, value, the slopes either side and their weights.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  WeightedMode weightedMode = WeightedMode::None;
  float inWeight = 0;
  float outWeight = 0;

  bool operator==(const Keyframe&) const = default;
};

/// Keys in time order plus the wrap modes at either end; shared by the clips and components that use it.
/// Main thread.
class AnimationCurve : public Extends<AnimationCurve, Object> {
 public:
  static const TypeInfo& StaticType();

  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) : keys(std::move(keys)) {}

  /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), its tangents the slope.
  static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

  /// The value at `time`: cubic Hermite between the keys around it (weights are not applied), the end
  /// keys' values outside them; 0 without keys.
  float Evaluate(float time) const;

  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::Default;
  WrapMode postWrapMode = WrapMode::Default;
};

const TypeInfo& DescribeType(TypeTag<WeightedMode>);
const TypeInfo& DescribeType(TypeTag<WrapMode>);

}  // namespace quillon::engine
