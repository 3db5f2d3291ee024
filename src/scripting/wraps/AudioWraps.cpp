#include "scripting/wraps/AudioWraps.h"

#include "audio/AudioManager.h"
#include "audio/AudioPriorityQueue.h"
#include "audio/AudioTool.h"
#include "audio/AudioUtilities.h"
#include "audio/voice/VoiceMgr.h"
#include "platform/engine/object/GameObject.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

using engine::AudioClip;
using engine::AudioSource;
using Clip = Ref<AudioClip>;
using Source = Ref<AudioSource>;

namespace {

// The play and stop calls take their trailing parameters as optional: times 0, volume 1, flags false,
// source and callback nil.
Source PlayMusic1(AudioManager& m, Clip c) { return m.PlayMusic(c, 0, 0, 1); }
Source PlayMusic2(AudioManager& m, Clip c, float fade) { return m.PlayMusic(c, fade, 0, 1); }
Source PlayMusic3(AudioManager& m, Clip c, float fade, float start) { return m.PlayMusic(c, fade, start, 1); }
Source PlayMusic4(AudioManager& m, Clip c, float fade, float start, float v) {
  return m.PlayMusic(c, fade, start, v);
}
void StopMusic0(AudioManager& m) { m.StopMusic(0); }
void StopMusic1(AudioManager& m, float fade) { m.StopMusic(fade); }
Source PlayState2(AudioManager& m, int32_t id, Clip c) { return m.PlayState(id, c, 0, 1); }
Source PlayState3(AudioManager& m, int32_t id, Clip c, float fade) { return m.PlayState(id, c, fade, 1); }
Source PlayState4(AudioManager& m, int32_t id, Clip c, float fade, float v) {
  return m.PlayState(id, c, fade, v);
}
void StopState1(AudioManager& m, int32_t id) { m.StopState(id, 0); }
void StopState2(AudioManager& m, int32_t id, float fade) { m.StopState(id, fade); }
Source PlayFootstep1(AudioManager& m, Clip c) { return m.PlayFootstep(c, 1); }
Source PlayFootstep2(AudioManager& m, Clip c, float v) { return m.PlayFootstep(c, v); }
Source PlayGuide1(AudioManager& m, Clip c) { return m.PlayGuide(c, false, 1); }
Source PlayGuide2(AudioManager& m, Clip c, bool multi) { return m.PlayGuide(c, multi, 1); }
Source PlayGuide3(AudioManager& m, Clip c, bool multi, float v) { return m.PlayGuide(c, multi, v); }
Source PlayPriority2(AudioManager& m, Clip c, int32_t p) { return m.PlayPriority(c, p, 1); }
Source PlayPriority3(AudioManager& m, Clip c, int32_t p, float v) { return m.PlayPriority(c, p, v); }
Source PlaySound1(AudioManager& m, Clip c) { return m.PlaySound(c, false, 1); }
Source PlaySound2(AudioManager& m, Clip c, bool loop) { return m.PlaySound(c, loop, 1); }
Source PlaySound3(AudioManager& m, Clip c, bool loop, float v) { return m.PlaySound(c, loop, v); }
Source PlayVoice2(AudioManager& m, int32_t n, Clip c) { return m.PlayVoice(n, c, 1); }
Source PlayVoice3(AudioManager& m, int32_t n, Clip c, float v) { return m.PlayVoice(n, c, v); }
Source PlayMp31(AudioManager& m, std::string path) { return m.PlayMp3ByPath(path, 1, nullptr); }
Source PlayMp32(AudioManager& m, std::string path, float v) { return m.PlayMp3ByPath(path, v, nullptr); }
Source PlayMp33(AudioManager& m, std::string path, float v, Source s) { return m.PlayMp3ByPath(path, v, s); }
void LoadLocal1(AudioManager& m, std::string path) { m.LoadAndPlayLocalAudio(path, 1, nullptr, nullptr); }
void LoadLocal2(AudioManager& m, std::string path, float v) {
  m.LoadAndPlayLocalAudio(path, v, nullptr, nullptr);
}
void LoadLocal3(AudioManager& m, std::string path, float v, Ref<lua::LuaFunction> f) {
  m.LoadAndPlayLocalAudio(path, v, f, nullptr);
}
void LoadLocal4(AudioManager& m, std::string path, float v, Ref<lua::LuaFunction> f, Source s) {
  m.LoadAndPlayLocalAudio(path, v, f, s);
}
void Awake(AudioManager& m) { m.Awake(); }
void OnDestroy(AudioManager& m) { m.OnDestroy(); }

Ref<AudioPriorityQueue> NewQueue() { return MakeRef<AudioPriorityQueue>(); }
Ref<AudioPriorityQueue> NewQueueWith(int32_t capacity) { return MakeRef<AudioPriorityQueue>(capacity); }
Ref<AudioData> NewData() { return MakeRef<AudioData>(); }
Ref<AudioData> NewDataWith(int32_t id, int32_t priority, float triggerTime, Ref<lua::LuaTable> args) {
  return MakeRef<AudioData>(id, priority, triggerTime, std::move(args));
}
Ref<AudioController> NewController() { return MakeRef<AudioController>(); }

void ListenerSwitchSet(bool v) { MyAudioListener::AudioListenerSwitch(v); }
bool ListenerSwitchGet() { return MyAudioListener::AudioListenerSwitch(); }
void ListenerVolumeSet(float v) { MyAudioListener::AudioListenerVolume(v); }
float ListenerVolumeGet() { return MyAudioListener::AudioListenerVolume(); }

Ref<IRealtimeVoice> NewRealtime() { return MakeRef<IRealtimeVoice>(); }
Ref<IOfflineVoice> NewOffline() { return MakeRef<IOfflineVoice>(); }
Ref<RealtimeVoice> NewRealtimeImpl() { return MakeRef<RealtimeVoice>(); }
Ref<OfflineVoice> NewOfflineImpl() { return MakeRef<OfflineVoice>(); }
void SetRealtimeMgr(IRealtimeVoice& v, Ref<IVoiceMgr> m) { v.SetVoiceMgr(m); }
void SetOfflineMgr(IOfflineVoice& v, Ref<IVoiceMgr> m) { v.SetVoiceMgr(m); }
bool RealtimeEnabled(const IRealtimeVoice& v) { return v.enabled(); }
bool OfflineEnabled(const IOfflineVoice& v) { return v.enabled(); }
std::string OpenIdOf(const IVoiceMgr& m) { return m.openId; }
bool MessageKeyGot(const IVoiceMgr& m) { return m.isMessageKeyGot(); }
int32_t LogLevelGet() { return IVoiceMgr::logLevel; }
void LogLevelSet(int32_t level) { IVoiceMgr::logLevel = level; }
int32_t ModeOf(const VoiceMgr& m) { return static_cast<int32_t>(m.GetCurrVoiceMode()); }

}  // namespace

