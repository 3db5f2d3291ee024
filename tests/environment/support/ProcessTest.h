#pragma once
/// A scene with a main light and the environment manager's look expressions, a folder for process files
/// under "enviroment/", and a fresh manager per test.

#include <filesystem>
#include <string>
#include <string_view>

#include "environment/nodes/ISceneEffectBlend.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "scene/support/SceneTest.h"

namespace quillon::testing {

class ProcessTest : public SceneTest {
 protected:
  ProcessTest() {
    std::filesystem::create_directories(Folder() / "enviroment");
    Loop();
    sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
    runtime->mainLight = sun;
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.fog = false;
    look.fogColor = engine::Color(0.8f, 0.9f, 1, 1);
    look.fogStartDistance = 50;
    look.fogEndDistance = 400;
    manager = EnviromentManager::Instance();
    manager->InitGlobalEnvExpress();
  }
  ~ProcessTest() override {
    manager->Fini();
    EnviromentManager::ClearInstance();
    ISceneEffectBlend::provider = nullptr;
  }

  /// Writes "enviroment/{name}.json".
  void WriteProcess(const std::string& name, std::string_view text) const {
    WriteFile("enviroment/" + name + ".json", text);
  }
  /// A process file of these nodes (a JSON array's elements).
  static std::string ProcessFile(int totalTime, std::string_view nodes, bool resetNodes = false,
                                 bool resetTime = false) {
    return "{\"idCounter\": 9, \"totalTime\": " + std::to_string(totalTime) +
           ", \"isAutoResetNode\": " + (resetNodes ? "true" : "false") +
           ", \"isAutoResetTime\": " + (resetTime ? "true" : "false") + ", \"nodes\": [" +
           std::string(nodes) + "]}";
  }
  /// One node object; `variables` is a JSON object's body, or empty for none.
  static std::string Node(int id, std::string_view kind, float start, float length,
                          std::string_view variables = {}, std::string_view extra = {}) {
    std::string node = "{\"id\": " + std::to_string(id) + ", \"className\": \"Quillon.Enviroment." +
                       std::string(kind) + "\", \"startTime\": " + std::to_string(start) +
                       ", \"length\": " + std::to_string(length);
    if (!variables.empty()) node += ", \"variables\": {" + std::string(variables) + "}";
    if (!extra.empty()) node += ", " + std::string(extra);
    return node + "}";
  }

  /// Makes the process of `key` from the file and initialises its nodes.
  Ref<EnviromentProcess> Make(const std::string& key, const std::string& file) {
    manager->NewEnvProcess(key, file);
    manager->StartProcessAllNodeInit(key);
    return manager->GetEnvProcess(key);
  }
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) Step(seconds);
  }

  Ref<engine::Light> sun;
  Ref<EnviromentManager> manager;
};

}  // namespace quillon::testing
