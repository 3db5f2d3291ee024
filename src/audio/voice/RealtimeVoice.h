#pragma once
/// Voice rooms on the voice service: joins with the token, the rooms joined, microphone and speaker per
/// room, member volumes, positions, and the service's events passed on to the scripts.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/voice/IRealtimeVoice.h"
#include "platform/voice/VoiceEngine.h"

namespace quillon {

/// Made by the voice manager, which hands it the service in Init and ends it with Fini. Without a service
/// every room operation gives its failure result. Events arrive on the main thread at a later frame.
class RealtimeVoice : public Extends<RealtimeVoice, IRealtimeVoice> {
 public:
  static const TypeInfo& StaticType();

  /// Asks for the microphone when it is not granted; holds the service and adds the handlers once.
  void Init(const Ref<voice::VoiceEngine>& service);
  void Fini();

  void Enable() override;
  void Disable() override;
  int32_t JoinTeamRoom(const std::string& roomName) override;
  int32_t JoinRangeRoom(const std::string& roomName) override;
  int32_t JoinNationalRoom(const std::string& roomName, bool isAudience) override;
  void QuitRoom(const std::string& roomName) override;
  /// Leaves the rooms from the last joined to the first.
  void QuitAllRoom() override;
  void OpenMic() override;
  void CloseMic() override;
  int32_t EnableRoomMicrophone(const std::string& roomName, bool enable) override;
  int32_t EnableRoomSpeaker(const std::string& roomName, bool enable) override;
  void ForbidMemberVoice(int32_t member, bool mute, const std::string& roomName) override;
  /// The position in whole world units; the service's result.
  int32_t UpdateCoordinate(const std::string& roomName, engine::Vector3 position, float radius) override;

  /// 0 when asked; the outcome comes with the join result. -1 without a service or token.
  int32_t JoinVoiceRoom(const std::string& roomName, const std::string& token, bool bIsTeam, bool bIsRange);
  /// In the given room, or the first joined when empty.
  int32_t UpdateReceiveRange(int32_t min, int32_t max, const std::string& roomId);
  void EnableRoomMicrophoneAll(bool enable);
  void EnableRoomSpeakerAll(bool enable);
  void RefreshToken(const std::string& roomID, const std::string& token);
  std::string GetUserInfo() const;
  /// The user id text as a number, or 0 when it is not a decimal 64-bit integer.
  static int64_t ParseUserId(const std::string& uid);

  const std::vector<std::string>& JoinedRooms() const noexcept { return m_joinedRoomList; }

 private:
  bool GetUsableRoomId(std::string& roomIdNew, const std::string& roomId) const;
  void RegistCallBack();
  void UnRegistCallBack();
  void WireHandlers(bool add);

  void OnJoinRoom(const std::string& roomId, const std::string& userId, voice::VoiceError code, bool rejoined,
                  int32_t elapsedMs);
  void OnLeaveRoom(const std::string& roomId);
  void OnUserJoinRoom(const std::string& roomId, const std::string& userId);
  void OnUserLeaveRoom(const std::string& roomId, const std::string& userId, voice::LeaveReason reason);
  void OnMicEnabled(const std::string& roomId, const std::string& userId, bool enabled);
  void OnAudioSendEnabled(const std::string& roomId, const std::string& userId, bool enabled);
  void OnSpeakerEnabled(const std::string& roomId, const std::string& userId, bool enabled);
  void OnAudioVolumeIndication(const std::string& roomId, const std::vector<voice::SpeakerVolume>& speakers,
                               int32_t totalVolume);
  void OnConnectionStateChanged(voice::ConnectionState state);
  void OnRoomWarning(const std::string& roomId, voice::VoiceWarning code);
  void OnRoomError(const std::string& roomId, voice::VoiceError code);
  void OnEngineWarning(voice::VoiceWarning code);

  Ref<voice::VoiceEngine> m_voiceengine;
  std::vector<std::string> m_joinedRoomList;
};

}  // namespace quillon
