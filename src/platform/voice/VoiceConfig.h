#pragma once
/// The plain records that voice service calls and events pass.

#include <cstdint>
#include <string>

#include "platform/voice/VoiceCodes.h"

namespace quillon::voice {

/// How a service is initialised.
struct VoiceEngineConfig {
  int32_t areaCode = 0;
  /// Leaving the last room releases the service (it must be initialised again).
  bool releaseEngineOnLastLeave = false;
  std::string appId;
  std::string extraParameters;
};

/// How a room is joined.
struct RoomConfig {
  /// Members hear each other only within their receive range of each other's positions.
  bool rangeAudio = false;
  bool spatialAudio = false;
  /// Milliseconds between volume indications for the room; 0 or less sends none.
  int32_t volumeIndicationIntervalMs = 2000;
  RoomType roomType = RoomType::Team;
};

/// Distances in world units within which range audio is heard.
struct ReceiveRange {
  int32_t min = 0;
  int32_t max = 0;
};

/// A member's place in world units.
struct VoicePosition {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

/// One speaker of a volume indication: how loud this service hears it, in volume units (100 is a member
/// speaking at full level heard at the starting volumes).
struct SpeakerVolume {
  int32_t volume = 0;
  std::string userId;
};

}  // namespace quillon::voice
