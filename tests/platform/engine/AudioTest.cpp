/*
 * Drives the engine loop and inspects the samples each step mixed to check playback, gains and
 * mixer groups. The clips are synthesised so that their values answer a question: a constant level
 * shows gain, a ramp shows position and a sine shows overall loudness. A test sets up a source,
 * steps some frames and reads AudioSystem::LastMix, which holds just the latest step, so it has to
 * be examined before stepping again. Output rate, listener pause and listener volume are static,
 * so the fixture sets them on entry and again on leaving.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "EngineTestSupport.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon::engine::testing {
namespace {

constexpr int32_t kRate = 8000;  // output and clips alike, so that one output frame is one clip frame

/// A mono clip of a constant level: the mix then shows each source's gain directly.
Ref<AudioClip> Level(float seconds, float level = 1.0f, std::string name = "level") {
  Ref<AudioClip> clip = AudioClip::Create(std::move(name), static_cast<int32_t>(seconds * kRate), 1, kRate);
  std::vector<float> samples(static_cast<size_t>(clip->samples()), level);
  clip->SetData(samples, 0);
  return clip;
}

Ref<AudioClip> Sine(float seconds, float amplitude, float hertz = 440) {
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) {
    // At 440 Hz a 0.1 s frame holds exactly 44 waves, so the level measured over one frame is not
    // skewed by a partial wave.
    samples[i] = amplitude * std::sin(2 * std::numbers::pi_v<float> * hertz * static_cast<float>(i) / kRate);
  }
  return AudioClip::FromSamples("sine", std::move(samples), 1, kRate);
}

/// A ramp 0, 1, 2, ... so that a sample's value tells where playback was.
Ref<AudioClip> Ramp(int32_t frames) {
  // Values run far beyond 1, so tests using a ramp rely on LastMix keeping samples unclamped. A
  // float holds whole numbers of this size exactly.
  std::vector<float> samples(static_cast<size_t>(frames));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i);
  return AudioClip::FromSamples("ramp", std::move(samples), 1, kRate);
}

class Audio : public EngineTest {
 protected:
  Audio() {
    RegisterAudioTypes();
    AudioSystem::SetOutputSampleRate(kRate);
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
  }
  ~Audio() override {
    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
    AudioSystem::SetOutputSampleRate(48000);
  }

  Ref<AudioSource> MakeSource(const Ref<AudioClip>& clip = nullptr) {
    Ref<AudioSource> source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    if (clip) source->SetClip(clip);
    return source;
  }
  /// Frames of 0.1 s: 800 output frames each.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop->Step(0.1f);
  }
  // The mix is interleaved stereo, so frame n has its left sample at 2n. After a 0.1 s step, n
  // runs from 0 to 799.
  static float Left(size_t frame) { return AudioSystem::LastMix()[2 * frame]; }
  // Also zero when the mix is empty, so a zero peak alone does not prove that a frame of silence
  // was produced.
  static float Peak() {
    float peak = 0;
    for (float sample : AudioSystem::LastMix()) peak = std::max(peak, std::fabs(sample));
    return peak;
  }
  // Averages over both channels. The mix must not be empty, or the division gives NaN.
  static double Rms() {
    double sum = 0;
    for (float sample : AudioSystem::LastMix()) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(AudioSystem::LastMix().size()));
  }
};

TEST_F(Audio, IsPlayingFollowsPlayStopPauseAndTheEndOfEverySound) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&, const Ref<AudioClip>& oneShot)> act;
    int frames;
    bool playing;
  };
  // The source's clip lasts 0.25 s, the one-shot 0.15 s; each frame is 0.1 s.
  const Case cases[] = {
      {"after play", [](AudioSource& s, auto&) { s.Play(); }, 0, true},
      {"after a one-shot alone", [](AudioSource& s, auto& shot) { s.PlayOneShot(shot); }, 0, true},
      {"a one-shot until its end", [](AudioSource& s, auto& shot) { s.PlayOneShot(shot); }, 2, false},
      {"the clip while it lasts", [](AudioSource& s, auto&) { s.Play(); }, 2, true},
      {"the clip after its end", [](AudioSource& s, auto&) { s.Play(); }, 3, false},
      {"a looping clip", [](AudioSource& s, auto&) { s.SetLoop(true), s.Play(); }, 9, true},
      {"the clip outlasting a one-shot", [](AudioSource& s, auto& shot) { s.Play(), s.PlayOneShot(shot); }, 2,
       true},
      {"after stop", [](AudioSource& s, auto& shot) { s.Play(), s.PlayOneShot(shot), s.Stop(); }, 0, false},
      {"while paused", [](AudioSource& s, auto& shot) { s.Play(), s.PlayOneShot(shot), s.Pause(); }, 5,
       false},
      {"after unpause", [](AudioSource& s, auto&) { s.Play(), s.Pause(), s.UnPause(); }, 2, true},
      {"after a clip is assigned", [](AudioSource& s, auto&) { s.Play(), s.SetClip(Level(1)); }, 0, false},
      {"play without a clip", [](AudioSource& s, auto&) { s.SetClip(nullptr), s.Play(); }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own source, destroyed at the end, so a looping or paused one cannot
    // affect the next.
    Ref<AudioSource> source = MakeSource(Level(0.25f));
    c.act(*source, Level(0.15f));
    // At 0.1 s a frame the clip lasts 2.5 frames, so it still plays after two and has ended after
    // three. The one-shot lasts 1.5 frames and is over after two.
    Frames(c.frames);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EngineObject::DestroyImmediate(source->GetGameObject());
  }
}

TEST_F(Audio, StopAssignmentAndTheEndRewindWhileAPausedSourceKeepsItsPlace) {
  Ref<AudioSource> source = MakeSource(Level(0.25f));
  source->Play();
  Frames(2);
  EXPECT_FLOAT_EQ(source->time(), 0.2f);
  source->Pause();
  Frames(3);
  EXPECT_FLOAT_EQ(source->time(), 0.2f);
  source->UnPause();
  // Only 0.05 s of the clip is left, so this frame passes its end, which stops the source and
  // rewinds it.
  Frames(1);  // runs off the end of the clip
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->timeSamples(), 0);

  source->Play();
  Frames(1);
  source->Stop();
  EXPECT_EQ(source->timeSamples(), 0);
  // Moves the stopped source off zero first, otherwise the rewind below could not be seen.
  source->SetTime(0.1f);
  source->SetClip(source->clip());
  EXPECT_EQ(source->timeSamples(), 0) << "assigning even the same clip rewinds";
}

TEST_F(Audio, APositionSetBeforePlayIsHonouredAndOneSetWhilePlayingSeeks) {
  Ref<AudioSource> source = MakeSource(Ramp(kRate));
  // 0.5 s at 8000 frames a second is clip frame 4000. On a ramp the value equals the position, so
  // the first mixed frame covers 4000 to 4799.
  source->SetTime(0.5f);
  source->Play();
  Frames(1);
  EXPECT_FLOAT_EQ(Left(0), 4000);
  EXPECT_FLOAT_EQ(Left(799), 4799);
  source->SetTimeSamples(100);
  Frames(1);
  EXPECT_FLOAT_EQ(Left(0), 100);
  source->SetTime(99);  // clamped to the end: the next frame ends the clip
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, PlaybackAdvancesInUnscaledTimeAndPitchChangesTheRate) {
  // With game time frozen, any progress below has to come from unscaled time.
  Time::SetTimeScale(0);
  Ref<AudioSource> source = MakeSource(Ramp(kRate));
  source->SetPitch(2);
  source->Play();
  Frames(1);
  // Pitch 2 uses up 0.2 s of clip in a 0.1 s frame, so output frame 1 reads clip frame 2.
  EXPECT_FLOAT_EQ(source->time(), 0.2f);
  EXPECT_FLOAT_EQ(Left(1), 2);
  // The time scale is static and the fixture does not reset it, so leaving it at 0 would reach
  // later tests.
  Time::SetTimeScale(1);
}

TEST_F(Audio, OneShotsOverlapLeaveTheClipAloneFollowVolumeAndMuteAndEndWithStop) {
  Ref<AudioClip> clip = Level(1, 0.5f);
  Ref<AudioSource> source = MakeSource(clip);
  source->SetVolume(0.5f);
  source->Play();
  // The scale of 2 is applied in full, doubling the level of 0.25 to 0.5, whereas a source's own
  // volume is clamped to 1.
  source->PlayOneShot(Level(0.15f, 0.25f), 2.0f);
  source->PlayOneShot(Level(0.15f, 0.25f));
  Frames(1);
  // Clip 0.5, first one-shot 0.5 and second 0.25 add up to 1.25, and the source volume halves the
  // sum to 0.625.
  EXPECT_FLOAT_EQ(Left(0), 0.5f * (0.5f + 0.5f + 0.25f));
  EXPECT_EQ(source->clip(), clip);
  Frames(1);  // the one-shots end halfway through this frame
  EXPECT_FLOAT_EQ(Left(0), 0.5f * 1.25f);
  // The one-shots are 1200 frames long and stop after 400 frames of this step, leaving the clip
  // alone: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(Left(799), 0.25f);
  source->SetLoop(false);
  source->PlayOneShot(Level(1, 1));
  source->SetMute(true);
  // Muting silences the output, but the source still counts as playing.
  Frames(1);
  EXPECT_EQ(Peak(), 0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Unmuting after Stop shows that the silence below comes from the ended sounds and not from the
  // mute.
  source->SetMute(false);
  Frames(1);
  EXPECT_EQ(Peak(), 0);
}

TEST_F(Audio, ListenerPauseFreezesPlaybackAndItsVolumeScalesTheMix) {
  Ref<AudioSource> source = MakeSource(Level(0.25f, 0.8f));
  source->Play();
  source->PlayOneShot(Level(0.15f, 0.1f));
  Frames(1);
  AudioListener::SetPause(true);
  Frames(10);
  // Unlike pausing the source itself, a listener pause leaves isPlaying true while the position
  // stands still.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.1f);
  EXPECT_EQ(Peak(), 0);
  // 800 frames of two channels.
  EXPECT_EQ(AudioSystem::LastMix().size(), 1600u) << "silence keeps flowing";
  AudioListener::SetPause(false);
  AudioListener::SetVolume(0.5f);
  Frames(1);
  // The one-shot was frozen too, with 0.05 s left, so it is heard in the first half of this frame
  // and gone by the last sample.
  EXPECT_FLOAT_EQ(Left(0), 0.5f * (0.8f + 0.1f));
  EXPECT_FLOAT_EQ(Left(799), 0.5f * 0.8f);
  EXPECT_FLOAT_EQ(source->time(), 0.2f);
}

TEST_F(Audio, TheMixOfASineHasItsExpectedLevelAndEveryFrameOfTheRunIsMixed) {
  Ref<AudioSource> source = MakeSource(Sine(2, 0.5f));
  source->SetVolume(0.5f);
  source->Play();
  Frames(1);
  // The amplitude is 0.5 * 0.5 = 0.25, and the RMS of a sine is its amplitude divided by the
  // square root of two.
  EXPECT_NEAR(Rms(), 0.25 / std::sqrt(2.0), 1e-3);
  EXPECT_NEAR(Peak(), 0.25, 1e-3);

  size_t frames = 0;
  for (int i = 0; i < 30; ++i) {
    loop->Step(1.0f / 60);
    frames += AudioSystem::LastMix().size() / 2;
  }
  // A step of 1/60 s is 133.33 output frames. Dropping the fraction each time would give 30 * 133
  // = 3990, so reaching 4000 within 1 requires the remainder to be carried over.
  EXPECT_NEAR(static_cast<double>(frames), kRate * 0.5, 1);
}

TEST_F(Audio, MixerParametersAreInDecibelsReadBackAsSetAndAttenuateTheirGroups) {
  Ref<AudioMixer> mixer = AudioMixer::Create("Main");
  Ref<AudioMixerGroup> master = mixer->outputAudioMixerGroup();
  Ref<AudioMixerGroup> music = mixer->AddGroup("Music");
  mixer->ExposeVolume("MasterVolume", master);
  mixer->ExposeVolume("MusicVolume", music);

  // Starts at 1 so that the 0 read below must have been written by GetFloat.
  float value = 1;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 0) << "an unset parameter reads the group's authored volume";
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -20));
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -100));  // beyond silence, yet read back as set
  EXPECT_TRUE(mixer->GetFloat("MasterVolume", value));
  EXPECT_EQ(value, -100);
  EXPECT_FALSE(mixer->SetFloat("NoSuchVolume", 0));
  EXPECT_FALSE(mixer->GetFloat("NoSuchVolume", value));

  Ref<AudioSource> source = MakeSource(Level(1));
  source->SetOutputAudioMixerGroup(music);
  source->Play();
  Frames(1);
  // -100 dB as a plain gain would be 0.00001, so an exact zero means that levels this low are
  // treated as silence.
  EXPECT_EQ(Peak(), 0) << "the master at -100 dB silences its children";
  EXPECT_TRUE(mixer->ClearFloat("MasterVolume"));
  Frames(1);
  // With the master back at its authored 0 dB, only the music group's -20 dB is left: 10^(-20/20)
  // = 0.1.
  EXPECT_NEAR(Left(0), 0.1f, 1e-6);
  EXPECT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
  Frames(1);
  // -6.0206 dB is a gain of about 0.5, and gains multiply down the group tree: 0.5 * 0.1 = 0.05.
  EXPECT_NEAR(Left(0), 0.05f, 1e-6);
  EXPECT_EQ(mixer->FindMatchingGroups("Mus").size(), 1u);
  // Matching works on the group's path, so the child found under Master counts as well as Master
  // itself.
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 2u);
}

TEST_F(Audio, AMixerLoadsFromItsFileWithGroupsAndExposedParameters) {
  // Sound names no parent, yet it is found below Master in the lookup that follows.
  const std::string json = R"({"groups": [{"name": "Master"}, {"name": "Sound", "volume": -10},
                                          {"name": "Guide", "parent": "Sound"}],
                               "exposed": [{"name": "GuideVolume", "group": "Guide"}]})";
  const AssetLoader* loader = AssetLoaders::Find(AudioMixer::StaticType());
  ASSERT_NE(loader, nullptr);
  Ref<AudioMixer> mixer =
      (*loader)(AssetSource{"audio/Main.mixer", json, AudioMixer::StaticType(), nullptr}).As<AudioMixer>();
  ASSERT_TRUE(mixer);
  std::vector<Ref<AudioMixerGroup>> guide = mixer->FindMatchingGroups("Master/Sound/Guide");
  ASSERT_EQ(guide.size(), 1u);
  EXPECT_TRUE(mixer->SetFloat("GuideVolume", -10));
  // Gain includes the parents: -10 dB from Sound and -10 dB from Guide make -20 dB, or 0.1.
  EXPECT_NEAR(guide[0]->Gain(), 0.1f, 1e-6);

  // Guide names a parent that is not in the list, which has to be refused rather than attached
  // elsewhere.
  const std::string broken = R"({"groups": [{"name": "Master"}, {"name": "Guide", "parent": "Sound"}]})";
  EXPECT_THROW((*loader)(AssetSource{"audio/Broken.mixer", broken, AudioMixer::StaticType(), nullptr}),
               ArgumentError);
}

TEST_F(Audio, ThreeDimensionalSourcesFadeWithDistanceFromTheListener) {
  Ref<GameObject> ear = GameObject::Create("ear");
  ear->AddComponent<AudioListener>();
  ear->GetTransform()->SetPosition({0, 0, -5});
  Ref<AudioSource> source = MakeSource(Level(1));
  // Ten units from the listener and straight ahead of it, so distance alone sets the level.
  source->GetTransform()->SetPosition({0, 0, 5});
  source->SetLoop(true);
  source->Play();
  struct Case {
    AudioRolloffMode mode;
    float blend;
    float gain;
  };
  // Logarithmic gives minimum over distance, 1/10 = 0.1, and a blend of 0.5 averages that with the
  // flat level of 1 to 0.55. Linear gives 1 - (10 - 1)/(20 - 1), about 0.526, and a blend of 0
  // ignores distance.
  for (const Case c :
       {Case{AudioRolloffMode::Logarithmic, 1, 0.1f}, Case{AudioRolloffMode::Logarithmic, 0.5f, 0.55f},
        Case{AudioRolloffMode::Linear, 1, 1 - 9.0f / 19}, Case{AudioRolloffMode::Linear, 0, 1}}) {
    source->SetRolloffMode(c.mode);
    source->SetSpatialBlend(c.blend);
    source->SetMinDistance(1);
    source->SetMaxDistance(20);
    Frames(1);
    EXPECT_NEAR(Left(0), c.gain, 1e-6) << static_cast<int>(c.mode) << " blend " << c.blend;
  }
}

TEST_F(Audio, ACopiedSourceTakesTheSettingsButNotThePlayback) {
  Ref<AudioMixer> mixer = AudioMixer::Create("Main");
  Ref<AudioSource> sample = MakeSource(Level(1));
  sample->SetLoop(true);
  sample->SetMute(true);
  sample->SetSpatialBlend(1);
  sample->SetOutputAudioMixerGroup(mixer->outputAudioMixerGroup());
  // The original is playing and has moved past frame 0 by the time it is copied, so a copied
  // playback state would show.
  sample->Play();
  Frames(1);
  Ref<AudioSource> copy = Instantiate(sample);
  EXPECT_EQ(copy->clip(), sample->clip());
  EXPECT_TRUE(copy->loop());
  EXPECT_TRUE(copy->mute());
  EXPECT_EQ(copy->spatialBlend(), 1);
  EXPECT_EQ(copy->outputAudioMixerGroup(), sample->outputAudioMixerGroup());
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->timeSamples(), 0);
}

TEST_F(Audio, ADisabledOrDestroyedSourceFallsSilentAndSettingsAreClamped) {
  Ref<AudioSource> source = MakeSource(Level(1));
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // Playing a disabled source is refused with a single logged warning, not an exception.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(log->Count(LogType::Warning), 1u);
  source->SetEnabled(true);
  source->Play();
  // The clip disappears while the source is playing it; the next frame has to stop the source and
  // mix silence.
  EngineObject::DestroyImmediate(source->clip());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Peak(), 0);

  source->SetVolume(2);
  EXPECT_EQ(source->volume(), 1);
  // NaN fails every ordered comparison, so a plain clamp may let it through. Here it has to become
  // 0.
  source->SetVolume(std::nanf(""));
  EXPECT_EQ(source->volume(), 0);
  // Negative pitch is clamped to 0, so there is no backward playback.
  source->SetPitch(-1);
  EXPECT_EQ(source->pitch(), 0);
  EXPECT_THROW(AudioClip::Create("bad", 10, 0, kRate), ArgumentError);
}

}  // namespace
}  // namespace quillon::engine::testing