void Quillon_AudioControllerWrap::Register(lua::Binder& binder) {
  binder.Class<AudioController>("AudioController")
      .Function("BuildAudioQueue", &AudioController::BuildAudioQueue)
      .Function("ClearAudioPriorityQueue", &AudioController::ClearAudioPriorityQueue)
      .Function("New", &NewController)
      .End();
}

void Quillon_AudioDataWrap::Register(lua::Binder& binder) {
  binder.Class<AudioData>("AudioData")
      .Method("GetPriority", &AudioData::GetPriority)
      .Function("New", &NewData, &NewDataWith)
      .Variable("id", &AudioData::id)
      .Variable("priority", &AudioData::priority)
      .Variable("triggerTime", &AudioData::triggerTime)
      .Variable("args", &AudioData::args)
      .End();
}

void Quillon_AudioManagerWrap::Register(lua::Binder& binder) {
  binder.Class<AudioManager, engine::Behaviour>("AudioManager")
      .Method("Awake", &Awake)
      .Method("PlayFootstep", &PlayFootstep1, &PlayFootstep2)
      .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
      .Method("PlayMusic", &PlayMusic1, &PlayMusic2, &PlayMusic3, &PlayMusic4)
      .Method("StopMusic", &StopMusic0, &StopMusic1)
      .Method("PauseMusic", &AudioManager::PauseMusic)
      .Method("UnPauseMusic", &AudioManager::UnPauseMusic)
      .Method("PlayState", &PlayState2, &PlayState3, &PlayState4)
      .Method("StopState", &StopState1, &StopState2)
      .Method("PlayPriority", &PlayPriority2, &PlayPriority3)
      .Method("PlayMp3ByPath", &PlayMp31, &PlayMp32, &PlayMp33)
      .Method("LoadAndPlayLocalAudio", &LoadLocal1, &LoadLocal2, &LoadLocal3, &LoadLocal4)
      .Method("PlaySound", &PlaySound1, &PlaySound2, &PlaySound3)
      .Method("PlayGuide", &PlayGuide1, &PlayGuide2, &PlayGuide3)
      .Method("ClearAIBindVoices", &AudioManager::ClearAIBindVoices)
      .Method("GetAudioSourceAI", &AudioManager::GetAudioSourceAI)
      .Method("DelAudioSouceAI", &AudioManager::DelAudioSouceAI)
      .Method("PlayVoice", &PlayVoice2, &PlayVoice3)
      .Method("StopVoice", &AudioManager::StopVoice)
      .Method("StopAllSound", &AudioManager::StopAllSound)
      .Method("StopAllVoice", &AudioManager::StopAllVoice)
      .Method("StopGuide", &AudioManager::StopGuide)
      .Method("MuteMusic", &AudioManager::MuteMusic)
      .Method("MuteSound", &AudioManager::MuteSound)
      .Method("MuteAllVoice", &AudioManager::MuteAllVoice)
      .Method("SetMasterVolume", &AudioManager::SetMasterVolume)
      .Method("SetSoundVolume", &AudioManager::SetSoundVolume)
      .Method("SetVoiceVolume", &AudioManager::SetVoiceVolume)
      .Method("SetAllMinDB", &AudioManager::SetAllMinDB)
      .Method("SetMusicMaxDB", &AudioManager::SetMusicMaxDB)
      .Method("SetGuideMaxDB", &AudioManager::SetGuideMaxDB)
      .Method("SetSoundMaxDB", &AudioManager::SetSoundMaxDB)
      .Method("SetVoiceMaxDB", &AudioManager::SetVoiceMaxDB)
      .Method("GetIdleAudioSource", &AudioManager::GetIdleAudioSource)
      .Method("GetAudioSource3D", &AudioManager::GetAudioSource3D)
      .Method("Recount3D", &AudioManager::Recount3D)
      .Method("GetAudioSourceBG", &AudioManager::GetAudioSourceBG)
      .Method("RemoveReference", &AudioManager::RemoveReference)
      .Method("OnDestroy", &OnDestroy)
      .Variable("importer", &AudioManager::importer)
      .Variable("audioMixer", &AudioManager::audioMixer)
      .Variable("_audioSourceBg", &AudioManager::_audioSourceBg)
      .Variable("_audioSourceGD", &AudioManager::_audioSourceGD)
      .Variable("_audioPriority", &AudioManager::_audioPriority)
      .Variable("_audioSourceSampleVC", &AudioManager::_audioSourceSampleVC)
      .Variable("_audioSourceFT", &AudioManager::_audioSourceFT)
      .Variable("_audioSourceSample2D", &AudioManager::_audioSourceSample2D)
      .Variable("_audioSourceSample3D", &AudioManager::_audioSourceSample3D)
      .StaticProperty("Instance", &AudioManager::Instance)
      .End();
}

