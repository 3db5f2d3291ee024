#include "platform/engine/animation/AnimationCurve.h"

namespace quillon::engine {

const TypeInfo& AnimationCurve::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationCurve, Object>("Engine.AnimationCurve").Build();
  return type;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  size_t next = 1;
  while (keys[next].time < time) ++next;
  const Keyframe& a = keys[next - 1];
  const Keyframe& b = keys[next];
  float span = b.time - a.time;
  if (span <= 0) return b.value;
  float t = (time - a.time) / span, t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * a.value + (t3 - 2 * t2 + t) * span * a.outTangent +
         (-2 * t3 + 3 * t2) * b.value + (t3 - t2) * span * b.inTangent;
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
