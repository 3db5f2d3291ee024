#pragma once
/// The script-facing real-time voice part: the scripts' callbacks, the token and the user id, and room
/// operations that do nothing and report failure until an implementation replaces them.

#include <cstdint>
#include <string>
#include <vector>

#include "base/TypeInfo.h"
#include "platform/engine/math/Vector3.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

class IVoiceMgr;

/// The scripts may make one of their own, which keeps the null behaviour. Main thread.
class IRealtimeVoice : public Extends<IRealtimeVoice, Object> {
 public:
  static const TypeInfo& StaticType();

  /// Sent to the service as its decimal text.
  int32_t userId = 0;
  bool isAuidence = false;
  int32_t msTimeout = 20000;
  /// What the joins present; never written to a log line.
  std::string token;
  Ref<lua::LuaFunction> joinRoomCallback;
  Ref<lua::LuaFunction> quitRoomCallback;
  Ref<lua::LuaFunction> volumeIndicationCallback;
  Ref<lua::LuaFunction> audioRouteChangedCallback;
  Ref<lua::LuaFunction> userJoinCallback;
  Ref<lua::LuaFunction> userLeaveCallback;
  Ref<lua::LuaFunction> reportPlayerCallback;
  Ref<lua::LuaFunction> userMuteCallback;
  Ref<lua::LuaFunction> eventUpdateCallback;
  Ref<lua::LuaFunction> roleChangeCallback;
  Ref<lua::LuaFunction> connectionLostCallback;
  Ref<lua::LuaFunction> errorCallback;
  WeakRef<IVoiceMgr> voiceMgr;

  bool enabled() const noexcept { return enabled_; }

  virtual void Enable() {}
  virtual void Disable() {}
  virtual int32_t JoinTeamRoom(const std::string&) { return -1; }
  virtual int32_t JoinRangeRoom(const std::string&) { return -1; }
  virtual int32_t JoinNationalRoom(const std::string&, bool) { return -1; }
  virtual void QuitRoom(const std::string&) {}
  virtual void QuitAllRoom() {}
  virtual void OpenMic() {}
  virtual void CloseMic() {}
  virtual void OpenSpeaker() {}
  virtual void CloseSpeaker() {}
  virtual int32_t EnableRoomMicrophone(const std::string&, bool) { return -1; }
  virtual int32_t EnableRoomSpeaker(const std::string&, bool) { return -1; }
  /// True silences the member.
  virtual void ForbidMemberVoice(int32_t, bool, const std::string&) {}
  virtual int32_t ChangeRole(int32_t, const std::string&) { return -1; }
  virtual int32_t UpdateCoordinate(const std::string&, engine::Vector3, float) { return -1; }
  virtual void SetReportedPlayerInfo(const std::vector<std::string>&, const std::vector<int32_t>&, int32_t) {}
  virtual void ReportPlayer(const std::vector<std::string>&, int32_t, const std::string&) {}
  virtual void EnableSpeakerphone(bool) {}
  virtual void SetRemoteVoicePosition(int32_t, double, double) {}
  virtual void MuteRemoteAudioStream(int32_t, bool) {}
  virtual void MuteAllRemoteAudioStreams(bool) {}
  virtual int32_t SetRecordingAudioFrameParametersWithSampleRate(int32_t, int32_t, int32_t, int32_t) {
    return 0;
  }

  void SetVoiceMgr(const Ref<IVoiceMgr>& mgr);
  void SetUserId(int32_t id) { userId = id; }
  int32_t GetUserId() const noexcept { return userId; }
  void SetAudience(bool audience) { isAuidence = audience; }
  bool IsAuidence() const noexcept { return isAuidence; }

 protected:
  bool enabled_ = false;
};

}  // namespace quillon
