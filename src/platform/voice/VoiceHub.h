#pragma once
/// The voice rooms of this process, shared by every voice service in it, with the controls tests use.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "platform/voice/VoiceConfig.h"

namespace quillon::voice {

class VoiceEngine;

/// Rooms exist while they have members. The hub is stepped by a driver behaviour on a hidden object kept
/// across scene loads, made when a service is initialised or joins a room in a running engine: each frame it
/// advances its clock by the unscaled frame time, queues the volume indications due and delivers every
/// service's events, services in the order made. Main thread.
class VoiceHub {
 public:
  /// Decides whether a token admits a user to a room.
  using TokenPolicy =
      std::function<bool(const std::string& roomId, const std::string& userId, const std::string& token)>;

  static VoiceHub& Instance();

  /// Replaces the token check; null restores the default, which admits every token that is not empty.
  /// An empty token is always refused.
  void SetTokenPolicy(TokenPolicy policy);
  /// Breaks a service's connection: its state becomes Lost, it is out of every room, and the other
  /// members see it dropped. Its next join connects it again.
  void DropConnection(VoiceEngine& engine);
  /// A break that heals at once: Reconnecting, then Reconnected, rooms kept. Only while connected.
  void InterruptConnection(VoiceEngine& engine);
  /// How loudly a service's player speaks, 0 to 100 (clamped); heard while its microphone is on.
  void SetSpeakingLevel(VoiceEngine& engine, int32_t level);
  /// The user ids in a room, in the order they joined.
  std::vector<std::string> Members(const std::string& roomId) const;

  /// One frame of the hub: the clock advances, due indications are queued, events are delivered.
  void Step(double milliseconds);

 private:
  friend class VoiceEngine;

  struct Member {
    uint64_t engineId = 0;
    WeakRef<VoiceEngine> engine;
    std::string userId;
    RoomConfig config;
    bool microphone = false;
    bool speakerphone = true;
    ReceiveRange range{0, INT32_MAX};
    VoicePosition position;
    OrderedMap<std::string, int32_t> playbackVolumes;  // by user id
    double nextIndicationMs = 0;
  };
  struct Room {
    std::vector<Member> members;
  };

  VoiceHub() = default;

  struct Service {
    uint64_t id;
    WeakRef<VoiceEngine> engine;
  };

  void Register(VoiceEngine& engine);
  static void EnsureDriver();
  void Forget(uint64_t engineId);
  bool Admits(const std::string& roomId, const std::string& userId, const std::string& token) const;
  Member* Find(const std::string& roomId, uint64_t engineId);
  int32_t Join(VoiceEngine& engine, const std::string& roomId, const std::string& userId,
               const std::string& token, const RoomConfig& config);
  /// Takes the service out of a room and tells the others why; false when it was not in.
  bool Remove(uint64_t engineId, const std::string& roomId, LeaveReason reason);
  /// Takes the service out of every room.
  void RemoveEverywhere(uint64_t engineId, LeaveReason reason);
  std::vector<std::string> RoomsOf(uint64_t engineId) const;
  void QueueIndications();
  std::vector<SpeakerVolume> Heard(const Room& room, const Member& listener, int32_t& total) const;
  void Deliver();

  OrderedMap<std::string, Room> rooms_;
  std::vector<Service> services_;             // in the order made
  std::vector<Ref<VoiceEngine>> delivering_;  // kept between frames, so that a frame allocates nothing
  TokenPolicy policy_;
  double nowMs_ = 0;
};

}  // namespace quillon::voice
