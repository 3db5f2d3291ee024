#pragma once
/// The events of the content update and of the app package check.

#include <cstdint>
#include <string>

#include "base/Text.h"
#include "core/events/EventBase.h"

namespace quillon {

/// The status line and progress of the update; a progress below 0 hides the bar, a null text keeps the
/// shown one.
class EventHotUpdateStatus final : public Extends<EventHotUpdateStatus, EventBase> {
 public:
  static const TypeInfo& StaticType();
  EventHotUpdateStatus() = default;
  EventHotUpdateStatus(NullableString text, float progress) : text(std::move(text)), progress(progress) {}
  NullableString text;
  float progress = -1;
};

/// A foreground run has ended without a reboot.
class EventHotUpdateFinish final : public Extends<EventHotUpdateFinish, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

/// The app package check has finished.
class EventUpgradeCheckFinish final : public Extends<EventUpgradeCheckFinish, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

enum class UpgradeDownloadStatus : int32_t { Begin = 1, Running = 2, Success = 3, Failed = 4, DiskFull = 5 };
const TypeInfo& DescribeType(TypeTag<UpgradeDownloadStatus>);

/// Progress of an app package download.
class EventUpgradeProgress final : public Extends<EventUpgradeProgress, EventBase> {
 public:
  static const TypeInfo& StaticType();
  UpgradeDownloadStatus status = UpgradeDownloadStatus::Begin;
  int64_t downloadedBytes = 0;
  int64_t totalBytes = 0;
};

}  // namespace quillon
