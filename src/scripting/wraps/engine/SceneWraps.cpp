/*
 * Lets Lua scripts load scenes, look them up and inspect them. Short functions fix one signature
 * per argument count, and Register publishes them together with the Scene value type and the
 * handle that asynchronous loads return.
 */
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::AsyncOperation;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;

namespace {

// Builds a new array object on each call, so a loop should fetch it once and keep it.
Ref<lua::HostArray<Ref<engine::GameObject>>> RootObjects(Scene& scene) {
  return MakeRef<lua::HostArray<Ref<engine::GameObject>>>(scene.GetRootGameObjects());
}
bool IsValid(Scene& scene) { return scene.IsValid(); }

void LoadScene(std::string name) { SceneManager::LoadScene(name); }
void LoadSceneAs(std::string name, LoadSceneMode mode) { SceneManager::LoadScene(name, mode); }
Ref<AsyncOperation> LoadSceneAsync(std::string name) { return SceneManager::LoadSceneAsync(name); }
Ref<AsyncOperation> LoadSceneAsyncAs(std::string name, LoadSceneMode mode) {
  return SceneManager::LoadSceneAsync(name, mode);
}
// Scene is returned by value, so a script has no nil to test for and can ask IsValid instead.
Scene GetSceneByName(std::string name) { return SceneManager::GetSceneByName(name); }
bool SetActiveScene(Scene scene) { return SceneManager::SetActiveScene(scene); }

}  // namespace

void Engine_SceneWrap::Register(lua::Binder& binder) {
  binder.Enum<LoadSceneMode>("LoadSceneMode");
  binder.Struct<Scene>("Scene")
      .Method("IsValid", &IsValid)
      .Method("GetRootGameObjects", &RootObjects)
      .Getter("name", &Scene::name)
      .Getter("path", &Scene::path)
      .Getter("buildIndex", &Scene::buildIndex)
      .Getter("isLoaded", &Scene::isLoaded)
      .Getter("rootCount", &Scene::rootCount)
      .End();
  binder.StaticLibrary("SceneManager")
      .Function("LoadScene", &LoadScene, &LoadSceneAs)
      .Function("LoadSceneAsync", &LoadSceneAsync, &LoadSceneAsyncAs)
      .Function("GetActiveScene", &SceneManager::GetActiveScene)
      .Function("SetActiveScene", &SetActiveScene)
      .Function("GetSceneAt", &SceneManager::GetSceneAt)
      .Function("GetSceneByName", &GetSceneByName)
      .StaticProperty("sceneCount", &SceneManager::sceneCount)
      .End();
  // Has getters and no constructor: scripts receive the object from LoadSceneAsync and poll isDone
  // or progress.
  binder.Class<AsyncOperation>("AsyncOperation")
      .Getter("isDone", &AsyncOperation::IsDone)
      .Getter("progress", &AsyncOperation::progress)
      .End();
}

}  // namespace quillon::wraps
