/*
 * Plays music, state sounds, one-shot effects, AI voices and audio files through engine sources,
 * and sends volume levels to the mixer. Looping music and state sounds each own a fade record that
 * Update steps every frame; a state's record is erased once its fade-out ends. The 2D pool, the 3D
 * list and the voice list each begin with their authored sample and grow by copying it. State
 * sounds and file loads borrow from the 2D pool and count as holding their source, so it is not
 * handed out twice. File loads share one importer, and a ticket number tells a waiting load
 * whether a newer one has taken it over.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "base/Error.h"
#include "base/Text.h"
#include "base/TypeInfoContainers.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon {

using engine::AudioClip;
using engine::AudioSource;
namespace Debug = engine::Debug;

namespace {
// The mixer level for a volume of zero or less, used in place of the interpolated one.
constexpr float kSilenceDB = -80.0f;

void Warn(const char* message) { Debug::LogWarning(message); }
}  // namespace

// Built on the first call and shared afterwards. The private settled_ flag is not registered, only
// the public fields are.
const TypeInfo& AudioManager::FadeAudioData::StaticType() {
  static const TypeInfo type = ClassBuilder<FadeAudioData, Object>("Quillon.AudioManager.FadeAudioData")
                                   .Field("audioId", &FadeAudioData::audioId)
                                   .Field("dirTarget", &FadeAudioData::dirTarget)
                                   .Field("deltaSpeed", &FadeAudioData::deltaSpeed)
                                   .Field("curVolume", &FadeAudioData::curVolume)
                                   .Field("aimVolume", &FadeAudioData::aimVolume)
                                   .Field("audioSource", &FadeAudioData::audioSource)
                                   .Build();
  return type;
}

// Registers the authored references alone; the pools, voice bindings, fades and load state are
// runtime data and stay out.
const TypeInfo& AudioManager::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioManager, engine::Behaviour>("Quillon.AudioManager")
                                   .Field("importer", &AudioManager::importer)
                                   .Field("audioMixer", &AudioManager::audioMixer)
                                   .Field("_audioSourceBg", &AudioManager::_audioSourceBg)
                                   .Field("_audioSourceGD", &AudioManager::_audioSourceGD)
                                   .Field("_audioPriority", &AudioManager::_audioPriority)
                                   .Field("_audioSourceSampleVC", &AudioManager::_audioSourceSampleVC)
                                   .Field("_audioSourceFT", &AudioManager::_audioSourceFT)
                                   .Field("_audioSourceSample2D", &AudioManager::_audioSourceSample2D)
                                   .Field("_audioSourceSample3D", &AudioManager::_audioSourceSample3D)
                                   .Build();
  return type;
}

Ref<AudioManager> AudioManager::Instance() { return _instance.Lock(); }

void AudioManager::Awake() {
  // The newest manager wins. The one it replaces came with an earlier load of a scene and outlives it only
  // through its mark, so it goes, with the sources that would otherwise hold their clips and play on.
  if (const Ref<AudioManager> previous = _instance.Lock(); previous && previous.Get() != this) {
    // Two managers on one object: destroying the object would take this new manager along, so only
    // the older component goes.
    if (previous->GetGameObject() == GetGameObject()) {
      Destroy(previous);
    } else {
      Destroy(previous->GetGameObject());
    }
  }
  _instance = Ref<AudioManager>(this);
  DontDestroyOnLoad(GetGameObject());
}

void AudioManager::OnDestroy() { RemoveReference(); }

void AudioManager::RemoveReference() {
  // A replaced manager may be destroyed after the new one has registered itself, so the reference
  // is cleared only by the manager it points to.
  if (_instance.Lock().Get() == this) _instance = nullptr;
}

// ---- Fades

void AudioManager::StartFadeIn(FadeAudioData& fade, float volume, float fadeTime) {
  fade.dirTarget = 1;
  // A fade-in starts from silence even when the source is already audible. With volume 0.8 and
  // fadeTime 2 the speed is 0.4 per second, so half a second later the volume is 0.2.
  fade.curVolume = 0;
  // A NaN target could never be reached, and the fade-out after it would never end: it fades to silence.
  fade.aimVolume = std::isnan(volume) ? 0.0f : volume;
  // A fadeTime of zero or less gives an infinite speed with the target's sign, so the first frame
  // with time in it overshoots and is clamped to the target.
  fade.deltaSpeed = fadeTime > 0 ? (fade.aimVolume - fade.curVolume) / fadeTime
                                 : std::copysign(std::numeric_limits<float>::infinity(), fade.aimVolume);
  fade.settled_ = false;
}

void AudioManager::StartFadeOut(FadeAudioData& fade, float fadeTime) {
  // The fade-out leaves from the current volume, not from the old target: at 0.6 with fadeTime 3
  // the speed is -0.2 per second. Interrupting a fade-in therefore causes no jump.
  fade.dirTarget = -1;
  fade.aimVolume = 0;
  fade.deltaSpeed = fadeTime > 0 ? (0 - fade.curVolume) / fadeTime : -std::numeric_limits<float>::infinity();
  fade.settled_ = false;
}

// Advances one fade by one frame and writes the result to its source. A null or settled fade is
// skipped, so once a fade is over the source's volume is no longer overwritten here.
void AudioManager::checkFadeVolume(FadeAudioData* fadeData) {
  if (fadeData == nullptr || fadeData->settled_) return;
  FadeAudioData& fade = *fadeData;
  if (fade.curVolume != fade.aimVolume) {
    // A frame of no time moves nothing, which also keeps an instant fade's infinite speed from making NaN.
    const float delta = engine::Time::DeltaTime();
    if (!(delta > 0)) return;
    fade.curVolume += fade.deltaSpeed * delta;
    // Leaving an unbounded volume at an unbounded speed gives NaN: that step lands on the target.
    if (std::isnan(fade.curVolume)) fade.curVolume = fade.aimVolume;
    // Clamping returns the target itself, which is what lets the exact float comparison below
    // succeed. With a target of 0.8, a step from 0.75 to 0.85 becomes 0.8.
    fade.curVolume = fade.dirTarget > 0 ? std::min(fade.curVolume, fade.aimVolume)
                                        : std::max(fade.curVolume, fade.aimVolume);
  }
  if (fade.curVolume == fade.aimVolume) {
    // Reaching the target ends the fade once; a fade-out that began at silence ends at its first step.
    fade.settled_ = true;
    if (fade.dirTarget < 0) {
      if (fade.audioSource) fade.audioSource->Stop();
      // Only noted here, because Update is iterating the map of states while this runs and erases
      // the entries afterwards.
      _releaseIdList.push_back(fade.audioId);
    }
  }
  if (fade.audioSource) fade.audioSource->SetVolume(fade.curVolume);
}

void AudioManager::Update() {
  // The music goes first, before the list is cleared. Its finished fade-out also pushes an id, 0,
  // which would otherwise erase a state sound that uses id 0.
  checkFadeVolume(_musicFadeData.Get());
  _releaseIdList.clear();
  for (auto& [id, fade] : _stateFadeDatas) checkFadeVolume(fade.Get());
  // Erasing the record ends the state's hold on its source, which returns it to the idle 2D
  // sources.
  for (int32_t id : _releaseIdList) _stateFadeDatas.erase(id);
}

// ---- Music and states

Ref<AudioSource> AudioManager::PlayMusic(const Ref<AudioClip>& audioClip, float fadeTime, float startTime,
                                         float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlayMusic(audioClip is null)!");
    return nullptr;
  }
  Debug::Log("PlayMusic:" + ToText(volume));
  // Asking for the clip that is already set keeps it, but the fade, the position and the volume
  // below are still restarted.
  if (_audioSourceBg->clip() != audioClip) {
    _audioSourceBg->SetLoop(true);
    _audioSourceBg->SetClip(audioClip);
  }
  // The record is made once and reused for every later track; unlike a state's record it survives
  // the end of a fade-out.
  if (!_musicFadeData) {
    _musicFadeData = MakeRef<FadeAudioData>();
    _musicFadeData->audioSource = _audioSourceBg;
  }
  StartFadeIn(*_musicFadeData, volume, fadeTime);
  _audioSourceBg->SetTime(std::max(0.0f, startTime));
  // Silent until Update takes the first fade step, so the track does not start with a burst at the
  // source's previous volume.
  _audioSourceBg->SetVolume(0);
  // A track still fading out is playing, so it carries on from the new position with its fade
  // turned round.
  if (!_audioSourceBg->isPlaying()) _audioSourceBg->Play();
  return _audioSourceBg;
}

void AudioManager::StopMusic(float fadeTime) {
  // Only starts the fade; the source is stopped by checkFadeVolume when silence is reached. Before
  // any music was played there is no record and nothing happens.
  if (_musicFadeData) StartFadeOut(*_musicFadeData, fadeTime);
}

void AudioManager::PauseMusic() { _audioSourceBg->Pause(); }
void AudioManager::UnPauseMusic() { _audioSourceBg->UnPause(); }
void AudioManager::MuteMusic(bool isMute) { _audioSourceBg->SetMute(isMute); }

// Starts or restarts the looping sound of one id. An id keeps its source as long as its record
// lives, so a second call, even during the fade-out, reuses that source with a fresh fade-in
// instead of layering another sound.
Ref<AudioSource> AudioManager::PlayState(int32_t audioId, const Ref<AudioClip>& audioClip, float fadeTime,
                                         float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlayState(audioClip is null)!");
    return nullptr;
  }
  auto found = _stateFadeDatas.find(audioId);
  if (found == _stateFadeDatas.end()) {
    auto made = MakeRef<FadeAudioData>(audioId);
    // Taken once per record. From the insertion below on, IsHeld finds the source here and the
    // pool stops offering it.
    made->audioSource = GetIdleAudioSource();
    found = _stateFadeDatas.try_emplace(audioId, std::move(made)).first;
  }
  const Ref<FadeAudioData> fade = found->second;
  StartFadeIn(*fade, volume, fadeTime);
  const Ref<AudioSource>& source = fade->audioSource;
  if (source->clip() != audioClip) source->SetClip(audioClip);
  source->SetLoop(true);
  source->SetVolume(0);
  if (!source->isPlaying()) source->Play();
  return source;
}

void AudioManager::StopState(int32_t id, float fadeTime) {
  // The record stays until the fade-out ends, so the source is still held meanwhile. An unknown id
  // is ignored.
  if (auto found = _stateFadeDatas.find(id); found != _stateFadeDatas.end())
    StartFadeOut(*found->second, fadeTime);
}

// ---- Channels

Ref<AudioSource> AudioManager::PlayFootstep(const Ref<AudioClip>& audioClip, float volume) {
  if (!audioClip) {
    Warn("AudioManager.playFootstep(audioClip is null)!");
    return nullptr;
  }
  _audioSourceFT->SetLoop(false);
  _audioSourceFT->SetVolume(volume);
  _audioSourceFT->PlayOneShot(audioClip);
  return _audioSourceFT;
}

Ref<AudioSource> AudioManager::PlayGuide(const Ref<AudioClip>& audioClip, bool canMultiPlay, float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlayGuide(audioClip is null)!");
    return nullptr;
  }
  _audioSourceGD->SetLoop(false);
  _audioSourceGD->SetVolume(volume);
  // One-shots leave the channel's own clip alone and may overlap; the other branch replaces the
  // clip and starts it again.
  if (canMultiPlay) {
    _audioSourceGD->PlayOneShot(audioClip);
  } else {
    _audioSourceGD->SetClip(audioClip);
    _audioSourceGD->Play();
  }
  return _audioSourceGD;
}

void AudioManager::StopGuide() { _audioSourceGD->Stop(); }

Ref<AudioSource> AudioManager::PlayPriority(const Ref<AudioClip>& audioClip, int32_t priority, float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlayPriority(audioClip is null)!");
    return nullptr;
  }
  if (priority > 5) {
    Warn("AudioManager.PlayPriority(priority > 5)!");
    return nullptr;
  }
  // Widened to 64 bits before subtracting, so the lowest int32_t cannot overflow. Priority 3 gives
  // element 2; priority 0 gives -1 and throws, as does a priority within 5 for which no channel
  // was authored.
  const int64_t index = int64_t{priority} - 1;
  if (index < 0 || index >= static_cast<int64_t>(_audioPriority.size())) {
    throw IndexError("AudioManager.PlayPriority: no channel for priority " + ToText(priority));
  }
  const Ref<AudioSource>& channel = _audioPriority[static_cast<size_t>(index)];
  channel->SetVolume(volume);
  channel->SetLoop(false);
  channel->PlayOneShot(audioClip);
  return channel;
}

Ref<AudioSource> AudioManager::PlaySound(const Ref<AudioClip>& audioClip, bool loop, float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlaySound(audioClip is null)!");
    return nullptr;
  }
  Ref<AudioSource> source = GetIdleAudioSource();
  source->SetLoop(loop);
  source->SetVolume(volume);
  // A loop has to be the source's own clip, since the loop flag applies to that; a single sound
  // goes out as a one-shot. Nothing records the source as taken, so it is free again as soon as it
  // stops playing.
  if (loop) {
    source->SetClip(audioClip);
    source->Play();
  } else {
    source->PlayOneShot(audioClip);
  }
  return source;
}

// ---- Pools

Ref<AudioSource> AudioManager::CopySample(const Ref<AudioSource>& sample, const std::string& name) {
  Ref<engine::GameObject> original = sample->GetGameObject();
  Ref<engine::GameObject> copy = engine::Instantiate(original, original->GetTransform()->Parent());
  copy->SetName(name);
  return copy->GetComponent<AudioSource>();
}

// Compares by identity against the state records and the loads in progress, the two uses that need
// a source while it may be silent.
bool AudioManager::IsHeld(const AudioSource& source) const {
  for (const auto& [id, fade] : _stateFadeDatas) {
    if (fade->audioSource.Get() == &source) return true;
  }
  return std::any_of(loadingSources_.begin(), loadingSources_.end(),
                     [&](const Ref<AudioSource>& loading) { return loading.Get() == &source; });
}

Ref<AudioSource> AudioManager::GetIdleAudioSource() {
  // The authored sample is itself the first pool member, so the first copy is named "Sound2D2".
  if (_audioSource2D.empty()) _audioSource2D.push_back(_audioSourceSample2D);
  Ref<AudioSource> chosen;
  for (const Ref<AudioSource>& source : _audioSource2D) {
    // A source still bound to a state, or waiting for its file, is not free even while it is silent.
    if (!source->isPlaying() && !IsHeld(*source)) {
      chosen = source;
      break;
    }
  }
  if (!chosen) {
    chosen = CopySample(_audioSourceSample2D, "Sound2D" + ToText(_audioSource2D.size() + 1));
    _audioSource2D.push_back(chosen);
  }
  // Only the volume is reset. The loop flag may be left from the last user, so callers set it
  // themselves.
  chosen->SetVolume(1);
  return chosen;
}

void AudioManager::StopAllSound() {
  for (const Ref<AudioSource>& source : _audioSource2D) {
    // State sounds play on sources of this pool and are stopped too, but their records remain and
    // keep holding those sources.
    if (source->isPlaying()) source->Stop();
  }
}

Ref<AudioSource> AudioManager::GetAudioSource(std::vector<Ref<AudioSource>>& audioSourceList,
                                              int32_t& bindListId,
                                              const Ref<AudioSource>& audioSourceSample) {
  if (audioSourceList.empty()) audioSourceList.push_back(audioSourceSample);
  // The cursor moves on by one per call and never looks for a free source. From an empty list, the
  // first call returns the sample at index 0; the second finds size 1 below cursor 2, adds
  // "Sound3D2" and returns index 1.
  const int32_t index = bindListId;
  bindListId = index + 1;
  if (static_cast<int64_t>(audioSourceList.size()) < bindListId) {
    audioSourceList.push_back(CopySample(audioSourceSample, "Sound3D" + ToText(bindListId)));
  }
  return audioSourceList.at(static_cast<size_t>(index));
}

Ref<AudioSource> AudioManager::GetAudioSource3D() {
  return GetAudioSource(_audioSource3D, _audiosourceId_3D, _audioSourceSample3D);
}

void AudioManager::Recount3D() {
  // Restarts the cursor, so the next request gets the sample again.
  _audiosourceId_3D = 0;
  // Runs from the back so that erasing does not shift elements still to be visited, and stops
  // before index 0, the sample that later copies are made from. With three sources it visits 2 and
  // 1; an empty list ends at once.
  for (size_t i = _audioSource3D.size(); i-- > 1;) {
    if (_audioSource3D[i]) Destroy(_audioSource3D[i]->GetGameObject());
    _audioSource3D.erase(_audioSource3D.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- AI voices

Ref<AudioSource> AudioManager::FindAudioSourceAI(int32_t number) {
  // Without a sample the list stays empty, so a number is never bound to a source that is not there.
  if (_audioSourceVC.empty() && _audioSourceSampleVC) _audioSourceVC.push_back(_audioSourceSampleVC);
  for (size_t i = 0; i < _audioNumberVC.size(); ++i) {
    if (_audioNumberVC[i] == number) return _audioSourceVC.at(i);
  }
  return nullptr;
}

Ref<AudioSource> AudioManager::GetAudioSourceAI(int32_t voiceNumber) {
  if (Ref<AudioSource> bound = FindAudioSourceAI(voiceNumber)) return bound;
  // The slot the new number will take. With two numbers bound and three sources, n is 3 and the
  // free source at index 2 is used; with only two sources a copy named "Voice3" is appended.
  const size_t n = _audioNumberVC.size() + 1;
  Ref<AudioSource> source;
  if (_audioSourceVC.size() >= n) {
    source = _audioSourceVC[n - 1];
  } else {
    // A manager made without a voice sample has nothing to copy: the number stays unbound.
    if (!_audioSourceSampleVC) throw InvalidOperationError("AudioManager has no voice sample source");
    source = CopySample(_audioSourceSampleVC, "Voice" + ToText(n));
    _audioSourceVC.push_back(source);
  }
  // Bound only after a source exists, so a throw above leaves the lists in step.
  _audioNumberVC.push_back(voiceNumber);
  return source;
}

void AudioManager::DelAudioSouceAI(int32_t voiceNumber) {
  auto found = std::find(_audioNumberVC.begin(), _audioNumberVC.end(), voiceNumber);
  if (found == _audioNumberVC.end()) {
    Debug::LogError(
        Format("AudioManager.DelAudioSouceAI(voiceNumber) voiceNumber {0} is not found!", voiceNumber));
    return;
  }
  const size_t i = static_cast<size_t>(found - _audioNumberVC.begin());
  const size_t last = _audioNumberVC.size() - 1;
  // Moves the last binding into the gap and the released source behind the bound ones. Deleting 7
  // from numbers 7, 8, 9 on sources A, B, C leaves 9, 8 on C, B, with A free for the next number.
  if (i < last) {
    _audioNumberVC[i] = _audioNumberVC[last];
    std::swap(_audioSourceVC[i], _audioSourceVC[last]);
  }
  _audioNumberVC.pop_back();
}

Ref<AudioSource> AudioManager::PlayVoice(int32_t voiceNumber, const Ref<AudioClip>& audioClip, float volume) {
  if (!audioClip) {
    Warn("AudioManager.PlayVoice(audioClip is null)!");
    return nullptr;
  }
  // Binds the number if it is new; a voice already playing under this number has its clip
  // replaced.
  Ref<AudioSource> source = GetAudioSourceAI(voiceNumber);
  source->SetVolume(volume);
  source->SetClip(audioClip);
  source->SetLoop(false);
  source->Play();
  return source;
}

void AudioManager::StopVoice(int32_t voiceNumber) {
  // Looks the number up without binding it, so stopping an unknown voice takes no source. A known
  // one keeps its binding.
  Ref<AudioSource> source = FindAudioSourceAI(voiceNumber);
  if (!source) {
    Debug::LogError(Format("AudioManager.StopVoice(voiceNumber) voiceNumber {0} is not found!", voiceNumber));
    return;
  }
  if (source->isPlaying()) source->Stop();
}

void AudioManager::StopAllVoice() {
  for (const Ref<AudioSource>& source : _audioSourceVC) source->Stop();
}

void AudioManager::ClearAIBindVoices() {
  StopAllVoice();
  // Drops the bindings but keeps the sources, which are reused in list order for the next numbers.
  _audioNumberVC.clear();
}

void AudioManager::MuteAllVoice(bool isMute) {
  // The sample too, so that a mute set before the first voice holds for it and for every copy made later.
  if (_audioSourceSampleVC) _audioSourceSampleVC->SetMute(isMute);
  for (const Ref<AudioSource>& source : _audioSourceVC) source->SetMute(isMute);
}

// Covers everything but music and voices; state sounds are included because they play on 2D pool
// sources.
void AudioManager::MuteSound(bool isMute) {
  _audioSourceFT->SetMute(isMute);
  _audioSourceGD->SetMute(isMute);
  for (const Ref<AudioSource>& channel : _audioPriority) channel->SetMute(isMute);
  // Muting the samples makes later pool copies start with the same setting.
  if (_audioSourceSample2D) _audioSourceSample2D->SetMute(isMute);
  if (_audioSourceSample3D) _audioSourceSample3D->SetMute(isMute);
  for (const Ref<AudioSource>& source : _audioSource2D) source->SetMute(isMute);
  for (const Ref<AudioSource>& source : _audioSource3D) source->SetMute(isMute);
}

// ---- File loads

Ref<AudioSource> AudioManager::PlayMp3ByPath(const std::string& filePath, float volume,
                                             const Ref<AudioSource>& specAudioSource) {
  if (filePath.empty()) {
    Warn("AudioManager.PlayMp3ByPath(filePath is empty)!");
    return nullptr;
  }
  const bool fromPool = !specAudioSource;
  Ref<AudioSource> source = fromPool ? GetIdleAudioSource() : specAudioSource;
  // Set at once, since LoadMusic does not touch the volume; a change the caller makes on the
  // returned source while the file loads is therefore kept.
  source->SetVolume(volume);
  StartCoroutine(LoadMusic(filePath, source, fromPool));
  return source;
}

void AudioManager::LoadAndPlayLocalAudio(const std::string& filePath, float volume,
                                         const Ref<lua::LuaFunction>& callback,
                                         const Ref<AudioSource>& audioSource) {
  if (filePath.empty()) return;
  const bool fromPool = !audioSource;
  Ref<AudioSource> source = fromPool ? GetIdleAudioSource() : audioSource;
  StartCoroutine(LoadAudioEnumerator(filePath, volume, source, callback, fromPool));
}

uint64_t AudioManager::BeginLoad(const std::string& filePath, const Ref<AudioSource>& source) {
  // Import comes before the bookkeeping, so if it throws, no source stays marked as held and the
  // ticket is unchanged.
  importer->Import(filePath);
  loadingSources_.push_back(source);
  // The newest ticket owns the importer. If load 1 is waiting when load 2 begins, loadTicket_
  // becomes 2 and load 1 sees the mismatch on its next check.
  return ++loadTicket_;
}

void AudioManager::EndLoad(const Ref<AudioSource>& source) {
  // Removes a single entry: a source given to two overlapping loads is listed twice and stays held
  // until both have ended.
  auto found = std::find(loadingSources_.begin(), loadingSources_.end(), source);
  if (found != loadingSources_.end()) loadingSources_.erase(found);
}

Ref<AudioClip> AudioManager::FinishedClip(uint64_t ticket, const std::string& filePath) const {
  // Checked before the importer is asked anything, because its error and clip belong to the newest
  // load.
  if (ticket != loadTicket_) {
    Debug::LogWarning("AudioManager: the load of " + filePath + " was replaced by a newer load");
    return nullptr;
  }
  if (importer->isError()) {
    Debug::LogWarning("AudioManager: cannot load " + filePath + ": " + importer->errorMessage());
    return nullptr;
  }
  return importer->audioClip();
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first suspension.
engine::Routine AudioManager::LoadMusic(std::string filepath, Ref<AudioSource> audioSource, bool fromPool) {
  const uint64_t ticket = BeginLoad(filepath, audioSource);
  // A newer load takes the importer over; this one then ends instead of playing the other file.
  while (ticket == loadTicket_ && !importer->isDone() && !importer->isError()) co_yield nullptr;
  // Released before the result is examined, so failed and replaced loads give the source back too.
  // There is no suspension from here to Play, so no other main-thread caller can pick the source
  // in between.
  EndLoad(audioSource);
  Ref<AudioClip> clip = FinishedClip(ticket, filepath);
  if (!clip || !audioSource) co_return;
  // A pooled source may have looped for its last user; a file plays once.
  if (fromPool) audioSource->SetLoop(false);
  audioSource->SetClip(clip);
  audioSource->Play();
}

// Like LoadMusic, but it sets the volume only once the clip is there and then reports to the
// script. A failed or replaced load ends early, without calling the callback.
engine::Routine AudioManager::LoadAudioEnumerator(std::string filePath, float volume,
                                                  Ref<AudioSource> audioSource,
                                                  Ref<lua::LuaFunction> callback, bool fromPool) {
  const uint64_t ticket = BeginLoad(filePath, audioSource);
  while (ticket == loadTicket_ && !importer->isDone() && !importer->isError()) co_yield nullptr;
  EndLoad(audioSource);
  Ref<AudioClip> clip = FinishedClip(ticket, filePath);
  if (!clip || !audioSource) co_return;
  if (fromPool) audioSource->SetLoop(false);
  audioSource->SetVolume(volume);
  audioSource->SetClip(clip);
  audioSource->Play();
  // The script function may have been released during the load, so it is checked only now.
  if (callback && callback->IsLive()) {
    try {
      callback->Invoke(clip);
    } catch (const std::exception& error) {
      // A script error is logged and goes no further; the sound is already playing by then.
      Debug::LogException(error);
    }
  }
}

// ---- Levels

float AudioManager::MapLevel(float volume, int32_t maxDB) const {
  if (volume <= 0) return kSilenceDB;
  // Interpolates linearly in dB between _allMinDB and maxDB. With -40 and 0, volume 1 gives 0, 0.5
  // gives -20 and 0.25 gives -30. Small positive volumes approach -40, and zero drops to
  // kSilenceDB.
  return (1 - volume) * static_cast<float>(_allMinDB) + volume * static_cast<float>(maxDB);
}

void AudioManager::SetMixer(const char* parameter, float level) { audioMixer->SetFloat(parameter, level); }

void AudioManager::SetMasterVolume(float volume) { SetMixer("MasterVolume", volume); }

void AudioManager::SetMusicVolume(float volume) {
  // Stores the mapped level in dB, not the volume passed in. A limit changed through the MinDB or
  // MaxDB setters reaches the mixer only with the next call here.
  _musicVolume = MapLevel(volume, _musicMaxDB);
  SetMixer("MusicVolume", _musicVolume);
}

void AudioManager::SetSoundVolume(float volume) {
  _soundVolume = MapLevel(volume, _soundMaxDB);
  SetMixer("SoundVolume", _soundVolume);
  SetMixer("GuideVolume", _soundVolume);
}

void AudioManager::SetVoiceVolume(float volume) {
  _voiceVolume = MapLevel(volume, _voiceMaxDB);
  SetMixer("VoiceVolume", _voiceVolume);
}

}  // namespace quillon
