#pragma once
/// A fresh headless engine per test with the root runtime object, a scene root object named after the
/// active scene, fresh scene settings, and a folder for documents that the file system reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "content/files/FileSystem.h"
#include "content/files/IFileLoader.h"
#include "core/support/CoreTest.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/scene/SceneManager.h"
#include "runtime/root/GameRuntime.h"
#include "scene/grading/ColorGradingPasses.h"
#include "scene/grading/TonemappingColorGrading.h"
#include "scene/settings/SceneSetting.h"

namespace quillon::testing {

class SceneTest : public CoreTest {
 protected:
  SceneTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        std::filesystem::temp_directory_path() / "quillon-scene" / test->test_suite_name() / test->name();
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    FileSystem::ClearLoaders();
    FileSystem::AddFileLoader(MakeRef<ReadOnlyFileLoader>(folder_.generic_string()), false);
    engine::Shader::Add(ColorGradingPasses::MakeShader(TonemappingColorGrading::kShaderName));
    // A scene whose root object bears its name, as a game's scenes have.
    WriteFile("Field.json", R"({"objects": [{"name": "Field"}]})");
    engine::SceneManager::SetSceneFolders({folder_});
    engine::SceneManager::LoadSceneNow("Field");
    sceneRoot = engine::GameObject::Find("Field");
    runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    settings = MakeRef<SceneSetting>();
    settings->Init();
  }
  ~SceneTest() override {
    settings->Fini();
    engine::SceneManager::SetSceneFolders({});
    FileSystem::ClearLoaders();
    std::filesystem::remove_all(folder_);
  }

  /// Writes a document the file system finds under `name`.
  void WriteFile(const std::string& name, std::string_view text) const {
    std::ofstream(folder_ / name, std::ios::binary) << text;
  }

  /// A shader of that name, findable, with float properties and optional passes and tags.
  static Ref<engine::Shader> MakeShader(const std::string& name,
                                        std::initializer_list<const char*> floats = {},
                                        std::initializer_list<const char*> passes = {}) {
    Ref<engine::Shader> shader = MakeRef<engine::Shader>(name);
    for (const char* property : floats) {
      shader->AddProperty(
          {property, engine::Shader::PropertyToID(property), engine::ShaderPropertyType::Float});
    }
    for (const char* pass : passes) shader->AddPass({pass, {}, {}});
    engine::Shader::Add(shader);
    return shader;
  }

  /// An object with a mesh renderer showing `materials`.
  static Ref<engine::MeshRenderer> MakeRenderer(const std::string& name,
                                                std::vector<Ref<engine::Material>> materials,
                                                const Ref<engine::Transform>& parent = nullptr) {
    Ref<engine::GameObject> object = engine::GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent, false);
    Ref<engine::MeshRenderer> renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials(materials);
    return renderer;
  }

  Ref<GameRuntime> runtime;
  Ref<engine::GameObject> sceneRoot;
  Ref<SceneSetting> settings;

 private:
  std::filesystem::path folder_;
};

}  // namespace quillon::testing
