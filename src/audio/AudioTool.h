#pragma once
/// The bridge to the Android application's audio tool: audio focus, stream volumes and the volume buttons.

#include <cstdint>
#include <string>

#include "platform/android/JavaObject.h"

namespace quillon {

/// Static. Before Init every call is skipped and the getters answer 0; afterwards each goes to the Java
/// tool by name, and an error there reaches the caller. The session calls do nothing on this platform.
/// Main thread.
namespace AudioTool {
/// Takes the game instance's "audioTool" and its audio manager; throws NullReferenceError without the
/// Android bridge.
void Init();
void SetAudioSessionCategory(const std::string& category);
void DumpAudioSession();
void ObserveAudioSessionChange();
/// Logs whether the focus was granted.
void RequestAudioFocus(const std::string& category);
void AbandonAudioFocus();
/// `steamType` is the Java side's stream number, passed through.
void SetVolume(int32_t steamType, float volume);
float GetVolume(int32_t steamType);
void SetMusicVolume(float volume);
float GetMusicVolume();
void SetVoiceVolume(float volume);
float GetVoiceVolume();
void EnableOverrideVolumeButton(bool enable);
/// Forgets the Java objects, as before Init; for tests and shutdown.
void Reset();
}  // namespace AudioTool

}  // namespace quillon