void Quillon_AudioPriorityQueueWrap::Register(lua::Binder& binder) {
  binder.Class<AudioPriorityQueue>("AudioPriorityQueue")
      .Method("Pop", &AudioPriorityQueue::Pop)
      .Method("Push", &AudioPriorityQueue::Push)
      .Method("Count", &AudioPriorityQueue::Count)
      .Method("Clear", &AudioPriorityQueue::Clear)
      .Method("GetElement", &AudioPriorityQueue::GetElement)
      .Function("New", &NewQueue, &NewQueueWith)
      .End();
}

void Quillon_AudioToolWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("AudioTool")
      .Function("Init", &AudioTool::Init)
      .Function("SetAudioSessionCategory", &AudioTool::SetAudioSessionCategory)
      .Function("DumpAudioSession", &AudioTool::DumpAudioSession)
      .Function("ObserveAudioSessionChange", &AudioTool::ObserveAudioSessionChange)
      .Function("RequestAudioFocus", &AudioTool::RequestAudioFocus)
      .Function("AbandonAudioFocus", &AudioTool::AbandonAudioFocus)
      .Function("SetVolume", &AudioTool::SetVolume)
      .Function("GetVolume", &AudioTool::GetVolume)
      .Function("SetMusicVolume", &AudioTool::SetMusicVolume)
      .Function("GetMusicVolume", &AudioTool::GetMusicVolume)
      .Function("SetVoiceVolume", &AudioTool::SetVoiceVolume)
      .Function("GetVoiceVolume", &AudioTool::GetVoiceVolume)
      .Function("EnableOverrideVolumeButton", &AudioTool::EnableOverrideVolumeButton)
      .End();
}

