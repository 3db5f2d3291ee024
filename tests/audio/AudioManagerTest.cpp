#include <cmath>
#include <fstream>

#include "AudioScriptFixture.h"

namespace quillon::testing {
namespace {

using engine::AudioSource;
using engine::LogType;

class AudioManagerScript : public AudioScript {
 protected:
  void SetUp() override {
    manager = AuthorManager();
    SetGlobal("tone", Tone("tone", 10));
    SetGlobal("loopTone", Tone("loopTone", 10));
    SetGlobal("shot", Tone("shot", 5));
    state.DoString("manager = Quillon.AudioManager.Instance");
  }
  Ref<AudioSource> SourceOf(const std::string& expression) {
    state.DoString("__source = " + expression);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__source");
    Ref<AudioSource> source = lua::Read<Ref<AudioSource>>(L, -1);
    lua::Pop(L, 2);
    return source;
  }
  Ref<AudioManager> manager;
};

TEST_F(AudioManagerScript, MusicFadesInAndOutAndTheMixCarriesTheGroupLevel) {
  // Volume 0.5 on the music group is -20 dB with the default bounds: a gain of 0.1.
  state.DoString(R"(
    manager:SetMusicVolume(0.5)
    music = manager:PlayMusic(tone, 1, 0, 0.8)
  )");
  EXPECT_FLOAT_EQ(Number("manager.audioMixer:GetFloat('MusicVolume')"), -20);
  Frames(10, 0.05f);  // half the fade
  EXPECT_NEAR(Number("music.volume"), 0.4, 1e-5);
  Frames(12, 0.05f);
  EXPECT_NEAR(Number("music.volume"), 0.8, 1e-6);
  Frames(1);
  EXPECT_NEAR(MixedLevel(), 0.5f * 0.8f * 0.1f, 1e-4);

  state.DoString("manager:StopMusic(0.5)");
  Frames(5, 0.05f);
  EXPECT_NEAR(Number("music.volume"), 0.4, 1e-5);
  Frames(6, 0.05f);
  EXPECT_EQ(Text("music.isPlaying"), "false");
  EXPECT_EQ(Number("music.volume"), 0);
  Frames(1);
  EXPECT_EQ(MixedLevel(), 0);

  // Playing the same music again fades in from silence at the asked start; a negative start is 0.
  state.DoString("manager:PlayMusic(tone, 1, -3)");
  EXPECT_EQ(Number("music.time"), 0);
  EXPECT_EQ(Text("music.isPlaying"), "true");
}

TEST_F(AudioManagerScript, AManagerLoadedAgainReplacesTheOldOneAndItsMusic) {
  // A scene that carries a manager, loaded again, brings a second one: the first goes with its object,
  // and its music no longer plays beside the new manager's.
  state.DoString("music = manager:PlayMusic(loopTone, 0, 0, 1)");
  Frames(2);
  ASSERT_GT(MixedLevel(), 0);
  const Ref<engine::GameObject> old = manager->GetGameObject();
  const Ref<AudioManager> newer = AuthorManager();
  Frames(2);
  EXPECT_EQ(AudioManager::Instance().Get(), newer.Get());
  EXPECT_FALSE(old);
  EXPECT_TRUE(newer->GetGameObject());
  EXPECT_EQ(MixedLevel(), 0);
}

TEST_F(AudioManagerScript, InstantAndSilentFadesEndOnceAndReleaseTheirState) {
  // A frame of no time leaves an instant fade where it is; the first real frame lands on the target.
  state.DoString("s = manager:PlayState(1, loopTone, 0, 0.7)");
  Frames(1, 0.0f);
  EXPECT_EQ(Number("s.volume"), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(Number("s.volume"), 0.7f);

  // Stopped in the frame it began, at volume 0: the next step stops it and frees the id, once.
  state.DoString("z = manager:PlayState(2, loopTone, 1, 0.5); manager:StopState(2, 1)");
  EXPECT_EQ(manager->StateCount(), 2u);
  Frames(1);
  EXPECT_EQ(Text("z.isPlaying"), "false");
  EXPECT_EQ(manager->StateCount(), 1u);
  // A sound played at volume 0 and then faded out is stopped too, and the music's fade releases nothing.
  state.DoString("q = manager:PlayState(0, loopTone, 0, 0); manager:PlayMusic(tone, 0, 0, 0)");
  Frames(1);
  state.DoString("manager:StopState(0, 2); manager:StopMusic(2)");
  Frames(1);
  EXPECT_EQ(Text("q.isPlaying"), "false");
  EXPECT_EQ(Text("manager:GetAudioSourceBG().isPlaying"), "false");
  EXPECT_EQ(manager->StateCount(), 1u);
  // The id is gone: playing it again takes a fresh fade from silence.
  state.DoString("again = manager:PlayState(2, loopTone, 1, 1)");
  EXPECT_EQ(manager->StateCount(), 2u);
  EXPECT_EQ(Number("again.volume"), 0);

  // Volumes no fade can reach: NaN fades to silence, and a huge one still ends its fade-out and its id.
  state.DoString(R"(
    n = manager:PlayState(5, loopTone, 1, 0/0)
    h = manager:PlayState(6, loopTone, 1, math.huge)
  )");
  Frames(1);
  EXPECT_EQ(Number("n.volume"), 0);
  EXPECT_EQ(Number("h.volume"), 1);
  state.DoString("manager:StopState(5, 1); manager:StopState(6, 1)");
  Frames(1);
  EXPECT_EQ(Text("n.isPlaying"), "false");
  EXPECT_EQ(Text("h.isPlaying"), "false");
  EXPECT_EQ(manager->StateCount(), 2u);
}

TEST_F(AudioManagerScript, StatesOneShotsAndFileLoadsShareThePoolWithoutStealingOrInheritingALoop) {
  const std::string file = Sine("blip.wav", 0.2f);
  state.DoString(R"(
    looped = manager:PlaySound(loopTone, true)
    held = manager:PlayState(7, loopTone, 0, 1)
    manager:StopAllSound()
    calls = 0
    manager:LoadAndPlayLocalAudio(')" +
                 file + R"(', 0.6, function(clip) calls = calls + 1; loaded = clip end)
    fresh = manager:PlaySound(shot)
  )");
  Ref<AudioSource> looped = SourceOf("looped"), held = SourceOf("held"), fresh = SourceOf("fresh");
  // The state's source is silent after StopAllSound but still its own; the loading source is spoken for.
  EXPECT_NE(held, looped);
  EXPECT_NE(fresh, looped);
  EXPECT_NE(fresh, held);
  ASSERT_EQ(manager->Pool2D().size(), 3u);
  EXPECT_EQ(manager->Pool2D()[2]->Name(), "Sound2D3");

  FinishDecoding();
  EXPECT_EQ(Number("calls"), 1);
  EXPECT_EQ(Text("loaded.name"), "blip");
  EXPECT_EQ(looped->clip()->Name(), "blip");
  EXPECT_FALSE(looped->loop());
  EXPECT_FLOAT_EQ(looped->volume(), 0.6f);
  EXPECT_EQ(held->clip()->Name(), "loopTone");
  Frames(10);  // the file plays once, then the source is free again
  EXPECT_FALSE(looped->isPlaying());
  EXPECT_EQ(Number("calls"), 1);
  EXPECT_EQ(SourceOf("manager:PlayState(7, loopTone, 1, 1)"), held);
}

TEST_F(AudioManagerScript, FilesMadeBySoxAndLamePlayAndCallBackOnce) {
  struct Case {
    const char* name;
    std::string path;
  };
  const std::string wav = Sine("voice.wav", 0.5f);
  const std::string mp3 = MakeFile("voice.mp3", "lame --quiet -b 64 " + wav + " {}");
  for (const Case& c : {Case{"wav", wav}, Case{"mp3", mp3}}) {
    SCOPED_TRACE(c.name);
    state.DoString("calls = 0; src = manager:GetIdleAudioSource(); manager:LoadAndPlayLocalAudio('" + c.path +
                   "', 1, function(clip) calls = calls + 1; got = clip; playing = src.isPlaying end, src)");
    FinishDecoding();
    Frames(40);
    EXPECT_EQ(Number("calls"), 1);
    EXPECT_EQ(Text("playing"), "true");  // called after playback began
    EXPECT_EQ(Number("got.channels"), 1);
    EXPECT_NEAR(Number("got.length"), 0.5, 0.06);  // mp3 pads a little
  }
  // The same by the path-only call, which hands back the source before the file is in.
  state.DoString("m = manager:PlayMp3ByPath('" + mp3 + "', 0.3)");
  EXPECT_EQ(Text("m.isPlaying"), "false");
  FinishDecoding();
  EXPECT_EQ(Text("m.isPlaying"), "true");
  EXPECT_FLOAT_EQ(Number("m.volume"), 0.3f);
}

TEST_F(AudioManagerScript, BadFilesAndThrowingCallbacksWarnAndPlaybackGoesOn) {
  const std::string good = Sine("good.wav", 0.3f);
  const std::string damaged = (folder / "damaged.mp3").string();
  std::ofstream(damaged) << "this is not a sound at all, only some bytes that claim to be one";
  state.DoString("music = manager:PlayMusic(tone, 0, 0, 1)");
  struct Case {
    std::string path;
    const char* expected;
  };
  for (const Case& c :
       {Case{(folder / "missing.wav").string(), "missing.wav"}, Case{damaged, "damaged.mp3"}}) {
    SCOPED_TRACE(c.expected);
    state.DoString("calls = 0; bad = manager:GetIdleAudioSource(); manager:LoadAndPlayLocalAudio('" + c.path +
                   "', 1, function() calls = calls + 1 end, bad)");
    FinishDecoding();
    EXPECT_EQ(Number("calls"), 0);
    EXPECT_EQ(Text("bad.isPlaying"), "false");
    EXPECT_EQ(Count(LogType::Warning, c.expected), 1u);
  }
  // A load that a newer one replaced ends with a warning; the newer one plays and calls back.
  state.DoString("first, second = 0, 0; manager:LoadAndPlayLocalAudio('" + good +
                 "', 1, function() first = first + 1 end); manager:LoadAndPlayLocalAudio('" + good +
                 "', 1, function() second = second + 1; error('script fault') end)");
  FinishDecoding();
  EXPECT_EQ(Number("first"), 0);
  EXPECT_EQ(Number("second"), 1);
  EXPECT_EQ(Count(LogType::Warning, "replaced"), 1u);
  EXPECT_EQ(Count(LogType::Exception, "script fault"), 1u);
  Frames(1);
  EXPECT_EQ(Text("music.isPlaying"), "true");
  EXPECT_GT(MixedLevel(), 0);
  // Missing clips and an empty path warn and return nil.
  state.DoString(
      "r1 = manager:PlaySound(nil); r2 = manager:PlayMp3ByPath(''); manager:LoadAndPlayLocalAudio('')");
  EXPECT_EQ(Text("r1"), "nil");
  EXPECT_EQ(Count(LogType::Warning, "AudioManager.PlaySound(audioClip is null)!"), 1u);
  EXPECT_EQ(Count(LogType::Warning, "AudioManager.PlayMp3ByPath(filePath is empty)!"), 1u);
}

TEST_F(AudioManagerScript, ChannelsPoolsAndVoicesHandOutTheirSources) {
  state.DoString("p5 = manager:PlayPriority(shot, 5, 0.5); p6 = manager:PlayPriority(shot, 6)");
  EXPECT_EQ(SourceOf("p5"), manager->_audioPriority[4]);
  EXPECT_EQ(Text("p6"), "nil");
  EXPECT_EQ(Count(LogType::Warning, "AudioManager.PlayPriority(priority > 5)!"), 1u);
  EXPECT_THROW(state.DoString("manager:PlayPriority(shot, 0)"), std::exception);

  state.DoString("a = manager:GetAudioSource3D(); b = manager:GetAudioSource3D()");
  EXPECT_EQ(SourceOf("a"), manager->_audioSourceSample3D);
  EXPECT_EQ(SourceOf("b")->Name(), "Sound3D2");
  state.DoString("manager:Recount3D(); c = manager:GetAudioSource3D()");
  EXPECT_EQ(SourceOf("c"), manager->_audioSourceSample3D);
  Frames(1);
  EXPECT_FALSE(SourceOf("b"));  // destroyed at the frame's end

  state.DoString(R"(
    v7 = manager:PlayVoice(7, shot)
    v9 = manager:PlayVoice(9, shot)
    manager:DelAudioSouceAI(7)
    v11 = manager:GetAudioSourceAI(11)
  )");
  EXPECT_EQ(SourceOf("v7"), manager->_audioSourceSampleVC);
  EXPECT_EQ(SourceOf("v9")->Name(), "Voice2");
  EXPECT_EQ(SourceOf("v11"), manager->_audioSourceSampleVC);
  EXPECT_EQ(manager->VoiceSources().size(), 2u);
  EXPECT_TRUE(SourceOf("v7")->isPlaying());  // unbinding does not stop it
  state.DoString("manager:StopVoice(5); manager:DelAudioSouceAI(5)");
  EXPECT_EQ(Count(LogType::Error, "voiceNumber 5 is not found!"), 2u);
}

// A manager that a script adds has no voice sample: each voice call is an error to the script, binds
// nothing, and a number asked for again is not taken for bound (it used to index past the sources).
TEST_F(AudioManagerScript, AManagerWithoutAVoiceSampleRefusesVoicesAndBindsNothing) {
  state.DoString(R"(
    bare = Engine.GameObject.New("bare"):AddComponent(Quillon.AudioManager)
    outcomes = {}
    for _, call in ipairs({{"play", 1}, {"play", 2}, {"play", 3}, {"play", 4}, {"play", 4}, {"get", 4},
                           {"get", 5}, {"get", 5}}) do
      local ok, err = pcall(function()
        if call[1] == "play" then return bare:PlayVoice(call[2], shot) end
        return bare:GetAudioSourceAI(call[2])
      end)
      outcomes[#outcomes + 1] = ok and "taken" or (tostring(err):match("no voice sample") and "refused" or err)
    end
    outcome = table.concat(outcomes, " ")
    bare:StopVoice(4)
    bare:StopAllVoice()
    bare:ClearAIBindVoices()
  )");
  EXPECT_EQ(Text("outcome"), "refused refused refused refused refused refused refused refused");
  EXPECT_EQ(Count(LogType::Error, "voiceNumber 4 is not found!"), 1u);
  const Ref<AudioManager> bare = AudioManager::Instance();
  ASSERT_TRUE(bare);
  EXPECT_TRUE(bare->VoiceSources().empty());
  Frames(2);  // and the frames go on
}

TEST_F(AudioManagerScript, MutesReachSourcesMadeAfterThemAndLevelsMapToDecibels) {
  state.DoString("manager:MuteSound(true); manager:MuteAllVoice(true)");
  state.DoString("s = manager:PlaySound(shot); v = manager:PlayVoice(3, shot); s2 = manager:PlaySound(shot)");
  EXPECT_EQ(Text("s.mute"), "true");
  EXPECT_EQ(Text("s2.mute"), "true");  // a copy of the sample, made after the mute
  EXPECT_EQ(Text("v.mute"), "true");
  Frames(1);
  EXPECT_EQ(MixedLevel(), 0);

  struct Case {
    const char* call;
    const char* parameter;
    float decibels;
  };
  for (const Case& c : {Case{"manager:SetSoundVolume(0)", "SoundVolume", -80},
                        Case{"manager:SetSoundVolume(0)", "GuideVolume", -80},
                        Case{"manager:SetMusicVolume(0.5)", "MusicVolume", -20},
                        Case{"manager:SetMusicMaxDB(10); manager:SetMusicVolume(0.5)", "MusicVolume", -15},
                        Case{"manager:SetVoiceVolume(1.5)", "VoiceVolume", 20},
                        Case{"manager:SetMasterVolume(-10)", "MasterVolume", -10}}) {
    SCOPED_TRACE(c.call);
    state.DoString(c.call);
    EXPECT_FLOAT_EQ(Number(std::string("manager.audioMixer:GetFloat('") + c.parameter + "')"), c.decibels);
  }
}

TEST_F(AudioManagerScript, GlideVolumeTweensToAClampedEndAndTheListenerFreezesPlayback) {
  state.DoString("g = manager:GetIdleAudioSource(); g.volume = 0.2; g:GlideVolume(1.5, 2)");
  Frames(20, 0.05f);
  EXPECT_GT(Number("g.volume"), 0.2);  // on its way, eased
  EXPECT_LT(Number("g.volume"), 1);
  Frames(21, 0.05f);
  EXPECT_FLOAT_EQ(Number("g.volume"), 1);
  state.DoString("g:GlideVolume(-1, 0.5)");
  Frames(11, 0.05f);
  EXPECT_EQ(Number("g.volume"), 0);

  state.DoString("m = manager:PlayMusic(tone, 0, 0, 1); Quillon.MyAudioListener.AudioListenerSwitch(true)");
  Frames(4);
  EXPECT_EQ(Text("Quillon.MyAudioListener.AudioListenerSwitch()"), "true");
  EXPECT_EQ(Number("m.time"), 0);
  EXPECT_EQ(MixedLevel(), 0);
  state.DoString("Quillon.MyAudioListener.AudioListenerSwitch(false)");
  Frames(2);
  EXPECT_GT(Number("m.time"), 0);
}

}  // namespace
}  // namespace quillon::testing
