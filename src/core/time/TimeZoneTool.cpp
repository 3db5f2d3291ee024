/*
 * Makes sure that local times have a zone to be read in. If LocalTimeZone yields none, or throws,
 * CheckTimeZone builds a fixed zone from the native offset and installs it for the process. The
 * native source therefore has to be set before the check, as the zone keeps the offset it was
 * created with.
 */
#include "core/time/TimeZoneTool.h"

#include <atomic>
#include <string>

#include "core/time/TimeTool.h"
#include "platform/engine/log/Debug.h"

namespace quillon::TimeZoneTool {

namespace {
std::atomic<int32_t (*)()>& NativeSource() {
  static std::atomic<int32_t (*)()> source{nullptr};
  return source;
}
}  // namespace

void SetNativeOffsetSource(int32_t (*source)()) { NativeSource().store(source); }

int32_t GetTimeZone() {
  // Loaded once, so the null test and the call use the same pointer even if the source is replaced
  // in between.
  int32_t (*source)() = NativeSource().load();
  return source ? source() : 0;
}

Ref<TimeZone> CreateCustomTimeZone() { return MakeRef<FixedTimeZone>("Unknown", GetTimeZone(), "Unknown"); }

bool CheckTimeZone() {
  try {
    if (LocalTimeZone::Get()) {
      engine::Debug::Log("TimeZoneInfo exist.");
      return true;
    }
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Failed to get default TimeZoneInfo: ") + error.what());
  }
  engine::Debug::Log("Default TimeZoneInfo is null, create a custom TimeZoneInfo");
  Ref<TimeZone> custom = CreateCustomTimeZone();
  engine::Debug::Log("Custom TimeZoneInfo: " + custom->ToString());
  LocalTimeZone::Install(custom);
  // Get now returns the zone just installed; an offset of 28800 logs as "(UTC+08:00) Unknown".
  engine::Debug::Log("Local TimeZoneInfo: " + LocalTimeZone::Get()->ToString());
  engine::Debug::Log("Now: " +
                     TimeTool::ToLocalTime(static_cast<double>(TimeTool::GetCurTimeStampMs()) / 1000.0,
                                           "yyyy-MM-dd HH:mm:ss"));
  return true;
}

}  // namespace quillon::TimeZoneTool
