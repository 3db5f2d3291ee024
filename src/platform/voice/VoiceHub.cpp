/*
 * Holds the rooms shared by all services of the process and decides who is told what. Joins and
 * departures edit the member lists and queue events on the services concerned. Step, called once a
 * frame by VoiceDriver, advances the hub's clock, queues the volume indications that are due and
 * then delivers every service's queue. Services are held weakly, so each use locks the reference
 * first and passes over one that is gone.
 */
#include "platform/voice/VoiceHub.h"

#include <algorithm>
#include <cmath>

#include "platform/voice/VoiceDriver.h"
#include "platform/voice/VoiceEngine.h"

namespace quillon::voice {

namespace {
int32_t Code(VoiceError error) { return static_cast<int32_t>(error); }

double Distance(VoicePosition a, VoicePosition b) {
  // Subtracting in double keeps coordinates far apart, such as 2000000000 and -2000000000, from
  // overflowing int32_t.
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  const double dz = static_cast<double>(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
}  // namespace

VoiceHub& VoiceHub::Instance() {
  static VoiceHub hub;
  return hub;
}

void VoiceHub::SetTokenPolicy(TokenPolicy policy) { policy_ = std::move(policy); }

// An empty token is refused even when no policy is set; without a policy any other token passes.
bool VoiceHub::Admits(const std::string& roomId, const std::string& userId, const std::string& token) const {
  if (token.empty()) return false;
  return !policy_ || policy_(roomId, userId, token);
}

void VoiceHub::Register(VoiceEngine& engine) { services_.push_back(Service{engine.id_, RefTo(&engine)}); }

void VoiceHub::Forget(uint64_t engineId) {
  RemoveEverywhere(engineId, LeaveReason::Quit);
  std::erase_if(services_, [engineId](const Service& service) { return service.id == engineId; });
}

void VoiceHub::EnsureDriver() { VoiceDriver::EnsureRunning(); }

// The pointer leads into the room's member vector, so it holds only until someone joins or leaves
// that room.
VoiceHub::Member* VoiceHub::Find(const std::string& roomId, uint64_t engineId) {
  auto room = rooms_.find(roomId);
  if (room == rooms_.end()) return nullptr;
  for (Member& member : room->second.members) {
    if (member.engineId == engineId) return &member;
  }
  return nullptr;
}

// The checks run from the service's own state to the room's, and each outcome queues a join
// result. Only a missing initialisation or an empty id shows in the return value.
int32_t VoiceHub::Join(VoiceEngine& engine, const std::string& roomId, const std::string& userId,
                       const std::string& token, const RoomConfig& config) {
  auto result = [&](VoiceError code) {
    engine.Queue([roomId, userId, code](VoiceEngine& self) {
      self.OnJoinRoomResult.Raise(roomId, userId, code, false, 0);
    });
  };
  const VoiceError immediate = !engine.initialized_               ? VoiceError::NotInitialized
                               : roomId.empty() || userId.empty() ? VoiceError::InvalidArgument
                                                                  : VoiceError::Ok;
  if (immediate != VoiceError::Ok) {
    result(immediate);
    return Code(immediate);
  }
  // Comes before the token and user id checks, so a repeated join succeeds whatever it passes, and
  // the first join's user id and configuration stay in force.
  if (Find(roomId, engine.id_)) {
    engine.Queue(
        [roomId](VoiceEngine& self) { self.OnRoomWarning.Raise(roomId, VoiceWarning::AlreadyInRoom); });
    result(VoiceError::Ok);
    return Code(VoiceError::Ok);
  }
  if (!Admits(roomId, userId, token)) {
    result(VoiceError::TokenInvalid);
    return Code(VoiceError::Ok);
  }
  if (auto room = rooms_.find(roomId); room != rooms_.end()) {
    for (const Member& member : room->second.members) {
      if (member.userId == userId) {
        result(VoiceError::UserIdInUse);
        return Code(VoiceError::Ok);
      }
    }
  }
  // Queued ahead of the join result, so handlers see Connecting and Connected first. A service
  // already linked through another room skips this.
  if (engine.connection_ == ConnectionState::Disconnected || engine.connection_ == ConnectionState::Lost) {
    engine.SetConnection(ConnectionState::Connecting);
    engine.SetConnection(ConnectionState::Connected);
  }
  result(VoiceError::Ok);
  // Creates the room if it is new. Doing so only after every refusal keeps a failed join from
  // leaving an empty room behind.
  Room& room = rooms_[roomId];
  // Tells both sides: each present member hears of the newcomer, and the newcomer hears of each of
  // them. The newcomer is added after the loop, so it gets no event about itself.
  for (const Member& member : room.members) {
    if (Ref<VoiceEngine> other = member.engine.Lock()) {
      other->Queue([roomId, userId](VoiceEngine& self) { self.OnUserJoined.Raise(roomId, userId); });
    }
    engine.Queue(
        [roomId, present = member.userId](VoiceEngine& self) { self.OnUserJoined.Raise(roomId, present); });
  }
  Member joined;
  joined.engineId = engine.id_;
  joined.engine = RefTo(&engine);
  joined.userId = userId;
  joined.config = config;
  // The first indication comes a whole interval after the join: joining at 5000 with the default
  // 2000 makes it due at 7000.
  joined.nextIndicationMs = nowMs_ + config.volumeIndicationIntervalMs;
  room.members.push_back(std::move(joined));
  return Code(VoiceError::Ok);
}

bool VoiceHub::Remove(uint64_t engineId, const std::string& roomId, LeaveReason reason) {
  auto room = rooms_.find(roomId);
  if (room == rooms_.end()) return false;
  std::vector<Member>& members = room->second.members;
  auto leaving = std::find_if(members.begin(), members.end(),
                              [engineId](const Member& member) { return member.engineId == engineId; });
  if (leaving == members.end()) return false;
  // Copied before the erase destroys the record. Erasing before the loop also keeps the leaver
  // from being told of its own departure.
  const std::string userId = leaving->userId;
  members.erase(leaving);
  for (const Member& member : members) {
    if (Ref<VoiceEngine> other = member.engine.Lock()) {
      other->Queue(
          [roomId, userId, reason](VoiceEngine& self) { self.OnUserLeft.Raise(roomId, userId, reason); });
    }
  }
  // A room lasts only as long as it has members; the members reference is invalid after this line.
  if (members.empty()) rooms_.erase(roomId);
  return true;
}

void VoiceHub::RemoveEverywhere(uint64_t engineId, LeaveReason reason) {
  // RoomsOf returns a separate list, so Remove may erase rooms while this loop runs.
  for (const std::string& roomId : RoomsOf(engineId)) Remove(engineId, roomId, reason);
}

std::vector<std::string> VoiceHub::RoomsOf(uint64_t engineId) const {
  std::vector<std::string> rooms;
  for (const auto& [roomId, room] : rooms_) {
    for (const Member& member : room.members) {
      if (member.engineId == engineId) rooms.push_back(roomId);
    }
  }
  return rooms;
}

std::vector<std::string> VoiceHub::Members(const std::string& roomId) const {
  std::vector<std::string> users;
  if (auto room = rooms_.find(roomId); room != rooms_.end()) {
    for (const Member& member : room->second.members) users.push_back(member.userId);
  }
  return users;
}

// The dropped service gets no leave event for its rooms, only the Lost state, while the remaining
// members see it leave as Dropped. Without a link, nothing happens.
void VoiceHub::DropConnection(VoiceEngine& engine) {
  if (engine.connection_ == ConnectionState::Disconnected || engine.connection_ == ConnectionState::Lost)
    return;
  RemoveEverywhere(engine.id_, LeaveReason::Dropped);
  engine.SetConnection(ConnectionState::Lost);
}

// Both changes are queued together and the service keeps its rooms; it ends in Reconnected, from
// which it can be interrupted again.
void VoiceHub::InterruptConnection(VoiceEngine& engine) {
  if (engine.connection_ != ConnectionState::Connected && engine.connection_ != ConnectionState::Reconnected)
    return;
  engine.SetConnection(ConnectionState::Reconnecting);
  engine.SetConnection(ConnectionState::Reconnected);
}

void VoiceHub::SetSpeakingLevel(VoiceEngine& engine, int32_t level) {
  engine.speakingLevel_ = std::clamp(level, 0, 100);
}

void VoiceHub::Step(double milliseconds) {
  nowMs_ += milliseconds;
  // Queued before Deliver, so an indication goes out in the same step in which it falls due.
  QueueIndications();
  Deliver();
}

void VoiceHub::QueueIndications() {
  for (auto& [roomId, room] : rooms_) {
    for (Member& member : room.members) {
      const int32_t interval = member.config.volumeIndicationIntervalMs;
      if (interval <= 0 || nowMs_ < member.nextIndicationMs) continue;
      // One indication a frame at most: after a long frame the next follows a whole interval later.
      member.nextIndicationMs += interval;
      // With an interval of 2000 and an indication due at 2000, a step at 2010 sets the next to
      // 4000, so small delays do not add up; a step at 5000 sets it to 7000.
      if (member.nextIndicationMs <= nowMs_) member.nextIndicationMs = nowMs_ + interval;
      Ref<VoiceEngine> engine = member.engine.Lock();
      if (!engine) continue;
      int32_t total = 0;
      std::vector<SpeakerVolume> speakers = Heard(room, member, total);
      engine->Queue([room = roomId, speakers = std::move(speakers), total](VoiceEngine& self) {
        self.OnAudioVolumeIndication.Raise(room, speakers, total);
      });
    }
  }
}

// Lists the members with an open microphone and a level above zero, as this listener hears them.
// The listener's own voice is included at its recorded volume, whatever the speakerphone, range
// and playback settings.
std::vector<SpeakerVolume> VoiceHub::Heard(const Room& room, const Member& listener, int32_t& total) const {
  std::vector<SpeakerVolume> speakers;
  int64_t sum = 0;
  for (const Member& member : room.members) {
    Ref<VoiceEngine> speaker = member.engine.Lock();
    if (!speaker || !member.microphone || speaker->speakingLevel_ == 0) continue;
    int64_t volume = speaker->speakingLevel_;
    if (member.engineId == listener.engineId) {
      volume = volume * speaker->recordingVolume_ / 100;
    } else {
      Ref<VoiceEngine> hearer = listener.engine.Lock();
      if (!hearer || !listener.speakerphone) continue;
      // A speaker exactly at the maximum is still heard. With the default range of 0, only members
      // at the listener's own position are.
      if (listener.config.rangeAudio && Distance(member.position, listener.position) > listener.range.max)
        continue;
      auto own = listener.playbackVolumes.find(member.userId);
      const int64_t memberVolume = own == listener.playbackVolumes.end() ? 100 : own->second;
      // Each division rounds down: level 80 at recording 50 gives 40, member volume 200 makes 80,
      // and playback 50 brings it back to 40. Level 1 at recording 50 is already 0, so that
      // speaker is left out however high the other volumes are.
      volume = volume * speaker->recordingVolume_ / 100 * memberVolume / 100 * hearer->playbackVolume_ / 100;
    }
    if (volume <= 0) continue;
    speakers.push_back(SpeakerVolume{static_cast<int32_t>(volume), member.userId});
    sum += volume;
  }
  total = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  return speakers;
}

void VoiceHub::Deliver() {
  // The services are gathered first because a handler may create or drop one, which changes the
  // registered list. The strong references keep each alive until the whole round is done.
  delivering_.clear();
  for (const Service& service : services_) {
    if (Ref<VoiceEngine> engine = service.engine.Lock()) delivering_.push_back(std::move(engine));
  }
  for (const Ref<VoiceEngine>& engine : delivering_) engine->DeliverQueued();
  delivering_.clear();
}

}  // namespace quillon::voice
