/*
 * Implements the service a player holds, while the room state itself lives in the shared VoiceHub
 * and is looked up by this service's id. Calls change that state at once and queue closures that
 * raise the events; the hub later has DeliverQueued run them. Most room calls check initialisation
 * first, then membership, then their arguments, so the first failing check decides the returned
 * code.
 */
#include "platform/voice/VoiceEngine.h"

#include "platform/voice/VoiceHub.h"

namespace quillon::voice {

namespace {
constexpr int32_t kMaxVolume = 400;

bool IsVolume(int32_t volume) { return volume >= 0 && volume <= kMaxVolume; }
int32_t Code(VoiceError error) { return static_cast<int32_t>(error); }
}  // namespace

VoiceEngine::VoiceEngine() {
  // Ids start at 1 and are not reused within the process, so a membership cannot be mistaken for
  // that of a later service.
  static uint64_t lastId = 0;
  id_ = ++lastId;
}

Ref<VoiceEngine> VoiceEngine::Create() {
  Ref<VoiceEngine> engine(new VoiceEngine());
  // Registration takes a reference to the service, so it happens here, once a Ref owns the object,
  // and not in the constructor.
  VoiceHub::Instance().Register(*engine);
  return engine;
}

VoiceEngine::~VoiceEngine() { VoiceHub::Instance().Forget(id_); }

int32_t VoiceEngine::Initialize(const VoiceEngineConfig& config) {
  VoiceHub::EnsureDriver();
  if (initialized_) {
    Queue([](VoiceEngine& self) { self.OnEngineWarning.Raise(VoiceWarning::AlreadyInitialized); });
    return Code(VoiceError::Ok);
  }
  config_ = config;
  initialized_ = true;
  return Code(VoiceError::Ok);
}

// The connection is reset directly rather than through SetConnection, so no state event follows.
// The departure events of the other members sit in their own queues and survive the clear.
void VoiceEngine::Release() {
  VoiceHub::Instance().RemoveEverywhere(id_, LeaveReason::Quit);
  queue_.clear();
  initialized_ = false;
  config_ = {};
  connection_ = ConnectionState::Disconnected;
}

int32_t VoiceEngine::JoinRoom(const std::string& roomId, const std::string& userId, const std::string& token,
                              const RoomConfig& config) {
  VoiceHub::EnsureDriver();
  return VoiceHub::Instance().Join(*this, roomId, userId, token, config);
}

int32_t VoiceEngine::LeaveRoom(const std::string& roomId) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub& hub = VoiceHub::Instance();
  if (!hub.Remove(id_, roomId, LeaveReason::Quit)) return Code(VoiceError::NotInRoom);
  Queue([roomId](VoiceEngine& self) { self.OnLeaveRoom.Raise(roomId); });
  // Unlike Release, this keeps the queue, so the leave event and the Disconnected event still
  // arrive after the service has stopped being initialised.
  if (config_.releaseEngineOnLastLeave && hub.RoomsOf(id_).empty()) {
    initialized_ = false;
    SetConnection(ConnectionState::Disconnected);
  }
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::UpdateToken(const std::string& roomId, const std::string& token) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub& hub = VoiceHub::Instance();
  VoiceHub::Member* member = hub.Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  // The token is checked against the user id given at the join. A refusal is told only by the
  // event; the call still returns Ok.
  if (!hub.Admits(roomId, member->userId, token)) {
    Queue([roomId](VoiceEngine& self) { self.OnRoomError.Raise(roomId, VoiceError::TokenInvalid); });
  }
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::UpdateReceiveRange(const std::string& roomId, ReceiveRange range) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub::Member* member = VoiceHub::Instance().Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  if (range.min < 0 || range.max < range.min) return Code(VoiceError::InvalidArgument);
  member->range = range;
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::UpdateSelfPosition(const std::string& roomId, VoicePosition position) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub::Member* member = VoiceHub::Instance().Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  member->position = position;
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::EnableMicrophone(const std::string& roomId, bool enable) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub& hub = VoiceHub::Instance();
  VoiceHub::Member* member = hub.Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  if (member->microphone == enable) return Code(VoiceError::Ok);
  member->microphone = enable;
  // Copied because the queued events may run after the member has left and its record is gone.
  const std::string userId = member->userId;
  Queue([roomId, userId, enable](VoiceEngine& self) {
    self.OnMicrophoneEnabled.Raise(roomId, userId, enable);
  });
  // The lookup cannot fail, as Find has just found the member in this room. The loop only queues,
  // so no handler can change the member list while it runs.
  for (const VoiceHub::Member& other : hub.rooms_.at(roomId).members) {
    if (other.engineId == id_) continue;
    if (Ref<VoiceEngine> engine = other.engine.Lock()) {
      engine->Queue([roomId, userId, enable](VoiceEngine& self) {
        self.OnAudioSendEnabled.Raise(roomId, userId, enable);
      });
    }
  }
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::EnableSpeakerphone(const std::string& roomId, bool enable) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub::Member* member = VoiceHub::Instance().Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  if (member->speakerphone == enable) return Code(VoiceError::Ok);
  member->speakerphone = enable;
  Queue([roomId, userId = member->userId, enable](VoiceEngine& self) {
    self.OnSpeakerphoneEnabled.Raise(roomId, userId, enable);
  });
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::SetRemoteAudioPlaybackVolume(const std::string& roomId, const std::string& userId,
                                                  int32_t volume) {
  if (!initialized_) return Code(VoiceError::NotInitialized);
  VoiceHub::Member* member = VoiceHub::Instance().Find(roomId, id_);
  if (!member) return Code(VoiceError::NotInRoom);
  if (userId.empty() || !IsVolume(volume)) return Code(VoiceError::InvalidArgument);
  // Stored with this membership, so the setting ends when the service leaves the room. A second
  // call for the same user replaces the first.
  member->playbackVolumes.insert_or_assign(userId, volume);
  return Code(VoiceError::Ok);
}

// Needs neither initialisation nor a room; the hub reads the current value whenever it works out
// an indication.
int32_t VoiceEngine::SetRecordingVolume(int32_t volume) {
  if (!IsVolume(volume)) return Code(VoiceError::InvalidArgument);
  recordingVolume_ = volume;
  return Code(VoiceError::Ok);
}

int32_t VoiceEngine::SetPlaybackVolume(int32_t volume) {
  if (!IsVolume(volume)) return Code(VoiceError::InvalidArgument);
  playbackVolume_ = volume;
  return Code(VoiceError::Ok);
}

std::vector<std::string> VoiceEngine::Rooms() const { return VoiceHub::Instance().RoomsOf(id_); }

void VoiceEngine::Queue(Delivery delivery) { queue_.push_back(std::move(delivery)); }

void VoiceEngine::DeliverQueued() {
  Ref<VoiceEngine> keep = RefTo(this);  // a handler may drop the last reference
  // The count is fixed beforehand: with three events queued and a handler adding a fourth, three
  // run and the fourth waits. The empty test covers a handler that calls Release, which clears the
  // queue.
  for (size_t due = queue_.size(); due > 0 && !queue_.empty(); --due) {
    // Taken off the queue before it runs, since the handler may add to the queue or clear it.
    Delivery delivery = std::move(queue_.front());
    queue_.pop_front();
    delivery(*this);
  }
}

// The state changes at once but each event carries its own copy, so a handler told Connecting may
// already read Connected from the service.
void VoiceEngine::SetConnection(ConnectionState state) {
  connection_ = state;
  Queue([state](VoiceEngine& self) { self.OnConnectionStateChanged.Raise(state); });
}

}  // namespace quillon::voice