void Quillon_IOfflineVoiceWrap::Register(lua::Binder& binder) {
  binder.Class<IOfflineVoice>("IOfflineVoice")
      .Method("SetVoiceMgr", &SetOfflineMgr)
      .Method("Enable", &IOfflineVoice::Enable)
      .Method("Disable", &IOfflineVoice::Disable)
      .Method("SetMaxMessageLength", &IOfflineVoice::SetMaxMessageLength)
      .Method("StartRecording", &IOfflineVoice::StartRecording)
      .Method("StopRecording", &IOfflineVoice::StopRecording)
      .Method("DownloadRecordedFile", &IOfflineVoice::DownloadRecordedFile)
      .Method("PlayDownloadRecrdFile", &IOfflineVoice::PlayDownloadRecrdFile)
      .Method("PlayRecordFile", &IOfflineVoice::PlayRecordFile)
      .Method("StopPlayRecordFile", &IOfflineVoice::StopPlayRecordFile)
      .Method("LocalVoiceToText", &IOfflineVoice::LocalVoiceToText)
      .Method("GetIsRecording", &IOfflineVoice::GetIsRecording)
      .Method("GetRecordingPath", &IOfflineVoice::GetRecordingPath)
      .Method("GetDownloadPath", &IOfflineVoice::GetDownloadPath)
      .Method("Clear", &IOfflineVoice::Clear)
      .Function("New", &NewOffline)
      .Variable("OnStopRecordCallBack", &IOfflineVoice::OnStopRecordCallBack)
      .Variable("SpeechToTextCallBack", &IOfflineVoice::SpeechToTextCallBack)
      .Variable("OnUploadRecordFileSucc", &IOfflineVoice::OnUploadRecordFileSucc)
      .Variable("OnDownloadRecordFileCallBack", &IOfflineVoice::OnDownloadRecordFileCallBack)
      .Variable("OnReportPlayerCallback", &IOfflineVoice::OnReportPlayerCallback)
      .Variable("isASRInitialized", &IOfflineVoice::isASRInitialized)
      .Getter("enabled", &OfflineEnabled)
      .End();
}

