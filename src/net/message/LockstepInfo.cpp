/*
 * Registers the lock-step timing component with the engine's type system, pairing each public
 * field with the name it is known by there. The record is built on the first call to StaticType
 * and shared by every later one.
 */
#include "net/message/LockstepInfo.h"

#include "platform/engine/object/GameObject.h"

using quillon::ClassBuilder;
using quillon::TypeInfo;

const TypeInfo& LockstepInfo::StaticType() {
  // The names are plain strings, separate from the member pointers beside them, so renaming a
  // member leaves its registered name as it was.
  static const TypeInfo type = ClassBuilder<LockstepInfo, quillon::engine::Behaviour>("LockstepInfo")
                                   .Field("LogicFrameID", &LockstepInfo::LogicFrameID)
                                   .Field("ServerFrameID", &LockstepInfo::ServerFrameID)
                                   .Field("TickFrameID", &LockstepInfo::TickFrameID)
                                   .Field("TickDelta", &LockstepInfo::TickDelta)
                                   .Field("LogicDelta", &LockstepInfo::LogicDelta)
                                   .Field("FramePerLogic", &LockstepInfo::FramePerLogic)
                                   .Field("PlaySpeed", &LockstepInfo::PlaySpeed)
                                   .Field("isPlayback", &LockstepInfo::isPlayback)
                                   .Field("LogicFrameRate", &LockstepInfo::LogicFrameRate)
                                   .Field("ServerFrameRate", &LockstepInfo::ServerFrameRate)
                                   .Field("PingTime", &LockstepInfo::PingTime)
                                   .Build();
  return type;
}
