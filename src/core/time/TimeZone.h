#pragma once
/// Time zones: the process's local zone, read from the operating system or installed in its place, and
/// fixed-offset zones.

#include <cstdint>
#include <string>

#include "base/Ref.h"

namespace quillon {

/// A zone's offsets from UTC, in seconds east. Thread-safe.
class TimeZone : public Object {
 public:
  virtual const std::string& Id() const = 0;
  /// The offset without daylight saving.
  virtual int32_t StandardOffset() const = 0;
  /// The offset in force at the instant, daylight saving included.
  virtual int32_t OffsetAt(int64_t unixSeconds) const = 0;
  /// "(UTC+08:00) name".
  std::string ToString() const override;
};

/// A zone of one offset and no daylight saving.
class FixedTimeZone final : public TimeZone {
 public:
  FixedTimeZone(std::string id, int32_t offsetSeconds, std::string displayName);
  const std::string& Id() const override { return id_; }
  int32_t StandardOffset() const override { return offset_; }
  int32_t OffsetAt(int64_t) const override { return offset_; }
  std::string ToString() const override;

 private:
  std::string id_;
  int32_t offset_;
  std::string displayName_;
};

/// The zone that local times of the process are read in.
namespace LocalTimeZone {

/// The installed zone, else the operating system's; null when the system's zone cannot be found (no
/// zone file, or a zone setting that names no zone).
Ref<TimeZone> Get();
/// Replaces the local zone for the whole process; null goes back to the operating system's.
void Install(Ref<TimeZone> zone);
/// The offset in force at the instant in the local zone; 0 when there is none.
int32_t OffsetAt(int64_t unixSeconds);

}  // namespace LocalTimeZone

}  // namespace quillon
