#pragma once
/// The voice manager on the voice service: makes and releases the service, owns both voice parts, and
/// holds the microphone and speaker volumes and the mode.

#include <cstdint>
#include <string>

#include "audio/voice/IVoiceMgr.h"
#include "audio/voice/OfflineVoice.h"
#include "audio/voice/RealtimeVoice.h"
#include "platform/voice/VoiceEngine.h"

namespace quillon {

/// The manager that IVoiceMgr::GetInstance makes, on an object "VoiceMgr" kept across scene loads. Once
/// ended (destroyed or at quit) it holds no service and is not set up again. Main thread.
class VoiceMgr : public Extends<VoiceMgr, IVoiceMgr> {
 public:
  static const TypeInfo& StaticType();

  enum class Mode : int32_t { RealTime = 0, Messages = 1, Translation = 2 };

  /// The voice service's application id and key; deployment settings, empty unless set. The key is
  /// never written to a log line.
  static inline std::string applicationId;
  static inline std::string applicationKey;

  /// Throws "VoiceMgr has been created" when a live manager exists.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  bool IsValid() override { return static_cast<bool>(m_voiceengine); }
  /// True once a service is held; false, making nothing, after the manager has ended.
  bool Init(const std::string& appId, const std::string& appKey, const std::string& openId) override;
  Ref<IRealtimeVoice> StartRealtime() override;
  Ref<IOfflineVoice> StartOffLineTime(bool isSppechToText) override;
  /// The stored volumes, in the service's units; 100 until set, the service's own starting volumes.
  float GetMicVolume() override { return static_cast<float>(micVolume); }
  float GetSpeakerVolume() override { return static_cast<float>(speakerVolume); }
  /// Fractions, times volumeScale; not clamped.
  void SetMicVolume(float volume) override;
  void SetSpeakerVolume(float volume) override;

  void ChangeMode(Mode mode) { currMode = mode; }
  Mode GetCurrVoiceMode() const noexcept { return currMode; }
  Ref<voice::VoiceEngine> GetEngine() const { return m_voiceengine; }
  void Fini();

 private:
  Ref<voice::VoiceEngine> m_voiceengine;
  Mode currMode = Mode::RealTime;
  std::string appId;
  std::string appKey;
  int32_t micVolume = 100;
  int32_t speakerVolume = 100;
  bool ended_ = false;
};

}  // namespace quillon
