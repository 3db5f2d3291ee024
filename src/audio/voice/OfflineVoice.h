#pragma once
/// The voice-message part on the voice service: the voice folder and the recording flag. No sound is
/// captured on this platform; upload, download, playback and speech-to-text do nothing.

#include <optional>
#include <string>

#include "audio/voice/IOfflineVoice.h"
#include "platform/voice/VoiceEngine.h"

namespace quillon {

/// Made by the voice manager before the service exists; the voice folder is fixed at construction.
/// Main thread.
class OfflineVoice : public Extends<OfflineVoice, IOfflineVoice> {
 public:
  static const TypeInfo& StaticType();
  OfflineVoice();

  /// Holds the service and makes the voice folder, once.
  void Init(const Ref<voice::VoiceEngine>& service);
  void Fini();
  /// The writable folder.
  static std::string GetWritablePath();

  void Enable() override;
  void Disable() override;
  void StartRecording(const std::string& fileName) override;
  void StopRecording() override;
  void PlayRecordFile(const std::string&) override {}
  void StopPlayRecordFile() override {}
  void LocalVoiceToText(const std::string&) override {}
  std::optional<std::string> GetRecordingPath() override { return voiceFileRootPath; }
  std::optional<std::string> GetDownloadPath() override { return voiceFileRootPath; }

 private:
  Ref<voice::VoiceEngine> voiceEngine;
  std::string voiceFileRootPath;
};

}  // namespace quillon
