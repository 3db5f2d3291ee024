#pragma once
/// The base of every typed event record, and the records that layers above the emitters wait for.

#include "base/TypeInfo.h"

namespace quillon {

/// Records derive from it and declare their own StaticType; a dispatcher matches them by that exact type.
class EventBase : public Extends<EventBase, Object> {
 public:
  static const TypeInfo& StaticType();
};

/// Emitted when the application quits.
class EventQuit final : public Extends<EventQuit, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

/// Emitted when a reboot starts, before any state is cleared.
class EventReboot final : public Extends<EventReboot, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

/// Emitted when the store-review check ends after a download attempt; the updater's window waits for it.
class AuditDownloadedEvent final : public Extends<AuditDownloadedEvent, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

}  // namespace quillon
