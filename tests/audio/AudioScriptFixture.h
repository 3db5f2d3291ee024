#pragma once
// A bound Lua state beside a running engine, with the manager's object authored as a game ships it: the
// music, guide and footstep sources, five priority channels, the 2D, 3D and voice samples, a mixer with
// the five exposed levels, and the file importer.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/threading/ThreadPool.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "platform/tween/TweenManager.h"
#include "platform/voice/VoiceTypes.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon::testing {

class AudioScript : public ::testing::Test {
 protected:
  AudioScript() {
    engine::RegisterAudioTypes();
    voice::RegisterVoiceTypes();
    engine::Debug::AddMessageListener(listener);
    LuaCustomBind::Bind(state.Raw());
    std::filesystem::create_directories(folder);
  }
  ~AudioScript() override {
    engine::Debug::RemoveMessageListener(listener);
    tween::TweenManager::Instance().KillAll();
    engine::AudioListener::SetPause(false);
    std::filesystem::remove_all(folder);
  }

  /// The manager's object as the scenes author it; the manager is then the scripts' AudioManager.Instance.
  Ref<AudioManager> AuthorManager() {
    using engine::AudioMixer;
    using engine::AudioSource;
    Ref<engine::GameObject> root = engine::GameObject::Create("AudioManager");
    mixer = AudioMixer::Create("Mixer");
    Ref<engine::AudioMixerGroup> master = mixer->outputAudioMixerGroup();
    music = mixer->AddGroup("Music");
    sound = mixer->AddGroup("Sound");
    guide = mixer->AddGroup("Guide");
    voiceGroup = mixer->AddGroup("Voice");
    mixer->ExposeVolume("MasterVolume", master);
    mixer->ExposeVolume("MusicVolume", music);
    mixer->ExposeVolume("SoundVolume", sound);
    mixer->ExposeVolume("GuideVolume", guide);
    mixer->ExposeVolume("VoiceVolume", voiceGroup);
    auto source = [&](const char* name, const Ref<engine::AudioMixerGroup>& group, float blend = 0) {
      Ref<engine::GameObject> child = engine::GameObject::Create(name);
      child->GetTransform()->SetParent(root->GetTransform());
      Ref<AudioSource> made = child->AddComponent<AudioSource>();
      made->SetOutputAudioMixerGroup(group);
      made->SetSpatialBlend(blend);
      return made;
    };
    Ref<AudioManager> manager = root->AddComponent<AudioManager>();
    manager->importer = root->AddComponent<engine::AudioFileImporter>();
    manager->audioMixer = mixer;
    manager->_audioSourceBg = source("Music", music);
    manager->_audioSourceGD = source("Guide", guide);
    manager->_audioSourceFT = source("Footstep", sound);
    for (int i = 1; i <= 5; ++i) manager->_audioPriority.push_back(source("Priority", sound));
    manager->_audioSourceSampleVC = source("Voice", voiceGroup);
    manager->_audioSourceSample2D = source("Sound2D", sound);
    manager->_audioSourceSample3D = source("Sound3D", sound, 1);
    return manager;
  }

  /// A mono clip holding `level` in every sample.
  static Ref<engine::AudioClip> Tone(const char* name, float seconds, float level = 0.5f) {
    const int32_t rate = 8000;
    std::vector<float> samples(static_cast<size_t>(seconds * rate), level);
    return engine::AudioClip::FromSamples(name, std::move(samples), 1, rate);
  }

  /// Sets a global of the scripts to a host object.
  template <class T>
  void SetGlobal(const char* name, const Ref<T>& value) {
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::Push(L, value);
    lua::SetField(L, -2, name);
    lua::Pop(L);
  }
  double Number(const std::string& expression) {
    state.DoString("__probe = " + expression);
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__probe");
    const double value = lua::NumberOrZero(L, -1);
    lua::Pop(L, 2);
    return value;
  }
  std::string Text(const std::string& expression) {
    state.DoString("__probe = tostring(" + expression + ")");
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "__probe");
    std::string value(lua::StringAt(L, -1));
    lua::Pop(L, 2);
    return value;
  }

  void Frames(int count, float seconds = 0.05f) {
    for (int i = 0; i < count; ++i) loop.Step(seconds);
  }
  /// Lets the decoding on the pool finish, then runs the frames that publish it and resume the loads.
  void FinishDecoding() {
    engine::ThreadPool::Shared().Shutdown();
    Frames(3, 0.02f);
  }
  /// The left sample of the latest mix, where a mono clip sounds in both channels alike.
  static float MixedLevel() {
    std::span<const float> mix = engine::AudioSystem::LastMix();
    return mix.empty() ? 0.0f : mix[0];
  }

  /// Makes a file with a command line tool; the tests need sox and lame.
  std::string MakeFile(const std::string& name, const std::string& command) {
    const std::string path = (folder / name).string();
    std::string line = command;
    for (size_t at; (at = line.find("{}")) != std::string::npos;) line.replace(at, 2, path);
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    return path;
  }
  std::string Sine(const std::string& name, float seconds) {
    return MakeFile(name, "sox -q -n -r 22050 -c 1 {} synth " + std::to_string(seconds) + " sine 440");
  }

  size_t Count(engine::LogType type, const std::string& part = "") const {
    size_t n = 0;
    for (const auto& [text, kind] : logged) n += kind == type && text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  bool LogMentions(const std::string& part) const {
    for (const auto& entry : logged) {
      if (entry.first.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::EngineLoop loop;
  lua::State state;
  Ref<engine::AudioMixer> mixer;
  Ref<engine::AudioMixerGroup> music, sound, guide, voiceGroup;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillon-audio-script-" + std::to_string(::getpid()));
  std::vector<std::pair<std::string, engine::LogType>> logged;
  engine::Debug::LogListener listener = engine::Debug::LogListener::FromCallable(
      [this](const std::string& text, const std::string&, engine::LogType type) {
        logged.emplace_back(text, type);
      });
};

}  // namespace quillon::testing
