/*
 * Owns the life of the voice engine and shares it with the realtime and offline parts. Awake
 * builds both parts and then runs Init, which creates and initializes the engine and passes it to
 * each. Fini undoes this on destroy or at quit, and the engine pointer doubles as the sign that
 * the manager is usable.
 */
#include "audio/voice/VoiceMgr.h"

#include "audio/AudioTool.h"
#include "base/Error.h"
#include "base/Numbers.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& VoiceMgr::StaticType() {
  static const TypeInfo type = ClassBuilder<VoiceMgr, IVoiceMgr>("Quillon.MarlowVoice.VoiceMgr").Build();
  return type;
}

void VoiceMgr::Awake() {
  if (instance.Lock()) throw InvalidOperationError("VoiceMgr has been created");
  Ref<IVoiceMgr> self(this);
  auto offline = MakeRef<OfflineVoice>();
  offline->voiceMgr = self;
  messageVoice = offline;
  auto realtime = MakeRef<RealtimeVoice>();
  realtime->voiceMgr = self;
  realtimeVoice = realtime;
  // Runs last because Init casts both parts to their concrete types and calls them.
  Init(applicationId, applicationKey, "");
}

bool VoiceMgr::Init(const std::string& newAppId, const std::string& newAppKey, const std::string& newOpenId) {
  // A repeated call keeps the first engine and ids and ignores the new arguments.
  if (m_voiceengine) return true;
  // An ended manager has no parts left to set up.
  if (ended_) return false;
  AudioTool::DumpAudioSession();
  m_voiceengine = voice::VoiceEngine::Create();
  appId = newAppId;
  appKey = newAppKey;
  openId = newOpenId;
  engine::Debug::Log(Format("[voice]OrVoice init: appId:{0}, openid:{1}", appId, openId));
  voice::VoiceEngineConfig config;
  config.areaCode = 0;
  config.releaseEngineOnLastLeave = false;
  config.appId = appId;
  m_voiceengine->Initialize(config);
  messageVoice.As<OfflineVoice>()->Init(m_voiceengine);
  realtimeVoice.As<RealtimeVoice>()->Init(m_voiceengine);
  AudioTool::DumpAudioSession();
  AudioTool::SetAudioSessionCategory("ambient");
  return true;
}

Ref<IRealtimeVoice> VoiceMgr::StartRealtime() {
  currMode = Mode::RealTime;
  return realtimeVoice;
}

Ref<IOfflineVoice> VoiceMgr::StartOffLineTime(bool isSppechToText) {
  // Only the mode differs; both choices return the same part.
  currMode = isSppechToText ? Mode::Translation : Mode::Messages;
  return messageVoice;
}

void VoiceMgr::SetMicVolume(float volume) {
  if (!m_voiceengine) return;
  // With volumeScale 100, a volume of 0.5 is stored and sent as 50. Without an engine the earlier
  // value stays.
  micVolume = SaturatingCast<int32_t>(volumeScale * volume);
  m_voiceengine->SetRecordingVolume(micVolume);
  engine::Debug::Log("[voice] SetMicVolume:" + ToText(micVolume));
}

void VoiceMgr::SetSpeakerVolume(float volume) {
  if (!m_voiceengine) return;
  speakerVolume = SaturatingCast<int32_t>(volumeScale * volume);
  m_voiceengine->SetPlaybackVolume(speakerVolume);
  engine::Debug::Log("[voice] SetSpeakerVolume:" + ToText(speakerVolume));
}

// Both parts are ended while the engine still exists, and only then is it released. A second call
// finds no engine and returns, so quit followed by destroy tears down once.
void VoiceMgr::Fini() {
  if (!m_voiceengine) return;
  ended_ = true;
  if (Ref<RealtimeVoice> realtime = realtimeVoice.As<RealtimeVoice>()) realtime->Fini();
  realtimeVoice = nullptr;
  if (Ref<OfflineVoice> offline = messageVoice.As<OfflineVoice>()) offline->Fini();
  messageVoice = nullptr;
  m_voiceengine->Release();
  errorCallback = nullptr;
  m_voiceengine = nullptr;
  quitRoomCallback = nullptr;
}

void VoiceMgr::OnDestroy() {
  // A duplicate whose Awake threw must not unregister the live manager when it is destroyed.
  if (instance.Lock().Get() == this) instance = nullptr;
  Fini();
}

void VoiceMgr::OnApplicationQuit() { Fini(); }

}  // namespace quillon
