/*
 * Registers the voice base types for reflection and gives them default behaviour that works
 * without a voice service. GetInstance returns the live manager or builds one on a persistent
 * object, and the static instance is how other code finds it afterwards. The base Awake installs
 * plain parts; VoiceMgr overrides it to install its own.
 */
#include "audio/voice/IOfflineVoice.h"
#include "audio/voice/IRealtimeVoice.h"
#include "audio/voice/IVoiceMgr.h"
#include "audio/voice/VoiceMgr.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& IVoiceMgr::StaticType() {
  static const TypeInfo type = ClassBuilder<IVoiceMgr, engine::Behaviour>("Quillon.IVoiceMgr")
                                   .Field("volumeScale", &IVoiceMgr::volumeScale)
                                   .Field("defaultVoiceServer", &IVoiceMgr::defaultVoiceServer)
                                   .Field("enableKeywordDetect", &IVoiceMgr::enableKeywordDetect)
                                   .Field("enableCivilVoice", &IVoiceMgr::enableCivilVoice)
                                   .Build();
  return type;
}

const TypeInfo& IRealtimeVoice::StaticType() {
  static const TypeInfo type = ClassBuilder<IRealtimeVoice, Object>("Quillon.IRealtimeVoice")
                                   .Field("msTimeout", &IRealtimeVoice::msTimeout)
                                   .Build();
  return type;
}

const TypeInfo& IOfflineVoice::StaticType() {
  static const TypeInfo type = ClassBuilder<IOfflineVoice, Object>("Quillon.IOfflineVoice")
                                   .Field("isASRInitialized", &IOfflineVoice::isASRInitialized)
                                   .Build();
  return type;
}

Ref<IVoiceMgr> IVoiceMgr::Instance() { return instance.Lock(); }

Ref<IVoiceMgr> IVoiceMgr::GetInstance() {
  if (Ref<IVoiceMgr> live = instance.Lock()) return live;
  Ref<engine::GameObject> object = engine::GameObject::Create("VoiceMgr");
  DontDestroyOnLoad(object);
  Ref<IVoiceMgr> made = object->AddComponent<VoiceMgr>();
  // Published only after AddComponent returns, because VoiceMgr::Awake throws when instance
  // already locks to a live manager.
  instance = made;
  return made;
}

void IVoiceMgr::Awake() {
  realtimeVoice = MakeRef<IRealtimeVoice>();
  messageVoice = MakeRef<IOfflineVoice>();
}

bool IVoiceMgr::Init(const std::string&, const std::string&, const std::string&) { return false; }

// The flag is ignored here, and the same message part is handed out either way.
Ref<IOfflineVoice> IVoiceMgr::StartOffLineTime(bool) { return messageVoice; }

void IVoiceMgr::Write(int32_t level, std::string_view message) {
  // logLevel is the lowest level that gets through: with logLevel 2, a level 1 message is dropped
  // and level 2 is written.
  if (logLevel > level) return;
  if (level >= LOG_LEVEL_ERROR) {
    engine::Debug::LogError(message);
  } else {
    engine::Debug::Log(message);
  }
}

void IRealtimeVoice::SetVoiceMgr(const Ref<IVoiceMgr>& mgr) { voiceMgr = mgr; }

void IOfflineVoice::SetVoiceMgr(const Ref<IVoiceMgr>& mgr) { voiceMgr = mgr; }

void IOfflineVoice::Clear() {
  // Walks pointers to the fields so that the assignment empties the member itself. Each callback
  // is disposed before its reference is dropped, and empty ones are skipped, so a repeated Clear
  // does nothing.
  for (Ref<lua::LuaFunction>* callback :
       {&OnStopRecordCallBack, &SpeechToTextCallBack, &OnUploadRecordFileSucc, &OnDownloadRecordFileCallBack,
        &OnReportPlayerCallback}) {
    if (*callback) (*callback)->Dispose();
    *callback = nullptr;
  }
}

}  // namespace quillon
