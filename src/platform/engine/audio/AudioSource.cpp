/*
 * Turns a source's settings and playback state into samples added to a shared stereo buffer.
 * Enabling a source registers it with AudioSystem, which then calls MixInto once per frame; Play,
 * Pause and the position setters only change state that the next MixInto reads. MixInto works out
 * one gain from volume, mixer group and distance, then runs the clip and each one-shot through
 * MixVoice, which resamples, advances the position and reports the end. Positions count frames of
 * the clip, not output frames, so a change of pitch or output rate does not make playback jump.
 */
#include "platform/engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon::engine {

namespace {

constexpr float kMaxPitch = 3;
constexpr int32_t kLowestPriority = 256;

// NaN and values below the range both give `low`, which is not 0 for every caller:
// SetMaxDistance(NaN) gives minDistance_.
float ClampOrZero(float value, float low, float high) {
  return value >= low ? std::min(value, high) : (value > high ? high : low);  // NaN fails both tests
}

/// Adds one voice of `clip` into interleaved stereo, from `position` (clip frames) stepping `step` per
/// output frame. Mono feeds both sides; wider clips give their first two channels. Returns false when a
/// voice that does not loop has run off the clip's end.
bool MixVoice(const AudioClip& clip, double& position, double step, bool loop, float gain,
              std::span<float> stereo) {
  const int32_t frames = clip.samples();
  // An empty clip counts as ended even when looping; going on would index no samples and wrap by a
  // length of 0.
  if (frames == 0) return false;
  const double end = static_cast<double>(frames);
  const size_t outputFrames = stereo.size() / 2;
  // Muted or inaudible voices still keep time, so they come back at the right place. The jump may
  // pass the end, even several times over in a loop, and the checks after the loop settle that.
  if (gain == 0.0f) {  // silent: only the position moves
    position += step * static_cast<double>(outputFrames);
  } else {
    const std::span<const float> samples = clip.Samples();
    const auto channels = static_cast<size_t>(clip.channels());
    const size_t right = channels > 1 ? 1 : 0;
    for (size_t i = 0; i < outputFrames; ++i) {
      if (position >= end) {
        if (!loop) return false;
        // Wrapping keeps the fraction and copes with steps longer than the clip: with 100 frames,
        // 100.5 becomes 0.5 and 250.5 becomes 50.5.
        position = std::fmod(position, end);
      }
      const auto at = static_cast<size_t>(position);
      // The last frame has no successor: a loop blends it into frame 0 for a seamless joint, while
      // a single pass holds it, so no read goes past the samples.
      const size_t next = at + 1 < static_cast<size_t>(frames) ? at + 1 : (loop ? 0 : at);
      // Linear interpolation between neighbouring frames: position 2.25 gives three quarters of
      // frame 2 and one quarter of frame 3.
      const auto fraction = static_cast<float>(position - static_cast<double>(at));
      const float* a = &samples[at * channels];
      const float* b = &samples[next * channels];
      stereo[2 * i] += gain * (a[0] + (b[0] - a[0]) * fraction);
      stereo[2 * i + 1] += gain * (a[right] + (b[right] - a[right]) * fraction);
      position += step;
    }
  }
  // The end may be reached exactly as the buffer fills, so it is tested again here; the voice then
  // ends or wraps in this call rather than in the next one.
  if (position < end) return true;
  if (!loop) return false;
  position = std::fmod(position, end);
  return true;
}

// Clip frames per output frame: a 44100 Hz clip at pitch 1 into 48000 Hz steps by 0.91875. Pitch 0
// gives step 0, which holds the voice in place without ending it.
double StepFor(const AudioClip& clip, float pitch, double outputRate) {
  return static_cast<double>(clip.frequency()) / outputRate * static_cast<double>(pitch);
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<AudioRolloffMode>) {
  static const TypeInfo type = EnumBuilder<AudioRolloffMode>("Engine.AudioRolloffMode")
                                   .Value("Logarithmic", AudioRolloffMode::Logarithmic)
                                   .Value("Linear", AudioRolloffMode::Linear)
                                   .Build();
  return type;
}

const TypeInfo& AudioSource::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AudioSource, Behaviour>("Engine.AudioSource")
          .Field("clip", &AudioSource::clip_, FieldFlags::SerializeField)
          .Field("outputAudioMixerGroup", &AudioSource::outputGroup_, FieldFlags::SerializeField)
          .Field("loop", &AudioSource::loop_, FieldFlags::SerializeField)
          .Field("mute", &AudioSource::mute_, FieldFlags::SerializeField)
          .Field("volume", &AudioSource::volume_, FieldFlags::SerializeField)
          .Field("pitch", &AudioSource::pitch_, FieldFlags::SerializeField)
          .Field("priority", &AudioSource::priority_, FieldFlags::SerializeField)
          .Field("spatialBlend", &AudioSource::spatialBlend_, FieldFlags::SerializeField)
          .Field("minDistance", &AudioSource::minDistance_, FieldFlags::SerializeField)
          .Field("maxDistance", &AudioSource::maxDistance_, FieldFlags::SerializeField)
          .Field("rolloffMode", &AudioSource::rolloffMode_, FieldFlags::SerializeField)
          .Method("Play", &AudioSource::Play)
          .Method("Stop", &AudioSource::Stop)
          .Method("Pause", &AudioSource::Pause)
          .Method("UnPause", &AudioSource::UnPause)
          .Build();
  return type;
}

