#pragma once
/// The scripts' record of their lock-step timing, kept on a scene object; nothing else reads it.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"

class LockstepInfo final : public quillon::Extends<LockstepInfo, quillon::engine::Behaviour> {
 public:
  static const quillon::TypeInfo& StaticType();

  int32_t LogicFrameID = 0;
  int32_t ServerFrameID = 0;
  int32_t TickFrameID = 0;
  /// Seconds.
  float TickDelta = 0;
  float LogicDelta = 0;
  int32_t FramePerLogic = 0;
  float PlaySpeed = 0;
  bool isPlayback = false;
  /// Frames a second.
  float LogicFrameRate = 0;
  float ServerFrameRate = 0;
  /// Milliseconds.
  int32_t PingTime = 0;
};
