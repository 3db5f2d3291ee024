/*
 * Describes the two streaming enums to the type system by pairing each enumerator with a name, in
 * descriptions built on the first call and shared by later ones.
 */
#include "scene/streaming/SceneLODTypes.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<SceneLODLevel>) {
  // The list isn't derived from the enum, so a level added to the header needs its own Value line
  // here.
  static const TypeInfo type = EnumBuilder<SceneLODLevel>("Quillon.SceneLODLevel")
                                   .Value("NoLOD", SceneLODLevel::NoLOD)
                                   .Value("Low", SceneLODLevel::Low)
                                   .Value("Middle", SceneLODLevel::Middle)
                                   .Value("High", SceneLODLevel::High)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<SceneLODExpressType>) {
  // Function-local static, so the returned reference stays valid after the call.
  static const TypeInfo type = EnumBuilder<SceneLODExpressType>("Quillon.SceneLODExpressType")
                                   .Value("HideRender", SceneLODExpressType::HideRender)
                                   .Value("HideNode", SceneLODExpressType::HideNode)
                                   .Value("Dissolve", SceneLODExpressType::Dissolve)
                                   .Value("Grow", SceneLODExpressType::Grow)
                                   .Value("None", SceneLODExpressType::None)
                                   .Build();
  return type;
}

}  // namespace quillon
