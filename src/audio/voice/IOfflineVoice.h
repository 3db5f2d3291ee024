#pragma once
/// The script-facing voice-message part: the scripts' callbacks, the recording flag, and operations that
/// do nothing until an implementation replaces them.

#include <optional>
#include <string>

#include "base/TypeInfo.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

class IVoiceMgr;

/// The scripts may make one of their own, which keeps the null behaviour. Main thread.
class IOfflineVoice : public Extends<IOfflineVoice, Object> {
 public:
  static const TypeInfo& StaticType();

  Ref<lua::LuaFunction> OnStopRecordCallBack;
  Ref<lua::LuaFunction> SpeechToTextCallBack;
  Ref<lua::LuaFunction> OnUploadRecordFileSucc;
  Ref<lua::LuaFunction> OnDownloadRecordFileCallBack;
  Ref<lua::LuaFunction> OnReportPlayerCallback;
  bool isASRInitialized = false;
  WeakRef<IVoiceMgr> voiceMgr;

  bool enabled() const noexcept { return enabled_; }

  virtual void Enable() {}
  virtual void Disable() {}
  virtual int32_t SetMaxMessageLength(int32_t) { return -1; }
  virtual void StartRecording(const std::string&) {}
  virtual void StopRecording() {}
  virtual void DownloadRecordedFile(const std::string&, int32_t) {}
  virtual void PlayDownloadRecrdFile(const std::string&) {}
  virtual void PlayRecordFile(const std::string&) {}
  virtual void StopPlayRecordFile() {}
  virtual void LocalVoiceToText(const std::string&) {}
  /// Null on the base.
  virtual std::optional<std::string> GetRecordingPath() { return std::nullopt; }
  virtual std::optional<std::string> GetDownloadPath() { return std::nullopt; }
  /// Releases the five callbacks.
  virtual void Clear();

  void SetVoiceMgr(const Ref<IVoiceMgr>& mgr);
  bool GetIsRecording() const noexcept { return isRecording; }

 protected:
  bool isRecording = false;
  bool enabled_ = false;
};

}  // namespace quillon
