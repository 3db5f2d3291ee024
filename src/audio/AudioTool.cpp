/*
 * Forwards audio focus and volume requests to a Java object, calling its methods by name. Init
 * fetches that object from the Android bridge and Reset drops it; the calls in between share it
 * through a file-level reference. A null reference turns the forwarding calls into no-ops, so
 * callers need no check of their own.
 */
#include "audio/AudioTool.h"

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "runtime/android/AndroidInterface.h"

namespace quillon::AudioTool {

namespace {
Ref<android::JavaObject> androidAudioTool;
Ref<android::JavaObject> androidAudioManager;  // kept as the Java side hands it; nothing here reads it
}  // namespace

// The bridge is checked before anything is stored, so a throw leaves the earlier references as
// they were. A bridge without an "audioTool" does not throw: both references become null and later
// calls are skipped.
void Init() {
  Ref<AndroidInterface> bridge = AndroidInterface::instance;
  if (!bridge || !bridge->gameInstance())
    throw NullReferenceError("AudioTool.Init: the Android bridge is not open");
  androidAudioTool = bridge->gameInstance()->Get<Ref<android::JavaObject>>("audioTool");
  androidAudioManager =
      androidAudioTool ? androidAudioTool->Call<Ref<android::JavaObject>>("getAudioManager") : nullptr;
}

void Reset() {
  androidAudioTool = nullptr;
  androidAudioManager = nullptr;
}

void SetAudioSessionCategory(const std::string&) {}
void DumpAudioSession() {}
void ObserveAudioSessionChange() {}

void RequestAudioFocus(const std::string& category) {
  if (!androidAudioTool) return;
  const bool granted = androidAudioTool->Call<bool>("requestAudioFocus", category);
  engine::Debug::Log("[audio]android RequestAudioFocus:" + ToText(granted));
}

void AbandonAudioFocus() {
  if (androidAudioTool) androidAudioTool->Call<void>("abandonAudioFocus");
}

void SetVolume(int32_t steamType, float volume) {
  if (androidAudioTool) androidAudioTool->Call<void>("setVolume", steamType, volume);
}

float GetVolume(int32_t steamType) {
  // A 0 from here can mean silence or a missing Java tool; the caller cannot tell the two apart.
  // The music and voice getters share this rule.
  return androidAudioTool ? androidAudioTool->Call<float>("getVolume", steamType) : 0.0f;
}

void SetMusicVolume(float volume) {
  if (androidAudioTool) androidAudioTool->Call<void>("setMusicVolume", volume);
}

float GetMusicVolume() { return androidAudioTool ? androidAudioTool->Call<float>("getMusicVolume") : 0.0f; }

void SetVoiceVolume(float volume) {
  if (androidAudioTool) androidAudioTool->Call<void>("setVoiceVolume", volume);
}

float GetVoiceVolume() { return androidAudioTool ? androidAudioTool->Call<float>("getVoiceVolume") : 0.0f; }

void EnableOverrideVolumeButton(bool enable) {
  if (androidAudioTool) androidAudioTool->Call<void>("setOverrideVolumeButton", enable);
}

}  // namespace quillon::AudioTool
