#pragma once
/// The one place where the game's sound is played: music, state sounds, channels, pools and file loads.

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioFileImporter.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/routine/Routine.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// An authored component: its object carries the sources, samples, mixer and importer that the public
/// fields name, and the scripts drive it. Volumes are linear 0 to 1, mixer levels in dB. The newest manager
/// is the instance. Playback runs in unscaled time; fades step in scaled time. Main thread.
class AudioManager : public Extends<AudioManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The fade state of one looping source, the music's (id 0) or a state sound's.
  class FadeAudioData : public Extends<FadeAudioData, Object> {
   public:
    static const TypeInfo& StaticType();
    FadeAudioData() = default;
    explicit FadeAudioData(int32_t id) : audioId(id) {}
    int32_t audioId = 0;
    int32_t dirTarget = 0;  ///< +1 fading in, -1 fading out
    float deltaSpeed = 0;   ///< volume per second of scaled time, signed; infinite for an instant fade
    float curVolume = 0;
    float aimVolume = 0;
    Ref<engine::AudioSource> audioSource;

   private:
    friend class AudioManager;
    bool settled_ = true;  // the fade reached its target and did what its end asks
  };

  Ref<engine::AudioFileImporter> importer;
  Ref<engine::AudioMixer> audioMixer;
  Ref<engine::AudioSource> _audioSourceBg;
  Ref<engine::AudioSource> _audioSourceGD;
  /// Priority p plays on element p - 1.
  std::vector<Ref<engine::AudioSource>> _audioPriority;
  Ref<engine::AudioSource> _audioSourceSampleVC;
  Ref<engine::AudioSource> _audioSourceFT;
  Ref<engine::AudioSource> _audioSourceSample2D;
  Ref<engine::AudioSource> _audioSourceSample3D;

  /// The current manager, or null.
  static Ref<AudioManager> Instance();

  Ref<engine::AudioSource> PlayMusic(const Ref<engine::AudioClip>& audioClip, float fadeTime, float startTime,
                                     float volume);
  void StopMusic(float fadeTime);
  void PauseMusic();
  void UnPauseMusic();
  void MuteMusic(bool isMute);
  Ref<engine::AudioSource> GetAudioSourceBG() const { return _audioSourceBg; }

  Ref<engine::AudioSource> PlayState(int32_t audioId, const Ref<engine::AudioClip>& audioClip, float fadeTime,
                                     float volume);
  void StopState(int32_t id, float fadeTime);

  Ref<engine::AudioSource> PlayFootstep(const Ref<engine::AudioClip>& audioClip, float volume);
  Ref<engine::AudioSource> PlayGuide(const Ref<engine::AudioClip>& audioClip, bool canMultiPlay,
                                     float volume);
  void StopGuide();
  /// Priority 1 to 5; 6 or more warns and plays nothing; below 1 throws IndexError.
  Ref<engine::AudioSource> PlayPriority(const Ref<engine::AudioClip>& audioClip, int32_t priority,
                                        float volume);
  Ref<engine::AudioSource> PlaySound(const Ref<engine::AudioClip>& audioClip, bool loop, float volume);

  /// The first 2D source that plays nothing and is held by no state or load, else a new copy of the sample.
  Ref<engine::AudioSource> GetIdleAudioSource();
  void StopAllSound();
  /// The next 3D source in order, playing or not.
  Ref<engine::AudioSource> GetAudioSource3D();
  /// Destroys every 3D source but the sample.
  void Recount3D();

  Ref<engine::AudioSource> PlayVoice(int32_t voiceNumber, const Ref<engine::AudioClip>& audioClip,
                                     float volume);
  void StopVoice(int32_t voiceNumber);
  /// The source bound to the number, binding a free one or a copy of the voice sample. A manager
  /// without a voice sample throws and binds nothing.
  Ref<engine::AudioSource> GetAudioSourceAI(int32_t voiceNumber);
  void DelAudioSouceAI(int32_t voiceNumber);
  void StopAllVoice();
  void ClearAIBindVoices();
  void MuteAllVoice(bool isMute);
  void MuteSound(bool isMute);

  /// Plays the file on `specAudioSource`, or an idle 2D source when null; the source is returned before
  /// the file has loaded.
  Ref<engine::AudioSource> PlayMp3ByPath(const std::string& filePath, float volume,
                                         const Ref<engine::AudioSource>& specAudioSource);
  /// Plays the file, then calls `callback` with the clip.
  void LoadAndPlayLocalAudio(const std::string& filePath, float volume, const Ref<lua::LuaFunction>& callback,
                             const Ref<engine::AudioSource>& audioSource);

  /// Sets "MasterVolume" to `volume` dB as given.
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  /// Sets "SoundVolume" and "GuideVolume".
  void SetSoundVolume(float volume);
  void SetVoiceVolume(float volume);
  void SetAllMinDB(int32_t value) { _allMinDB = value; }
  void SetMusicMaxDB(int32_t value) { _musicMaxDB = value; }
  void SetGuideMaxDB(int32_t value) { _guideMaxDB = value; }
  void SetSoundMaxDB(int32_t value) { _soundMaxDB = value; }
  void SetVoiceMaxDB(int32_t value) { _voiceMaxDB = value; }
  /// Clears the instance if it is this manager.
  void RemoveReference();

  /// The creation and destruction handlers, public because the scripts may call them.
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// What tests read: the state ids alive, and the last level sent per group.
  size_t StateCount() const noexcept { return _stateFadeDatas.size(); }
  const std::vector<Ref<engine::AudioSource>>& Pool2D() const noexcept { return _audioSource2D; }
  const std::vector<Ref<engine::AudioSource>>& Pool3D() const noexcept { return _audioSource3D; }
  const std::vector<Ref<engine::AudioSource>>& VoiceSources() const noexcept { return _audioSourceVC; }

 private:
  static void StartFadeIn(FadeAudioData& fade, float volume, float fadeTime);
  static void StartFadeOut(FadeAudioData& fade, float fadeTime);
  void checkFadeVolume(FadeAudioData* fadeData);
  float MapLevel(float volume, int32_t maxDB) const;
  void SetMixer(const char* parameter, float level);
  Ref<engine::AudioSource> CopySample(const Ref<engine::AudioSource>& sample, const std::string& name);
  Ref<engine::AudioSource> GetAudioSource(std::vector<Ref<engine::AudioSource>>& audioSourceList,
                                          int32_t& bindListId,
                                          const Ref<engine::AudioSource>& audioSourceSample);
  Ref<engine::AudioSource> FindAudioSourceAI(int32_t number);
  bool IsHeld(const engine::AudioSource& source) const;
  engine::Routine LoadMusic(std::string filepath, Ref<engine::AudioSource> audioSource, bool fromPool);
  engine::Routine LoadAudioEnumerator(std::string filePath, float volume,
                                      Ref<engine::AudioSource> audioSource, Ref<lua::LuaFunction> callback,
                                      bool fromPool);
  /// Starts an import on the importer and marks the source held until the load ends; its ticket.
  uint64_t BeginLoad(const std::string& filePath, const Ref<engine::AudioSource>& source);
  void EndLoad(const Ref<engine::AudioSource>& source);
  /// The clip of a finished load, or null when it failed or a newer load took the importer (with a warning).
  Ref<engine::AudioClip> FinishedClip(uint64_t ticket, const std::string& filePath) const;

  static inline WeakRef<AudioManager> _instance;
  std::vector<int32_t> _releaseIdList;
  std::vector<Ref<engine::AudioSource>> _audioSourceVC;
  std::vector<int32_t> _audioNumberVC;
  std::vector<Ref<engine::AudioSource>> _audioSource2D;
  int32_t _audiosourceId_3D = 0;
  std::vector<Ref<engine::AudioSource>> _audioSource3D;
  float _musicVolume = 1;
  float _soundVolume = 1;
  float _voiceVolume = 1;
  int32_t _allMinDB = -40;
  int32_t _musicMaxDB = 0;
  int32_t _guideMaxDB = 0;
  int32_t _soundMaxDB = 0;
  int32_t _voiceMaxDB = 0;
  Ref<FadeAudioData> _musicFadeData;
  OrderedMap<int32_t, Ref<FadeAudioData>> _stateFadeDatas;
  std::vector<Ref<engine::AudioSource>> loadingSources_;  // one entry per load in progress
  uint64_t loadTicket_ = 0;                               // the load that owns the importer
};

}  // namespace quillon
