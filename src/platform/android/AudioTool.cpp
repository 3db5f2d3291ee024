/*
 * Stores the audio settings that callers pass in and hands them back; no call here changes the
 * sound itself. Calls come in directly from C++ or by the Java names bound in DescribeClass, and
 * both ways end in the same methods. One mutex guards the settings, so a value set on one thread
 * can be read on another. The audio manager object is created with the tool and not replaced, so
 * reading it needs no lock.
 */
#include "platform/android/AudioTool.h"

namespace quillon::android {

namespace {

/// The system's audio manager as the tool hands it out; the native side only keeps it.
Ref<JavaClass> AudioManagerClass() {
  static const Ref<JavaClass> javaClass = JavaClassBuilder<JavaObject>("android.media.AudioManager").Build();
  return javaClass;
}

}  // namespace

const TypeInfo& AudioTool::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioTool, JavaObject>("Android.AudioTool").Build();
  return type;
}

Ref<JavaClass> AudioTool::DescribeClass() {
  // Built once, on the first call, and shared by all tools; C++ makes this initialisation
  // thread-safe.
  static const Ref<JavaClass> javaClass =
      JavaClassBuilder<AudioTool>("com.vendrel.game.AudioTool")
          .Method("getAudioManager", &AudioTool::GetAudioManager)
          .Method("requestAudioFocus", &AudioTool::RequestAudioFocus)
          .Method("abandonAudioFocus", &AudioTool::AbandonAudioFocus)
          .Method("setVolume", &AudioTool::SetVolume)
          .Method("getVolume", &AudioTool::GetVolume)
          .Method("setMusicVolume", &AudioTool::SetMusicVolume)
          .Method("getMusicVolume", &AudioTool::GetMusicVolume)
          .Method("setVoiceVolume", &AudioTool::SetVoiceVolume)
          .Method("getVoiceVolume", &AudioTool::GetVoiceVolume)
          .Method("setOverrideVolumeButton", &AudioTool::SetOverrideVolumeButton)
          .Build();
  return javaClass;
}

AudioTool::AudioTool() : Extends(DescribeClass()), audioManager_(MakeRef<JavaObject>(AudioManagerClass())) {}

bool AudioTool::RequestAudioFocus(const std::string& category) {
  std::lock_guard lock(mutex_);
  // A refused request leaves the category of an earlier grant in place. A granted one replaces it,
  // and no stack is kept: after requests for "a" and then "b", a single abandon leaves no holder.
  if (focusGranted_) focus_ = category;
  return focusGranted_;
}

void AudioTool::AbandonAudioFocus() {
  std::lock_guard lock(mutex_);
  focus_.clear();
}

void AudioTool::SetVolume(int32_t streamType, float volume) {
  std::lock_guard lock(mutex_);
  streams_[streamType] = volume;
}

float AudioTool::GetVolume(int32_t streamType) const {
  std::lock_guard lock(mutex_);
  const auto found = streams_.find(streamType);
  // Looks up with find because operator[] would insert a 0 for an unknown stream, and cannot be
  // used in a const method.
  return found == streams_.end() ? 1.0f : found->second;
}

void AudioTool::SetMusicVolume(float volume) {
  std::lock_guard lock(mutex_);
  music_ = volume;
}

float AudioTool::GetMusicVolume() const {
  std::lock_guard lock(mutex_);
  return music_;
}

void AudioTool::SetVoiceVolume(float volume) {
  std::lock_guard lock(mutex_);
  voice_ = volume;
}

float AudioTool::GetVoiceVolume() const {
  std::lock_guard lock(mutex_);
  return voice_;
}

void AudioTool::SetOverrideVolumeButton(bool enable) {
  std::lock_guard lock(mutex_);
  overrideButtons_ = enable;
}

void AudioTool::SetFocusGranted(bool granted) {
  // Only later requests see the new flag; a category already held stays.
  std::lock_guard lock(mutex_);
  focusGranted_ = granted;
}

std::string AudioTool::FocusCategory() const {
  std::lock_guard lock(mutex_);
  return focus_;
}

bool AudioTool::IsVolumeButtonOverridden() const {
  std::lock_guard lock(mutex_);
  return overrideButtons_;
}

}  // namespace quillon::android
