/*
 * Evaluates keyframe curves and describes the curve type and its two enums to the type system.
 * Evaluation relies on the keys being in time order, because it compares against the two end keys
 * first and then scans forward for the pair around the time.
 */
#include "platform/engine/animation/AnimationCurve.h"

namespace quillon::engine {

const TypeInfo& AnimationCurve::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationCurve, Object>("Engine.AnimationCurve").Build();
  return type;
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so the slope is 0 there and the two keys form a step.
  float slope = timeEnd == timeStart ? 0.0f : (valueEnd - valueStart) / (timeEnd - timeStart);
  return MakeRef<AnimationCurve>(
      std::vector<Keyframe>{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t next = 1;
  while (next < keys.size() && keys[next].time < time) ++next;
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float t = (time - a.time) / span;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  // Tangents are slopes per second while t runs from 0 to 1, hence the factor span. For Linear(0,
  // 0, 2, 10) at 0.5 the slope is 5 and t is 0.25, which gives 1.40625 + 1.5625 - 0.46875 = 2.5,
  // on the straight line.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

const TypeInfo& DescribeType(TypeTag<WeightedMode>) {
  static const TypeInfo type = EnumBuilder<WeightedMode>("Engine.WeightedMode")
                                   .Value("None", WeightedMode::None)
                                   .Value("In", WeightedMode::In)
                                   .Value("Out", WeightedMode::Out)
                                   .Value("Both", WeightedMode::Both)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<WrapMode>) {
  // Clamp has the same code as Once, so the value 1 is listed under the one name Once.
  static const TypeInfo type = EnumBuilder<WrapMode>("Engine.WrapMode")
                                   .Value("Default", WrapMode::Default)
                                   .Value("Once", WrapMode::Once)
                                   .Value("Loop", WrapMode::Loop)
                                   .Value("PingPong", WrapMode::PingPong)
                                   .Value("ClampForever", WrapMode::ClampForever)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
