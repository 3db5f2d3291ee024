#pragma once
/// The real-time voice service: joins voice rooms and reports what happens in them through events.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "platform/voice/VoiceConfig.h"
#include "platform/voice/VoiceEvent.h"

namespace quillon::voice {

/// One service per player. Every room call returns a VoiceError number, 0 for success. What a call
/// causes arrives as events, queued and delivered on the main thread at a later frame, never inside the
/// call itself, so a handler may call the service freely. Every join yields a join result, even one
/// refused at once; a successful leave yields a leave event; each joined room yields a volume indication
/// every interval of its configuration (2000 ms by default) in unscaled time.
///
/// The rooms are those of the process's VoiceHub, so several services in one process meet in the same
/// rooms. No sound crosses: a volume indication tells who would be heard and how loudly. Main thread.
class VoiceEngine final : public Object {
 public:
  /// A service that is not initialised yet.
  static Ref<VoiceEngine> Create();
  /// Leaves every room, as Release does.
  ~VoiceEngine() override;

  /// Ok; on a service already initialised, an engine warning AlreadyInitialized and nothing changes.
  int32_t Initialize(const VoiceEngineConfig& config);
  bool IsInitialized() const noexcept { return initialized_; }
  /// Leaves every room (the others see the member quit), drops the events not yet delivered, and returns
  /// the service to its state before Initialize, volumes excepted.
  void Release();

  /// Asks to join a room; the join result tells how it went. A service not initialised or an empty room
  /// or user id is refused at once (that code is returned and is also the join result's); a refused
  /// token, a user id taken in the room or a repeated join return Ok and tell through the events.
  int32_t JoinRoom(const std::string& roomId, const std::string& userId, const std::string& token,
                   const RoomConfig& config);
  /// Ok and a leave event, or NotInRoom.
  int32_t LeaveRoom(const std::string& roomId);
  /// A refused token raises a room error TokenInvalid; the service stays in the room.
  int32_t UpdateToken(const std::string& roomId, const std::string& token);
  /// InvalidArgument unless 0 <= min <= max.
  int32_t UpdateReceiveRange(const std::string& roomId, ReceiveRange range);
  int32_t UpdateSelfPosition(const std::string& roomId, VoicePosition position);
  /// The microphone starts off in every room; a change raises a microphone event here and an audio-send
  /// event at the other members.
  int32_t EnableMicrophone(const std::string& roomId, bool enable);
  /// The speakerphone starts on in every room; a change raises a speakerphone event.
  int32_t EnableSpeakerphone(const std::string& roomId, bool enable);
  /// How loudly one member of a room is played here, 0 to 400 (100 at first); the member need not have
  /// joined yet.
  int32_t SetRemoteAudioPlaybackVolume(const std::string& roomId, const std::string& userId, int32_t volume);

  /// Volumes of what is recorded and of everything played, 0 to 400, both 100 at first; InvalidArgument
  /// outside that range.
  int32_t SetRecordingVolume(int32_t volume);
  int32_t SetPlaybackVolume(int32_t volume);
  int32_t RecordingVolume() const noexcept { return recordingVolume_; }
  int32_t PlaybackVolume() const noexcept { return playbackVolume_; }

  ConnectionState connectionState() const noexcept { return connection_; }
  /// The rooms the service is in, in the order joined.
  std::vector<std::string> Rooms() const;

  // Events, in the order a handler list would subscribe them.
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/, VoiceError /*code*/,
             bool /*rejoined*/, int32_t /*elapsedMs*/>
      OnJoinRoomResult;
  VoiceEvent<const std::string& /*roomId*/> OnLeaveRoom;
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/> OnUserJoined;
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/, LeaveReason> OnUserLeft;
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/, bool /*enabled*/>
      OnMicrophoneEnabled;
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/, bool /*enabled*/>
      OnAudioSendEnabled;
  VoiceEvent<const std::string& /*roomId*/, const std::string& /*userId*/, bool /*enabled*/>
      OnSpeakerphoneEnabled;
  VoiceEvent<const std::string& /*roomId*/, const std::vector<SpeakerVolume>& /*speakers*/, int32_t /*total*/>
      OnAudioVolumeIndication;
  VoiceEvent<ConnectionState> OnConnectionStateChanged;
  VoiceEvent<const std::string& /*roomId*/, VoiceWarning> OnRoomWarning;
  VoiceEvent<const std::string& /*roomId*/, VoiceError> OnRoomError;
  VoiceEvent<VoiceWarning> OnEngineWarning;

 private:
  friend class VoiceHub;
  using Delivery = std::function<void(VoiceEngine&)>;

  VoiceEngine();
  /// Queues an event for a later frame. It makes no driver: it also runs while the world is torn down,
  /// when a departing service tells the others; Initialize and JoinRoom make the driver.
  void Queue(Delivery delivery);
  /// Delivers what was queued before the call; what handlers queue waits for the next frame.
  void DeliverQueued();
  void SetConnection(ConnectionState state);

  uint64_t id_;
  bool initialized_ = false;
  VoiceEngineConfig config_;
  int32_t recordingVolume_ = 100;
  int32_t playbackVolume_ = 100;
  int32_t speakingLevel_ = 0;  // how loudly the player speaks, as the hub's tests set it
  ConnectionState connection_ = ConnectionState::Disconnected;
  std::deque<Delivery> queue_;
};

}  // namespace quillon::voice
