#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "platform/engine/assets/AsyncOperation.h"
#include "platform/engine/scene/Scene.h"

namespace quillon::engine {

/// Loads scenes by name from the scene folders: the scene "Entry" is the file "Entry.json" in the first
/// folder that has it. Loads complete in a later frame, when the frame delivers work handed to the main
/// thread: a single load first reads the whole file, then destroys every root object not marked to
/// survive, with its children, then makes the new scene's objects and makes the scene active. A file
/// that does not read leaves the loaded scenes as they were and logs the error, naming file and field.
/// Main thread.
class SceneManager {
 public:
  /// The folders searched for scene files, in order; the player and tests set them.
  static void SetSceneFolders(std::vector<std::filesystem::path> folders);
  /// The scenes of the build, in order: a scene's build index is its place here.
  static void SetBuildScenes(std::vector<std::string> names);

  static Scene GetActiveScene();
  /// Makes a loaded scene the one new objects join; false for a scene that is not loaded.
  static bool SetActiveScene(const Scene& scene);
  static int32_t sceneCount();
  static Scene GetSceneAt(int32_t index);
  /// A loaded scene by name; an invalid scene when none is.
  static Scene GetSceneByName(std::string_view name);

  /// Loads a scene in a later frame; logs an error when no folder has it.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// The same, with an operation to wait for; null when no folder has the scene.
  static Ref<AsyncOperation> LoadSceneAsync(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a scene file now; throws JsonError or IOError when it does not read. For the player's first
  /// scene and for tools; scripts use the deferred forms.
  static Scene LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

  /// Raised after a scene's objects have run their creation calls.
  static Event<Scene, LoadSceneMode>& sceneLoaded();
  /// Raised with the old and the new active scene.
  static Event<Scene, Scene>& activeSceneChanged();
  /// Raised after a scene's objects were destroyed.
  static Event<Scene>& sceneUnloaded();
};

}  // namespace quillon::engine
