#include "core/profiling/ProfilerTool.h"

namespace quillon {

const TypeInfo& ProfilerSampler::StaticType() {
  static const TypeInfo type = ClassBuilder<ProfilerSampler, Object>("Quillon.ProfilerSampler").Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<ProfilerType>) {
  static const TypeInfo type = EnumBuilder<ProfilerType>("Quillon.ProfilerTool.ProfilerType")
                                   .Value("None", ProfilerType::None)
                                   .Value("Engine", ProfilerType::Engine)
                                   .Value("UWA", ProfilerType::UWA)
                                   .Value("Miku", ProfilerType::Miku)
                                   .Build();
  return type;
}

namespace ProfilerTool {
Ref<ProfilerSampler> Create(std::string_view name) { return MakeRef<ProfilerSampler>(name); }
}  // namespace ProfilerTool

}  // namespace quillon
