#pragma once
/// The script-facing voice manager: the scripts' callbacks and settings, the leveled voice log, and a
/// null implementation that the voice service's manager overrides.

#include <cstdint>
#include <string>

#include "audio/voice/IOfflineVoice.h"
#include "audio/voice/IRealtimeVoice.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// A component; the scripts reach the one manager through GetInstance, which makes a VoiceMgr. Volumes
/// from scripts are fractions, multiplied by volumeScale into the service's units. Main thread.
class IVoiceMgr : public Extends<IVoiceMgr, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  static constexpr int32_t LOG_LEVEL_DEBUG = 0;
  static constexpr int32_t LOG_LEVEL_INFO = 1;
  static constexpr int32_t LOG_LEVEL_ERROR = 2;
  /// Lines of a lower level are left out; 3 or more silences the leveled lines.
  static inline int32_t logLevel = LOG_LEVEL_INFO;

  /// Stays empty on this platform: the manager passes "" and SetOpenId keeps nothing.
  std::string openId;
  /// Service volume units per unit of a script volume.
  float volumeScale = 100;
  std::string defaultVoiceServer;
  Ref<lua::LuaFunction> errorCallback;
  Ref<lua::LuaFunction> warnCallback;
  /// Called with true and the room id at every leave of a room.
  Ref<lua::LuaFunction> quitRoomCallback;
  Ref<lua::LuaFunction> applyMessageKeyCallback;
  bool enableKeywordDetect = false;
  bool enableCivilVoice = false;
  bool isMessageKeyGot() const noexcept { return isMessageKeyGot_; }

  /// The manager in use, made on first use.
  static Ref<IVoiceMgr> GetInstance();
  /// The manager in use, or null; never makes one.
  static Ref<IVoiceMgr> Instance();

  /// The creation handler: makes the two parts.
  void Awake() override;
  virtual bool IsValid() { return false; }
  virtual bool Init(const std::string& appId, const std::string& appKey, const std::string& openId);
  virtual void SetOpenId(const std::string&) {}
  virtual Ref<IRealtimeVoice> StartRealtime() { return realtimeVoice; }
  virtual Ref<IOfflineVoice> StartOffLineTime(bool isSppechToText);
  virtual float GetMicVolume() { return 0; }
  virtual void SetMicVolume(float) {}
  virtual float GetSpeakerVolume() { return 0; }
  virtual void SetSpeakerVolume(float) {}
  virtual void EnableSDKLog(bool) {}
  virtual void SetVoiceEffects(int32_t) {}
  virtual void EnableReverb(bool) {}
  virtual void SetReverbMode(int32_t) {}
  virtual int32_t GetVoiceIdentify() { return -1; }
  virtual int32_t GetHwState() { return -1; }
  virtual void ApplyMessageKey(int32_t, bool) {}
  virtual void EnableCivilMode(bool) {}

  Ref<IRealtimeVoice> GetRealtimeVoice() const { return realtimeVoice; }
  Ref<IOfflineVoice> GetMessageVoice() const { return messageVoice; }

  static void LogDebug(std::string_view message) { Write(LOG_LEVEL_DEBUG, message); }
  static void LogInfo(std::string_view message) { Write(LOG_LEVEL_INFO, message); }
  static void LogError(std::string_view message) { Write(LOG_LEVEL_ERROR, message); }
  template <class... Args>
  static void LogDebugFormat(FormatPattern format, const Args&... args) {
    if (logLevel <= LOG_LEVEL_DEBUG) Write(LOG_LEVEL_DEBUG, Format(format, args...));
  }
  template <class... Args>
  static void LogInfoFormat(FormatPattern format, const Args&... args) {
    if (logLevel <= LOG_LEVEL_INFO) Write(LOG_LEVEL_INFO, Format(format, args...));
  }
  template <class... Args>
  static void LogErrorFormat(FormatPattern format, const Args&... args) {
    if (logLevel <= LOG_LEVEL_ERROR) Write(LOG_LEVEL_ERROR, Format(format, args...));
  }

 protected:
  static inline WeakRef<IVoiceMgr> instance;
  Ref<IRealtimeVoice> realtimeVoice;
  Ref<IOfflineVoice> messageVoice;

 private:
  static void Write(int32_t level, std::string_view message);
  bool isMessageKeyGot_ = false;
};

}  // namespace quillon