// Stopping first rewinds, so the old clip's position is never applied to the new one; it also ends
// running one-shots.
void AudioSource::SetClip(Ref<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) { volume_ = ClampOrZero(volume, 0, 1); }
void AudioSource::SetPitch(float pitch) { pitch_ = ClampOrZero(pitch, 0, kMaxPitch); }
void AudioSource::SetPriority(int32_t priority) { priority_ = std::clamp(priority, 0, kLowestPriority); }
void AudioSource::SetSpatialBlend(float blend) { spatialBlend_ = ClampOrZero(blend, 0, 1); }
void AudioSource::SetMinDistance(float distance) {
  minDistance_ = ClampOrZero(distance, 0, INFINITY);
  // Keeps minDistance_ <= maxDistance_ by pushing the maximum up: a minimum of 600 with a maximum
  // of 500 makes both 600.
  maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::SetMaxDistance(float distance) {
  maxDistance_ = ClampOrZero(distance, minDistance_, INFINITY);
}

float AudioSource::time() const {
  if (!clip_) return 0;
  return static_cast<float>(position_ / static_cast<double>(clip_->frequency()));
}

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  const double frames = static_cast<double>(ClampOrZero(seconds, 0, clip_->length())) * clip_->frequency();
  // The length in seconds is a float and may round up, so the frame count is capped as well. A
  // position equal to samples() is allowed: the next mix ends the clip there, or wraps it to 0
  // when looping.
  position_ = std::min(frames, static_cast<double>(clip_->samples()));
}

int32_t AudioSource::timeSamples() const { return clip_ ? static_cast<int32_t>(position_) : 0; }

void AudioSource::SetTimeSamples(int32_t frames) {
  if (clip_) position_ = static_cast<double>(std::clamp(frames, 0, clip_->samples()));
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source", RefTo(this));
    return;
  }
  // Clearing the pause also lets paused one-shots go on, even without a clip. playing_ is set only
  // with a clip, and position_ is left alone so that Play resumes or honours an earlier seek.
  paused_ = false;
  if (clip_) playing_ = true;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  position_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Pausing an idle source does nothing; otherwise the flag would stay set and silence a later
  // one-shot.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const Ref<AudioClip>& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.", RefTo(this));
    return;
  }
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source", RefTo(this));
    return;
  }
  // Each call adds its own voice starting at frame 0. On a paused source it waits until UnPause or
  // Play.
  oneShots_.push_back(OneShot{clip, ClampOrZero(volumeScale, 0, INFINITY), 0.0});
}

void AudioSource::OnEnable() { AudioSystem::Add(*this); }

void AudioSource::OnDisable() {
  Stop();
  AudioSystem::Remove(*this);
}

// Lets go of the clips and the group, so a destroyed source that is still referenced somewhere
// does not hold on to them.
void AudioSource::OnDestroyed() {
  clip_ = nullptr;
  outputGroup_ = nullptr;
  oneShots_ = {};
  Behaviour::OnDestroyed();
}

// With minimum 10 and maximum 110, a distance of 60 gives 0.5 in linear mode and 10/60, about
// 0.17, in logarithmic mode. The span test avoids dividing by 0 when both distances are equal;
// such a source is silent beyond them.
float AudioSource::SpatialGain(Vector3 ear) const {
  if (spatialBlend_ <= 0) return 1;
  const float distance = Vector3::Distance(GetTransform()->Position(), ear);
  float attenuation = 1;
  if (distance > minDistance_) {
    if (rolloffMode_ == AudioRolloffMode::Linear) {
      const float span = maxDistance_ - minDistance_;
      attenuation = span > 0 ? std::max(0.0f, 1 - (distance - minDistance_) / span) : 0.0f;
    } else {
      attenuation = minDistance_ / std::min(distance, maxDistance_);
    }
  }
  // Blends between no attenuation and the full one: attenuation 0.25 at blend 0.5 gives 0.625.
  return 1 + (attenuation - 1) * spatialBlend_;
}

void AudioSource::MixInto(std::span<float> stereo, double outputRate, float outputGain, Vector3 ear) {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  if (playing_ && !clip_) Stop();  // the clip was destroyed under it
  float gain = mute_ ? 0.0f : volume_ * outputGain;
  // The mixer and distance work is skipped once the gain is 0, but the voices below still run so
  // that they advance.
  if (gain > 0 && outputGroup_) gain *= outputGroup_->Gain();
  if (gain > 0) gain *= SpatialGain(ear);
  if (playing_ && !MixVoice(*clip_, position_, StepFor(*clip_, pitch_, outputRate), loop_, gain, stereo)) {
    playing_ = false;
    // Rewinds so that the next Play starts from the beginning.
    position_ = 0;
  }
  // The predicate does the mixing itself: each one-shot adds its samples at the source's current
  // pitch and is dropped once it has ended or its clip is gone.
  std::erase_if(oneShots_, [&](OneShot& shot) {
    return !shot.clip || !MixVoice(*shot.clip, shot.position, StepFor(*shot.clip, pitch_, outputRate), false,
                                   gain * shot.volumeScale, stereo);
  });
}

}  // namespace quillon::engine
