#include "core/events/EventBase.h"

namespace quillon {

const TypeInfo& EventBase::StaticType() {
  static const TypeInfo type = ClassBuilder<EventBase, Object>("Quillon.EventBase").Build();
  return type;
}

const TypeInfo& EventQuit::StaticType() {
  static const TypeInfo type = ClassBuilder<EventQuit, EventBase>("Quillon.EventQuit").Build();
  return type;
}

const TypeInfo& EventReboot::StaticType() {
  static const TypeInfo type = ClassBuilder<EventReboot, EventBase>("Quillon.EventReboot").Build();
  return type;
}

const TypeInfo& AuditDownloadedEvent::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AuditDownloadedEvent, EventBase>("Quillon.AuditDownloadedEvent").Build();
  return type;
}

}  // namespace quillon