void Quillon_IRealtimeVoiceWrap::Register(lua::Binder& binder) {
  binder.Class<IRealtimeVoice>("IRealtimeVoice")
      .Method("SetVoiceMgr", &SetRealtimeMgr)
      .Method("SetUserId", &IRealtimeVoice::SetUserId)
      .Method("GetUserId", &IRealtimeVoice::GetUserId)
      .Method("SetAudience", &IRealtimeVoice::SetAudience)
      .Method("IsAuidence", &IRealtimeVoice::IsAuidence)
      .Method("Enable", &IRealtimeVoice::Enable)
      .Method("Disable", &IRealtimeVoice::Disable)
      .Method("JoinTeamRoom", &IRealtimeVoice::JoinTeamRoom)
      .Method("JoinRangeRoom", &IRealtimeVoice::JoinRangeRoom)
      .Method("JoinNationalRoom", &IRealtimeVoice::JoinNationalRoom)
      .Method("QuitRoom", &IRealtimeVoice::QuitRoom)
      .Method("QuitAllRoom", &IRealtimeVoice::QuitAllRoom)
      .Method("OpenMic", &IRealtimeVoice::OpenMic)
      .Method("CloseMic", &IRealtimeVoice::CloseMic)
      .Method("OpenSpeaker", &IRealtimeVoice::OpenSpeaker)
      .Method("CloseSpeaker", &IRealtimeVoice::CloseSpeaker)
      .Method("EnableRoomMicrophone", &IRealtimeVoice::EnableRoomMicrophone)
      .Method("EnableRoomSpeaker", &IRealtimeVoice::EnableRoomSpeaker)
      .Method("ForbidMemberVoice", &IRealtimeVoice::ForbidMemberVoice)
      .Method("ChangeRole", &IRealtimeVoice::ChangeRole)
      .Method("UpdateCoordinate", &IRealtimeVoice::UpdateCoordinate)
      .Method("SetReportedPlayerInfo", &IRealtimeVoice::SetReportedPlayerInfo)
      .Method("ReportPlayer", &IRealtimeVoice::ReportPlayer)
      .Method("EnableSpeakerphone", &IRealtimeVoice::EnableSpeakerphone)
      .Method("SetRemoteVoicePosition", &IRealtimeVoice::SetRemoteVoicePosition)
      .Method("MuteRemoteAudioStream", &IRealtimeVoice::MuteRemoteAudioStream)
      .Method("MuteAllRemoteAudioStreams", &IRealtimeVoice::MuteAllRemoteAudioStreams)
      .Method("SetRecordingAudioFrameParametersWithSampleRate",
              &IRealtimeVoice::SetRecordingAudioFrameParametersWithSampleRate)
      .Function("New", &NewRealtime)
      .Variable("msTimeout", &IRealtimeVoice::msTimeout)
      .Variable("token", &IRealtimeVoice::token)
      .Variable("joinRoomCallback", &IRealtimeVoice::joinRoomCallback)
      .Variable("quitRoomCallback", &IRealtimeVoice::quitRoomCallback)
      .Variable("volumeIndicationCallback", &IRealtimeVoice::volumeIndicationCallback)
      .Variable("audioRouteChangedCallback", &IRealtimeVoice::audioRouteChangedCallback)
      .Variable("userJoinCallback", &IRealtimeVoice::userJoinCallback)
      .Variable("userLeaveCallback", &IRealtimeVoice::userLeaveCallback)
      .Variable("reportPlayerCallback", &IRealtimeVoice::reportPlayerCallback)
      .Variable("userMuteCallback", &IRealtimeVoice::userMuteCallback)
      .Variable("eventUpdateCallback", &IRealtimeVoice::eventUpdateCallback)
      .Variable("roleChangeCallback", &IRealtimeVoice::roleChangeCallback)
      .Variable("connectionLostCallback", &IRealtimeVoice::connectionLostCallback)
      .Variable("errorCallback", &IRealtimeVoice::errorCallback)
      .Getter("enabled", &RealtimeEnabled)
      .End();
}

void Quillon_IVoiceMgrWrap::Register(lua::Binder& binder) {
  binder.Class<IVoiceMgr, engine::Behaviour>("IVoiceMgr")
      .Function("GetInstance", &IVoiceMgr::GetInstance)
      .Method("IsValid", &IVoiceMgr::IsValid)
      .Method("Init", &IVoiceMgr::Init)
      .Method("SetOpenId", &IVoiceMgr::SetOpenId)
      .Method("StartRealtime", &IVoiceMgr::StartRealtime)
      .Method("StartOffLineTime", &IVoiceMgr::StartOffLineTime)
      .Method("GetRealtimeVoice", &IVoiceMgr::GetRealtimeVoice)
      .Method("GetMessageVoice", &IVoiceMgr::GetMessageVoice)
      .Method("GetMicVolume", &IVoiceMgr::GetMicVolume)
      .Method("SetMicVolume", &IVoiceMgr::SetMicVolume)
      .Method("GetSpeakerVolume", &IVoiceMgr::GetSpeakerVolume)
      .Method("SetSpeakerVolume", &IVoiceMgr::SetSpeakerVolume)
      .Method("EnableSDKLog", &IVoiceMgr::EnableSDKLog)
      .Method("SetVoiceEffects", &IVoiceMgr::SetVoiceEffects)
      .Method("EnableReverb", &IVoiceMgr::EnableReverb)
      .Method("SetReverbMode", &IVoiceMgr::SetReverbMode)
      .Method("GetVoiceIdentify", &IVoiceMgr::GetVoiceIdentify)
      .Method("GetHwState", &IVoiceMgr::GetHwState)
      .Method("ApplyMessageKey", &IVoiceMgr::ApplyMessageKey)
      .Method("EnableCivilMode", &IVoiceMgr::EnableCivilMode)
      .Variable("volumeScale", &IVoiceMgr::volumeScale)
      .Variable("defaultVoiceServer", &IVoiceMgr::defaultVoiceServer)
      .Variable("errorCallback", &IVoiceMgr::errorCallback)
      .Variable("warnCallback", &IVoiceMgr::warnCallback)
      .Variable("quitRoomCallback", &IVoiceMgr::quitRoomCallback)
      .Variable("applyMessageKeyCallback", &IVoiceMgr::applyMessageKeyCallback)
      .Variable("enableKeywordDetect", &IVoiceMgr::enableKeywordDetect)
      .Variable("enableCivilVoice", &IVoiceMgr::enableCivilVoice)
      .StaticProperty("logLevel", &LogLevelGet, &LogLevelSet)
      .Getter("openId", &OpenIdOf)
      .Getter("isMessageKeyGot", &MessageKeyGot)
      .StaticProperty("Instance", &IVoiceMgr::Instance)
      .Constant("LOG_LEVEL_DEBUG", IVoiceMgr::LOG_LEVEL_DEBUG)
      .Constant("LOG_LEVEL_INFO", IVoiceMgr::LOG_LEVEL_INFO)
      .Constant("LOG_LEVEL_ERROR", IVoiceMgr::LOG_LEVEL_ERROR)
      .End();
}

