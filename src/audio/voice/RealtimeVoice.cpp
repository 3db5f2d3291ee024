/*
 * Joins and leaves voice rooms through the voice service and passes the service's events on to the
 * script callbacks. Init stores the service and subscribes the handlers; Fini disables,
 * unsubscribes and lets go, in that order. Joins are asynchronous: JoinVoiceRoom only sends the
 * request, and OnJoinRoom later records the room in m_joinedRoomList. That list is the shared
 * state the all-room operations walk, and QuitRoom and OnLeaveRoom both remove from it. Methods
 * that need the service do nothing, or return -1 or false, while it is absent.
 */
#include "audio/voice/RealtimeVoice.h"

#include <charconv>
#include <exception>

#include "audio/AudioTool.h"
#include "audio/voice/IVoiceMgr.h"
#include "base/Numbers.h"
#include "platform/engine/device/Permission.h"
#include "platform/lua/Stack.h"

namespace quillon {

using voice::VoiceEngine;

const TypeInfo& RealtimeVoice::StaticType() {
  static const TypeInfo type =
      ClassBuilder<RealtimeVoice, IRealtimeVoice>("Quillon.MarlowVoice.RealtimeVoice").Build();
  return type;
}

void RealtimeVoice::Init(const Ref<VoiceEngine>& service) {
  // Runs ahead of the checks below, so the permission is asked for even when the service is null
  // or already held. The answer is not awaited; set-up goes on either way.
  if (!engine::Permission::HasUserAuthorizedPermission(engine::Permission::Microphone)) {
    engine::Debug::Log("RequestUserPermission Microphone");
    engine::Permission::RequestUserPermission(engine::Permission::Microphone);
  }
  if (!service || m_voiceengine) return;
  m_voiceengine = service;
  // Needs m_voiceengine to be set already, since WireHandlers dereferences it without a check. The
  // early return above keeps a second Init from subscribing the handlers twice.
  RegistCallBack();
}

void RealtimeVoice::Fini() {
  if (!m_voiceengine) return;
  // Disable and the unsubscribing both use the service, so the reference is cleared last. Handlers
  // are still attached while Disable leaves the rooms, so leave events raised during that step are
  // still received.
  Disable();
  UnRegistCallBack();
  m_voiceengine = nullptr;
}

namespace {
template <class Event, class Method>
void Wire(Event& event, const Ref<RealtimeVoice>& self, Method method, bool add) {
  // Removal builds a new handler from the same object and method, so it relies on Remove matching
  // by those two and not by the handler's identity.
  auto handler = Event::Handler::Bind(self, method);
  if (add) {
    event.Add(std::move(handler));
  } else {
    event.Remove(handler);
  }
}
}  // namespace

// One list serves both directions, so an event added here is also removed. The caller must make
// sure the service is present.
void RealtimeVoice::WireHandlers(bool add) {
  // In the order of the service's event list, for adding and for removing alike.
  VoiceEngine& service = *m_voiceengine;
  Ref<RealtimeVoice> self(this);
  Wire(service.OnJoinRoomResult, self, &RealtimeVoice::OnJoinRoom, add);
  Wire(service.OnLeaveRoom, self, &RealtimeVoice::OnLeaveRoom, add);
  Wire(service.OnUserJoined, self, &RealtimeVoice::OnUserJoinRoom, add);
  Wire(service.OnUserLeft, self, &RealtimeVoice::OnUserLeaveRoom, add);
  Wire(service.OnMicrophoneEnabled, self, &RealtimeVoice::OnMicEnabled, add);
  Wire(service.OnAudioSendEnabled, self, &RealtimeVoice::OnAudioSendEnabled, add);
  Wire(service.OnSpeakerphoneEnabled, self, &RealtimeVoice::OnSpeakerEnabled, add);
  Wire(service.OnAudioVolumeIndication, self, &RealtimeVoice::OnAudioVolumeIndication, add);
  Wire(service.OnConnectionStateChanged, self, &RealtimeVoice::OnConnectionStateChanged, add);
  Wire(service.OnRoomWarning, self, &RealtimeVoice::OnRoomWarning, add);
  Wire(service.OnRoomError, self, &RealtimeVoice::OnRoomError, add);
  Wire(service.OnEngineWarning, self, &RealtimeVoice::OnEngineWarning, add);
}

void RealtimeVoice::RegistCallBack() { WireHandlers(true); }

void RealtimeVoice::UnRegistCallBack() { WireHandlers(false); }

void RealtimeVoice::Enable() {
  if (!m_voiceengine || enabled_) return;
  enabled_ = true;
  AudioTool::DumpAudioSession();
  IVoiceMgr::LogInfo("[voice]RealtimeVoice enabled");
}

void RealtimeVoice::Disable() {
  if (!m_voiceengine || !enabled_) return;
  CloseSpeaker();
  // Has to precede QuitAllRoom: closing the microphone walks the joined rooms, and successful
  // leaves take them off that list.
  CloseMic();
  QuitAllRoom();
  IVoiceMgr::LogInfo("[voice]RealtimeVoice disabled");
  AudioTool::DumpAudioSession();
  enabled_ = false;
}

int32_t RealtimeVoice::JoinTeamRoom(const std::string& roomName) {
  return JoinVoiceRoom(roomName, token, true, false);
}
int32_t RealtimeVoice::JoinRangeRoom(const std::string& roomName) {
  return JoinVoiceRoom(roomName, token, true, true);
}
// The flag is ignored. National rooms join as World without range audio, while team and range
// rooms both join as Team and differ only in range audio.
int32_t RealtimeVoice::JoinNationalRoom(const std::string& roomName, bool) {
  return JoinVoiceRoom(roomName, token, false, false);
}

// Returns -1 when there is no service or the token is empty, and otherwise 0, which means that the
// request was sent and not that the room was joined. Callers learn the outcome from
// joinRoomCallback.
int32_t RealtimeVoice::JoinVoiceRoom(const std::string& roomName, const std::string& roomToken, bool bIsTeam,
                                     bool bIsRange) {
  if (!m_voiceengine) {
    IVoiceMgr::LogInfo("[voice]JoinVoiceRoom: voiceengine is null");
    return -1;
  }
  if (roomToken.empty()) {
    IVoiceMgr::LogInfo("[voice]JoinVoiceRoom: token is null");
    return -1;
  }
  IVoiceMgr::LogInfoFormat("[voice]JoinVoiceRoom: roomName: {0}, bIsTeam: {1}, bIsRange : {2}", roomName,
                           bIsTeam, bIsRange);
  voice::RoomConfig config;
  config.rangeAudio = bIsRange;
  config.spatialAudio = false;
  config.volumeIndicationIntervalMs = 2000;
  config.roomType = bIsTeam ? voice::RoomType::Team : voice::RoomType::World;
  // The outcome comes with the join result, which is also when the room is recorded.
  m_voiceengine->JoinRoom(roomName, ToText(userId), roomToken, config);
  return 0;
}

void RealtimeVoice::QuitRoom(const std::string& roomName) {
  if (roomName.empty() || !m_voiceengine) return;
  const int32_t result = m_voiceengine->LeaveRoom(roomName);
  IVoiceMgr::LogInfoFormat("[voice]QuitRoom: {0}, ret: {1}", roomName, result);
  // A successful leave drops the room at once, without waiting for the leave event, whose own
  // erase then finds nothing. A failed leave keeps the name, so a later QuitAllRoom tries it
  // again.
  if (result == 0) std::erase(m_joinedRoomList, roomName);
}

void RealtimeVoice::QuitAllRoom() {
  // From the end, so that the walk stays valid while successful leaves remove entries.
  for (size_t i = m_joinedRoomList.size(); i-- > 0;) {
    // The copy matters: QuitRoom erases by the name it was given, and a reference into the list
    // would change under that erase. The bound is tested again because the list may have shrunk by
    // more than one entry since the last step.
    if (i < m_joinedRoomList.size()) QuitRoom(std::string(m_joinedRoomList[i]));
  }
}

void RealtimeVoice::OpenMic() {
  if (m_voiceengine) EnableRoomMicrophoneAll(true);
}

void RealtimeVoice::CloseMic() {
  if (m_voiceengine) EnableRoomMicrophoneAll(false);
}

// Walks by index with a copied name, so a list that changes during a service call leaves no
// dangling iterator or reference. With no rooms joined nothing happens, and the setting is not
// remembered for rooms joined later.
void RealtimeVoice::EnableRoomMicrophoneAll(bool enable) {
  for (size_t i = 0; i < m_joinedRoomList.size(); ++i)
    EnableRoomMicrophone(std::string(m_joinedRoomList[i]), enable);
}

void RealtimeVoice::EnableRoomSpeakerAll(bool enable) {
  for (size_t i = 0; i < m_joinedRoomList.size(); ++i)
    EnableRoomSpeaker(std::string(m_joinedRoomList[i]), enable);
}

int32_t RealtimeVoice::EnableRoomMicrophone(const std::string& roomName, bool enable) {
  if (!m_voiceengine) return -1;
  const int32_t result = m_voiceengine->EnableMicrophone(roomName, enable);
  IVoiceMgr::LogDebugFormat("[voice]EnableRoomMicrophone: {0}, ret: {1}", enable, result);
  return result;
}

int32_t RealtimeVoice::EnableRoomSpeaker(const std::string& roomName, bool enable) {
  if (!m_voiceengine) return -1;
  const int32_t result = m_voiceengine->EnableSpeakerphone(roomName, enable);
  IVoiceMgr::LogDebugFormat("[voice]EnableRoomSpeaker: {0}, ret: {1}", enable, result);
  return result;
}

// Unmuting restores the manager's current speaker volume, not a volume kept for this member. If
// the manager is gone the volume is 0, so the member stays silent even when mute is false.
void RealtimeVoice::ForbidMemberVoice(int32_t member, bool mute, const std::string& roomName) {
  if (!m_voiceengine) return;
  Ref<IVoiceMgr> manager = voiceMgr.Lock();
  const int32_t volume = mute || !manager ? 0 : SaturatingCast<int32_t>(manager->GetSpeakerVolume());
  const int32_t result = m_voiceengine->SetRemoteAudioPlaybackVolume(roomName, ToText(member), volume);
  IVoiceMgr::LogDebug("[voice]ForbidMemberVoice " + ToText(result));
}

// The service takes whole numbers, so the fractional part of a position is not passed on. The last
// argument is ignored.
int32_t RealtimeVoice::UpdateCoordinate(const std::string& roomName, engine::Vector3 position, float) {
  if (!m_voiceengine) return -1;
  voice::VoicePosition place{SaturatingCast<int32_t>(position.x), SaturatingCast<int32_t>(position.y),
                             SaturatingCast<int32_t>(position.z)};
  return m_voiceengine->UpdateSelfPosition(roomName, place);
}

// Picks the room an operation applies to: the caller's own id if given, unchecked against the
// joined rooms, or else the first one recorded. With "a" and "b" joined, an empty id yields "a";
// with none joined the result is false and the output stays empty.
bool RealtimeVoice::GetUsableRoomId(std::string& roomIdNew, const std::string& roomId) const {
  roomIdNew.clear();
  if (!m_voiceengine) return false;
  if (!roomId.empty()) {
    roomIdNew = roomId;
    return true;
  }
  if (m_joinedRoomList.empty()) return false;
  roomIdNew = m_joinedRoomList.front();
  return true;
}

int32_t RealtimeVoice::UpdateReceiveRange(int32_t min, int32_t max, const std::string& roomId) {
  if (!m_voiceengine) return -1;
  std::string room;
  if (!GetUsableRoomId(room, roomId)) return -1;
  const int32_t result = m_voiceengine->UpdateReceiveRange(room, {min, max});
  IVoiceMgr::LogDebugFormat("[voice]UpdateReceiveRange: ret: {0}", result);
  return result;
}

void RealtimeVoice::RefreshToken(const std::string& roomID, const std::string& newToken) {
  if (!m_voiceengine) return;
  const int32_t result = m_voiceengine->UpdateToken(roomID, newToken);
  IVoiceMgr::LogDebugFormat("[voice]RefreshToken: room {0} token refreshed, ret: {1}", roomID, result);
}

std::string RealtimeVoice::GetUserInfo() const { return ToText(userId); }

// The whole text must be a decimal number that fits 64 bits: "123" gives 123, while "12a", "+5",
// an empty text and an overflowing number all give 0. A 0 may therefore also stand for an id that
// is not numeric.
int64_t RealtimeVoice::ParseUserId(const std::string& uid) {
  int64_t value = 0;
  const char* begin = uid.data();
  const char* end = begin + uid.size();
  auto [stop, error] = std::from_chars(begin, end, value);
  return error == std::errc() && stop == end && !uid.empty() ? value : 0;
}

// ---- Service events

void RealtimeVoice::OnJoinRoom(const std::string& roomId, const std::string& userIdText,
                               voice::VoiceError code, bool, int32_t) {
  const int64_t number = ParseUserId(userIdText);
  if (code != voice::VoiceError::Ok) {
    IVoiceMgr::LogInfoFormat("[voice]OnJoinRoomComplete failed: {0}", ToText(code));
  } else {
    IVoiceMgr::LogInfoFormat("[voice]OnJoinRoomComplete success: room: {0}, voiceId: {1}", roomId, number);
  }
  // A failed join is recorded too, so that a later leave of every room also asks the service about it.
  bool known = false;
  // A repeated result for the same room adds no second entry, so the all-room operations address
  // each room once.
  for (const std::string& room : m_joinedRoomList) known = known || room == roomId;
  if (!known) m_joinedRoomList.push_back(roomId);
  if (joinRoomCallback) joinRoomCallback->Invoke(code == voice::VoiceError::Ok, roomId, number);
}

void RealtimeVoice::OnLeaveRoom(const std::string& roomId) {
  IVoiceMgr::LogInfoFormat("[voice]OnQuitRoomComplete: {0}", roomId);
  // Done before the callbacks, so a script that walks or leaves all rooms from inside one no
  // longer meets this room. Both this part's callback and the manager's are then called, with the
  // same arguments.
  std::erase(m_joinedRoomList, roomId);
  if (quitRoomCallback) quitRoomCallback->Invoke(true, roomId);
  Ref<IVoiceMgr> manager = voiceMgr.Lock();
  if (manager && manager->quitRoomCallback) manager->quitRoomCallback->Invoke(true, roomId);
}

void RealtimeVoice::OnUserJoinRoom(const std::string& roomId, const std::string& userIdText) {
  IVoiceMgr::LogInfoFormat("[voice]OnUserJoinRoom:  room: {0}, userID: {1}", roomId, userIdText);
  // The text goes along with the number, so scripts can still identify a member whose id does not
  // parse and arrives as 0.
  if (userJoinCallback) userJoinCallback->Invoke(roomId, ParseUserId(userIdText), userIdText);
}

void RealtimeVoice::OnUserLeaveRoom(const std::string& roomId, const std::string& userIdText,
                                    voice::LeaveReason reason) {
  IVoiceMgr::LogInfoFormat("[voice]OnUserLeaveRoom: room: {0}, userID: {1}, reson: {2}", roomId, userIdText,
                           ToText(reason));
  if (userLeaveCallback) userLeaveCallback->Invoke(roomId, ParseUserId(userIdText));
}

void RealtimeVoice::OnMicEnabled(const std::string& roomId, const std::string& userIdText, bool enabled) {
  IVoiceMgr::LogInfoFormat("[voice]OnMicEnabled: roomID: {0}, userID: {1}, enable: {2}", roomId, userIdText,
                           enabled);
}

void RealtimeVoice::OnAudioSendEnabled(const std::string& roomId, const std::string& userIdText,
                                       bool enabled) {
  IVoiceMgr::LogInfoFormat("[voice]OnAudioSendEnabled: roomID: {0}, userID: {1}, enable: {2}", roomId,
                           userIdText, enabled);
}

void RealtimeVoice::OnSpeakerEnabled(const std::string& roomId, const std::string& userIdText, bool enabled) {
  IVoiceMgr::LogInfoFormat("[voice]OnSpeakerEnabled: roomID: {0}, userID: {1}, enable: {2}", roomId,
                           userIdText, enabled);
}

// Calls the script with an array of {user id, volume} pairs and the total volume. Speaker volumes
// are divided by the manager's scale, so 50 at a scale of 100 arrives as 0.5, while the total is
// passed in service units.
void RealtimeVoice::OnAudioVolumeIndication(const std::string& roomId,
                                            const std::vector<voice::SpeakerVolume>& speakers,
                                            int32_t totalVolume) {
  IVoiceMgr::LogInfoFormat("[voice]OnAudioVolumeIndication: roomID:{0}, speakers: {1}, totalVolume:{2}",
                           roomId, speakers.size(), totalVolume);
  if (!volumeIndicationCallback || !volumeIndicationCallback->IsLive()) return;
  Ref<IVoiceMgr> manager = IVoiceMgr::Instance();
  const float scale = manager ? manager->volumeScale : 100.0f;
  try {
    // The frame notes the stack's depth and sets it back on every way out, a Lua error included.
    lua::CallFrame frame(*volumeIndicationCallback, 2);
    lua_State* L = frame.L();
    // At the deepest point the loop holds the outer table, one pair and one value; the reserved
    // slots cover these.
    lua::EnsureStack(L, 4);
    lua::NewTable(L, static_cast<int>(speakers.size()), 0);
    int64_t i = 1;
    for (const voice::SpeakerVolume& speaker : speakers) {
      lua::NewTable(L, 2, 0);
      lua::PushString(L, speaker.userId);
      // Index -2 is the table just below the value on top, and storing pops that value. After both
      // fields the pair itself is on top, so the third store puts it into the outer array at i,
      // counting from 1 as Lua does.
      lua::RawSetIndex(L, -2, 1);
      lua::PushNumber(L, static_cast<float>(speaker.volume) / scale);
      lua::RawSetIndex(L, -2, 2);
      lua::RawSetIndex(L, -2, i++);
    }
    lua::PushInteger(L, totalVolume);
    frame.Run(2, 0);
  } catch (const lua::LuaException& error) {
    // A Lua error in the callback ends here as a log entry and does not travel back into the
    // service that raised the event.
    engine::Debug::LogException(error);
  }
}

void RealtimeVoice::OnConnectionStateChanged(voice::ConnectionState state) {
  IVoiceMgr::LogInfoFormat("[voice]OnConnectionStateChanged: state: {0}", ToText(state));
  // Scripts hear only of a lost connection; the other states are just logged.
  if (state == voice::ConnectionState::Lost && connectionLostCallback) connectionLostCallback->Invoke();
}

void RealtimeVoice::OnRoomWarning(const std::string& roomId, voice::VoiceWarning code) {
  IVoiceMgr::LogInfoFormat("[voice]OnRoomWarning: roomID: {0}, code: {1}", roomId, ToText(code));
}

void RealtimeVoice::OnRoomError(const std::string& roomId, voice::VoiceError code) {
  IVoiceMgr::LogInfoFormat("[voice]OnRoomError: roomID: {0}, code: {1}", roomId, ToText(code));
  // A room error reaches the scripts as its number.
  if (errorCallback) errorCallback->Invoke(roomId, static_cast<int32_t>(code));
}

void RealtimeVoice::OnEngineWarning(voice::VoiceWarning code) {
  IVoiceMgr::LogInfoFormat("[voice]OnEngineWarning: code: {0}", ToText(code));
}

}  // namespace quillon
