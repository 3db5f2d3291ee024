#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/android/JavaObject.h"

namespace quillon::android {

/// The Java side's audio tool: audio focus, volumes by stream type and for music and voice, and the
/// volume buttons. Volumes are kept as given, in the Java side's scale; a stream never set reads 1.
/// Thread-safe.
class AudioTool : public Extends<AudioTool, JavaObject> {
 public:
  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  AudioTool();

  Ref<JavaObject> GetAudioManager() const { return audioManager_; }
  bool RequestAudioFocus(const std::string& category);
  void AbandonAudioFocus();
  void SetVolume(int32_t streamType, float volume);
  float GetVolume(int32_t streamType) const;
  void SetMusicVolume(float volume);
  float GetMusicVolume() const;
  void SetVoiceVolume(float volume);
  float GetVoiceVolume() const;
  void SetOverrideVolumeButton(bool enable);

  // What tests read and set.
  /// Whether a focus request is granted; true unless set.
  void SetFocusGranted(bool granted);
  /// The category holding the focus, or "" when none does.
  std::string FocusCategory() const;
  bool IsVolumeButtonOverridden() const;

 private:
  mutable std::mutex mutex_;
  Ref<JavaObject> audioManager_;
  std::map<int32_t, float> streams_;
  float music_ = 1;
  float voice_ = 1;
  bool focusGranted_ = true;
  std::string focus_;
  bool overrideButtons_ = false;
};

}  // namespace quillon::android
