#include "platform/engine/animation/AnimationCurve.h"

namespace quillon::engine {

const TypeInfo& AnimationCurve::StaticType() {
  static const TypeInfo type = ClassBuilder<AnimationCurve, Object>("Engine.AnimationCurve").Build();
  return type;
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
