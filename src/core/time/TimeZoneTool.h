#pragma once
/// The start-up check that the process has a usable local time zone, with a fixed-offset zone from the
/// native service library's offset when the platform cannot name one.

#include <cstdint>

#include "core/time/TimeZone.h"

namespace quillon::TimeZoneTool {

/// Load name of the native service library.
inline constexpr const char* DLL_NAME = "corvane";

/// Where the native UTC offset comes from: the service library's binding installs its export here. Until
/// then the native offset reads 0.
void SetNativeOffsetSource(int32_t (*source)());

/// The local UTC offset in seconds as the native side determines it.
int32_t GetTimeZone();
/// A zone "Unknown" of the native offset, without daylight saving.
Ref<TimeZone> CreateCustomTimeZone();
/// Installs the custom zone when the platform yields no local zone, so that every local time of the
/// process is read in it. Main thread, once at the first launch.
bool CheckTimeZone();

}  // namespace quillon::TimeZoneTool
