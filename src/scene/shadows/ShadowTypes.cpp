/*
 * Gives the two shadow enums their names and values in the type system. The TypeTag argument
 * carries no data and only selects the overload; each description is built on the first call and
 * shared by later ones.
 */
#include "scene/shadows/ShadowTypes.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<ShadowRenderType>) {
  static const TypeInfo type = EnumBuilder<ShadowRenderType>("Quillon.ShadowRenderType")
                                   .Value("NoShadow", ShadowRenderType::NoShadow)
                                   .Value("ShadowMap", ShadowRenderType::ShadowMap)
                                   .Value("Projector", ShadowRenderType::Projector)
                                   .Value("ProjectorCommandBuff", ShadowRenderType::ProjectorCommandBuff)
                                   .Build();
  return type;
}

// The order of the values matters, because ShadowObj compares them as numbers. A caster at Always
// (0) is reached by every level listed here, while one at Never (6) casts only if the manager
// itself is set to Never.
const TypeInfo& DescribeType(TypeTag<ShadowRenderLevel>) {
  static const TypeInfo type = EnumBuilder<ShadowRenderLevel>("Quillon.ShadowRenderLevel")
                                   .Value("Always", ShadowRenderLevel::Always)
                                   .Value("VeryLow", ShadowRenderLevel::VeryLow)
                                   .Value("Low", ShadowRenderLevel::Low)
                                   .Value("Middle", ShadowRenderLevel::Middle)
                                   .Value("High", ShadowRenderLevel::High)
                                   .Value("VeryHigh", ShadowRenderLevel::VeryHigh)
                                   .Value("Never", ShadowRenderLevel::Never)
                                   .Build();
  return type;
}

}  // namespace quillon
