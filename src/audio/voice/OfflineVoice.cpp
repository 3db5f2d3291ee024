/*
 * Tracks whether a voice message is being recorded and switches the manager's civil mode along
 * with it, without capturing sound. The object is constructed first, which fixes the folder path;
 * Init then supplies the service, and until that happens enabling and recording do nothing. Fini
 * undoes Init, after which another Init may supply a service again.
 */
#include "audio/voice/OfflineVoice.h"

#include "audio/voice/IVoiceMgr.h"
#include "content/files/FileTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& OfflineVoice::StaticType() {
  static const TypeInfo type =
      ClassBuilder<OfflineVoice, IOfflineVoice>("Quillon.MarlowVoice.OfflineVoice").Build();
  return type;
}

OfflineVoice::OfflineVoice() : voiceFileRootPath(GetWritablePath() + "/voice") {
  engine::Debug::Log("OrVoice data path: " + voiceFileRootPath);
}

std::string OfflineVoice::GetWritablePath() { return GameConfig::persistentDataPath; }

void OfflineVoice::Init(const Ref<voice::VoiceEngine>& service) {
  if (voiceEngine) return;
  voiceEngine = service;
  // A folder that cannot be made is logged there; messages then simply have nowhere to go.
  FileTool::CreateDirectorySafe(voiceFileRootPath);
}

void OfflineVoice::Fini() {
  if (!voiceEngine) return;
  // Must come before the service is dropped, because Disable returns at once without one and would
  // leave the flags set.
  Disable();
  voiceEngine = nullptr;
  Clear();
}

void OfflineVoice::Enable() {
  if (!enabled_ && voiceEngine) enabled_ = true;
}

void OfflineVoice::Disable() {
  if (!enabled_ || !voiceEngine) return;
  isRecording = false;
  enabled_ = false;
  isASRInitialized = false;
}

void OfflineVoice::StartRecording(const std::string&) {
  if (!voiceEngine) return;
  if (isRecording) {
    IVoiceMgr::LogDebug("StartRecording Failed! already in recoding");
    return;
  }
  // The manager is held weakly, so it may be gone; the recording flag changes all the same.
  if (Ref<IVoiceMgr> manager = voiceMgr.Lock()) manager->EnableCivilMode(true);
  isRecording = true;
}

void OfflineVoice::StopRecording() {
  if (!voiceEngine) return;
  isRecording = false;
  if (Ref<IVoiceMgr> manager = voiceMgr.Lock()) manager->EnableCivilMode(false);
}

}  // namespace quillon
