#pragma once
/// Named sample markers around per-frame work. They record nothing: they mark where a profiler would
/// measure, and cost a call each.

#include <cstdint>
#include <string_view>

#include "base/TypeInfo.h"

namespace quillon {

/// A marker handle for one name; Begin and End bracket the work. Any thread.
class ProfilerSampler final : public Extends<ProfilerSampler, Object> {
 public:
  static const TypeInfo& StaticType();

  ProfilerSampler() = default;
  /// The name is not kept.
  explicit ProfilerSampler(std::string_view /*name*/) {}

  void Begin() {}
  void End() {}
};

/// Which profiler the markers would feed.
enum class ProfilerType : int32_t { None = 0, Engine = 1, UWA = 2, Miku = 3 };

const TypeInfo& DescribeType(TypeTag<ProfilerType>);

namespace ProfilerTool {

/// Whether markers are on, and which profiler they address.
inline bool enable = true;
inline ProfilerType type = ProfilerType::Engine;

/// A new marker handle; the name is not kept.
Ref<ProfilerSampler> Create(std::string_view name);
inline void BeginSample(std::string_view /*name*/) {}
inline void EndSample() {}

}  // namespace ProfilerTool
}  // namespace quillon