void Quillon_MyAudioListenerWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("MyAudioListener")
      .Function("AudioListenerSwitch", &ListenerSwitchGet, &ListenerSwitchSet)
      .Function("AudioListenerVolume", &ListenerVolumeGet, &ListenerVolumeSet)
      .End();
}

void SonanceAudioTriggerWrap::Register(lua::Binder& binder) {
  binder.Class<SonanceAudioTrigger, engine::Behaviour>("SonanceAudioTrigger")
      .Method("Start", &SonanceAudioTrigger::Start)
      .Method("SetEnviromentAware", &SonanceAudioTrigger::SetEnviromentAware)
      .Method("LoadBank", &SonanceAudioTrigger::LoadBank)
      .Method("UnLoadBank", &SonanceAudioTrigger::UnLoadBank)
      .Method("Play", &SonanceAudioTrigger::Play)
      .Method("ActiveListener", &SonanceAudioTrigger::ActiveListener)
      .Method("InActiveListener", &SonanceAudioTrigger::InActiveListener)
      .Method("RemoveListener", &SonanceAudioTrigger::RemoveListener)
      .Method("SetSwitch", &SonanceAudioTrigger::SetSwitch)
      .Method("SetParamValue", &SonanceAudioTrigger::SetParamValue)
      .Method("UnLoad", &SonanceAudioTrigger::UnLoad)
      .Method("OnDestroy", &SonanceAudioTrigger::OnDestroy)
      .End();
}

void Quillon_MarlowVoice_OfflineVoiceWrap::Register(lua::Binder& binder) {
  binder.Class<OfflineVoice, IOfflineVoice>("OfflineVoice").Function("New", &NewOfflineImpl).End();
}

void Quillon_MarlowVoice_RealtimeVoiceWrap::Register(lua::Binder& binder) {
  binder.Class<RealtimeVoice, IRealtimeVoice>("RealtimeVoice")
      .Method("JoinVoiceRoom", &RealtimeVoice::JoinVoiceRoom)
      .Method("UpdateReceiveRange", &RealtimeVoice::UpdateReceiveRange)
      .Method("EnableRoomMicrophoneAll", &RealtimeVoice::EnableRoomMicrophoneAll)
      .Method("EnableRoomSpeakerAll", &RealtimeVoice::EnableRoomSpeakerAll)
      .Method("RefreshToken", &RealtimeVoice::RefreshToken)
      .Function("New", &NewRealtimeImpl)
      .End();
}

void Quillon_MarlowVoice_VoiceMgrWrap::Register(lua::Binder& binder) {
  binder.Class<VoiceMgr, IVoiceMgr>("VoiceMgr")
      .Method("GetCurrVoiceMode", &ModeOf)
      .Method("GetEngine", &VoiceMgr::GetEngine)
      .End();
}

}  // namespace quillon
