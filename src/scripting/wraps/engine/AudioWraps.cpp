/*
 * Opens audio clips, sources, mixers, the file importer and the listener to scripts. Most
 * functions forward one call to the engine object and hold no state of their own. Importing is the
 * exception in use: Import returns nothing, so a script starts it and then reads the outcome from
 * the importer's getters. The listener's pause and volume are static and need no object.
 */
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioFileImporter.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::AudioClip;
using engine::AudioFileImporter;
using engine::AudioMixer;
using engine::AudioSource;

namespace {
float Length(const AudioClip& clip) { return clip.length(); }
int32_t Samples(const AudioClip& clip) { return clip.samples(); }
int32_t Channels(const AudioClip& clip) { return clip.channels(); }
int32_t Frequency(const AudioClip& clip) { return clip.frequency(); }
// Three int32_t arguments stand in a row, so a wrong order would compile. Create("beep", 22050, 1,
// 44100, false) asks for 22050 samples on 1 channel at a frequency of 44100, which is half a
// second of sound.
Ref<AudioClip> Create(std::string name, int32_t samples, int32_t channels, int32_t frequency, bool stream) {
  return AudioClip::Create(std::move(name), samples, channels, frequency, stream);
}

Ref<AudioClip> ClipOf(const AudioSource& source) { return source.clip(); }
// Moves the handle on, so the source takes over the reference that came in.
void SetClip(AudioSource& source, Ref<AudioClip> clip) { source.SetClip(std::move(clip)); }
bool LoopOf(const AudioSource& source) { return source.loop(); }
void SetLoop(AudioSource& source, bool loop) { source.SetLoop(loop); }
float VolumeOf(const AudioSource& source) { return source.volume(); }
void SetVolume(AudioSource& source, float volume) { source.SetVolume(volume); }
bool MuteOf(const AudioSource& source) { return source.mute(); }
void SetMute(AudioSource& source, bool mute) { source.SetMute(mute); }
float TimeOf(const AudioSource& source) { return source.time(); }
void SetTime(AudioSource& source, float seconds) { source.SetTime(seconds); }
float BlendOf(const AudioSource& source) { return source.spatialBlend(); }
void SetBlend(AudioSource& source, float blend) { source.SetSpatialBlend(blend); }
bool IsPlaying(const AudioSource& source) { return source.isPlaying(); }
// The clip is given with the call, and the source's own clip property is not assigned here.
void OneShot(AudioSource& source, Ref<AudioClip> clip) { source.PlayOneShot(clip); }
void OneShotScaled(AudioSource& source, Ref<AudioClip> clip, float scale) { source.PlayOneShot(clip, scale); }

// Hands back the mixer's own bool, so a script can tell whether the value was accepted.
bool SetFloat(AudioMixer& mixer, std::string name, float value) { return mixer.SetFloat(name, value); }
/// The value, or nil for an unknown name.
std::optional<float> GetFloat(const AudioMixer& mixer, std::string name) {
  float value = 0;
  // value is read only after the mixer reports success, so the initial 0 never passes for a real
  // setting. A parameter that is 0 returns 0, which counts as true in a Lua condition, while an
  // unknown one returns nil.
  if (!mixer.GetFloat(name, value)) return std::nullopt;
  return value;
}

// A script polls this after Import, then looks at isError before it uses audioClip.
bool IsDone(const AudioFileImporter& importer) { return importer.isDone(); }
bool IsError(const AudioFileImporter& importer) { return importer.isError(); }
Ref<AudioClip> ImportedClip(const AudioFileImporter& importer) { return importer.audioClip(); }
void Import(AudioFileImporter& importer, std::string path) { importer.Import(path); }

// These four call static functions, so a change made by one script is what the next one reads.
bool Paused() { return engine::AudioListener::pause(); }
void SetPaused(bool paused) { engine::AudioListener::SetPause(paused); }
float ListenerVolume() { return engine::AudioListener::volume(); }
void SetListenerVolume(float volume) { engine::AudioListener::SetVolume(volume); }
}  // namespace

void Engine_AudioWrap::Register(lua::Binder& binder) {
  binder.Class<AudioClip, engine::Asset>("AudioClip")
      .Function("Create", &Create)
      .Getter("length", &Length)
      .Getter("samples", &Samples)
      .Getter("channels", &Channels)
      .Getter("frequency", &Frequency)
      .End();
  // Play, Stop, Pause and UnPause are bound straight to the class. PlayOneShot needs two functions
  // because its scale is optional to scripts.
  binder.Class<AudioSource, engine::Behaviour>("AudioSource")
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("PlayOneShot", &OneShot, &OneShotScaled)
      .Property("clip", &ClipOf, &SetClip)
      .Property("loop", &LoopOf, &SetLoop)
      .Property("volume", &VolumeOf, &SetVolume)
      .Property("mute", &MuteOf, &SetMute)
      .Property("time", &TimeOf, &SetTime)
      .Property("spatialBlend", &BlendOf, &SetBlend)
      .Getter("isPlaying", &IsPlaying)
      .End();
  // No constructor or factory is registered, so scripts must get a mixer from elsewhere, for
  // instance as a loaded asset.
  binder.Class<AudioMixer, engine::Asset>("AudioMixer")
      .Method("SetFloat", &SetFloat)
      .Method("GetFloat", &GetFloat)
      .End();
  binder.Class<AudioFileImporter, engine::Behaviour>("AudioFileImporter")
      .Method("Import", &Import)
      .Getter("isDone", &IsDone)
      .Getter("isError", &IsError)
      .Getter("audioClip", &ImportedClip)
      .End();
  // StaticProperty puts pause and volume on the class itself: a script writes AudioListener.pause
  // = true without finding a listener first.
  binder.Class<engine::AudioListener, engine::Behaviour>("AudioListener")
      .StaticProperty("pause", &Paused, &SetPaused)
      .StaticProperty("volume", &ListenerVolume, &SetListenerVolume)
      .End();
}

}  // namespace quillon::wraps
