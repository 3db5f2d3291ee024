/*
 * Keeps a table of scenes by handle and loads scene files into it, at once or through a scheduled
 * operation. Both ways meet in Load, which parses the file, builds its objects under a new handle,
 * unloads the other scenes for a single load, finishes the build and raises the events. A Scene
 * value holds just its handle and asks the table on each query, while the active handle and the
 * root objects live in the World.
 */
#include "platform/engine/scene/SceneManager.h"

#include <optional>

#include "base/Files.h"
#include "base/OrderedMap.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/World.h"
#include "platform/engine/scene/HierarchyBuild.h"

namespace quillon::engine {
namespace {

struct SceneRecord {
  std::string name;
  std::string path;
  // False while the scene is being built and again once its roots are destroyed; lookups by name
  // or index skip such records.
  bool loaded = false;
};

/// What the manager knows. Handle 0 is the scene objects join before any scene is loaded.
struct Scenes {
  std::vector<std::filesystem::path> folders;
  std::vector<std::string> buildScenes;
  OrderedMap<int32_t, SceneRecord> records{};
  // Not wound back when a load fails, so the handle of a failed load is not given to the next one.
  int32_t nextHandle = 1;

  // Counts as loaded from the start: sceneCount gives 1 before any load, and a single load drops
  // this record like the others.
  Scenes() { records.insert_or_assign(0, SceneRecord{"", "", true}); }
};

Scenes& State() {
  static Scenes scenes;
  return scenes;
}

const SceneRecord* RecordOf(int32_t handle) {
  const auto found = State().records.find(handle);
  return found == State().records.end() ? nullptr : &found->second;
}

struct SceneFile {
  std::filesystem::path path;
  std::string shownName;  ///< as errors name it: the folder's own name and the file, "scenes/Entry.json"
};

// Tries the folders in order; a path that JoinChecked refuses, or that is not a regular file,
// passes the search on to the next folder.
std::optional<SceneFile> FindSceneFile(std::string_view name) {
  const std::string fileName = std::string(name) + ".json";
  for (const std::filesystem::path& folder : State().folders) {
    const auto file = JoinChecked(folder, fileName);
    if (!file || !std::filesystem::is_regular_file(*file)) continue;
    const std::filesystem::path relative = file->lexically_relative(folder);
    // A folder written with a trailing slash has an empty filename. For "data/scenes/" the parent
    // path is "data/scenes", so Entry is still shown as "scenes/Entry.json".
    const std::filesystem::path named = folder.filename().empty() ? folder.parent_path() : folder;
    return SceneFile{*file, (named.filename() / relative).generic_string()};
  }
  return std::nullopt;
}

/// Destroys the roots of every scene but `keep` and the survivors; returns the scenes unloaded, whose
/// records stay readable until the load has told its listeners.
std::vector<int32_t> UnloadAllBut(int32_t keep) {
  World& world = World::Current();
  // Walks a copy of the list, since destroying roots may change the world's own.
  for (const Ref<GameObject>& root : std::vector<Ref<GameObject>>(world.Roots())) {
    const int32_t handle = root->SceneHandle();
    if (handle == World::kPersistentScene || handle == keep) continue;
    EngineObject::DestroyImmediate(root);
  }
  std::vector<int32_t> unloaded;
  for (auto& [handle, record] : State().records) {
    if (handle == keep || !record.loaded) continue;
    record.loaded = false;
    unloaded.push_back(handle);
  }
  // Runs after every flag is cleared, so a listener finds all the scenes of this unload unloaded,
  // whichever is announced first. Going over the collected handles also lets a listener add
  // records without disturbing the loop.
  for (int32_t handle : unloaded) SceneManager::sceneUnloaded().Invoke(Scene{handle});
  return unloaded;
}

// Reading, parsing and building come before any unloading, so a file that fails in one of them
// costs no loaded scene.
void Load(std::string_view name, const SceneFile& file, LoadSceneMode mode, Scene& loaded) {
  const std::string& fileName = file.shownName;
  const std::optional<std::string> text = ReadFile(file.path);
  if (!text) throw IOError("the scene file cannot be read: " + fileName);
  const JsonValue document = ParseJson(*text, fileName);

  World& world = World::Current();
  const Scene previous{world.ActiveSceneHandle()};
  const int32_t handle = State().nextHandle++;
  // The record's path is the shown name, such as "scenes/Entry.json", not the full path on disk.
  State().records.insert_or_assign(handle, SceneRecord{std::string(name), fileName, false});
  // New objects join the active scene, so the new handle must be active before the build makes
  // any, even for an additive load.
  world.SetActiveSceneHandle(handle);
  // Optional, so that construction can sit inside the try block while the build itself lives on
  // until Finish.
  std::optional<HierarchyBuild> build;
  try {
    build.emplace(document, fileName, nullptr);
  } catch (...) {
    world.SetActiveSceneHandle(previous.handle);
    State().records.erase(handle);
    throw;
  }
  std::vector<int32_t> unloaded;
  // Placed between build and Finish: the old objects are gone before the new ones' creation calls
  // run, and the new roots are spared because they carry `handle`.
  if (mode == LoadSceneMode::Single) unloaded = UnloadAllBut(handle);
  build->Finish(nullptr, true);
  // Set after Finish, so creation calls run by it still see their scene as not loaded.
  State().records.at(handle).loaded = true;
  loaded = Scene{handle};
  // For a single load the new handle is already active and only the event is left to raise; an
  // additive load hands the active place back without one.
  if (mode == LoadSceneMode::Single) {
    SceneManager::activeSceneChanged().Invoke(previous, loaded);
  } else {
    world.SetActiveSceneHandle(previous.handle);
  }
  SceneManager::sceneLoaded().Invoke(loaded, mode);
  // Erased last, so listeners of all three events can still read the name and path of a scene that
  // went; from here on its handle is invalid.
  for (int32_t gone : unloaded) State().records.erase(gone);
}

}  // namespace

bool Scene::IsValid() const { return RecordOf(handle) != nullptr; }

std::string Scene::name() const {
  const SceneRecord* record = RecordOf(handle);
  return record ? record->name : std::string();
}

std::string Scene::path() const {
  const SceneRecord* record = RecordOf(handle);
  return record ? record->path : std::string();
}

// Matches by name, so a name listed twice gives the lower index, and two loaded copies of one
// scene share an index.
int32_t Scene::buildIndex() const {
  const SceneRecord* record = RecordOf(handle);
  if (record == nullptr) return -1;
  const auto& list = State().buildScenes;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == record->name) return static_cast<int32_t>(i);
  }
  return -1;
}

bool Scene::isLoaded() const {
  const SceneRecord* record = RecordOf(handle);
  return record != nullptr && record->loaded;
}

std::vector<Ref<GameObject>> Scene::GetRootGameObjects() const {
  std::vector<Ref<GameObject>> roots;
  // A scene still being built gives an empty list, even if its roots already exist in the world.
  if (!isLoaded()) return roots;
  for (const Ref<GameObject>& root : World::Current().Roots()) {
    if (root && root->SceneHandle() == handle) roots.push_back(root);
  }
  return roots;
}

int32_t Scene::rootCount() const { return static_cast<int32_t>(GetRootGameObjects().size()); }

const TypeInfo& DescribeType(TypeTag<LoadSceneMode>) {
  static const TypeInfo type = EnumBuilder<LoadSceneMode>("Engine.LoadSceneMode")
                                   .Value("Single", LoadSceneMode::Single)
                                   .Value("Additive", LoadSceneMode::Additive)
                                   .Build();
  return type;
}

void SceneManager::SetSceneFolders(std::vector<std::filesystem::path> folders) {
  State().folders = std::move(folders);
}

void SceneManager::SetBuildScenes(std::vector<std::string> names) { State().buildScenes = std::move(names); }

Scene SceneManager::GetActiveScene() { return Scene{World::Current().ActiveSceneHandle()}; }

bool SceneManager::SetActiveScene(const Scene& scene) {
  if (!scene.isLoaded()) return false;
  const Scene previous = GetActiveScene();
  // Already active counts as success, but no event is raised as nothing changed.
  if (previous == scene) return true;
  World::Current().SetActiveSceneHandle(scene.handle);
  activeSceneChanged().Invoke(previous, scene);
  return true;
}

int32_t SceneManager::sceneCount() {
  int32_t count = 0;
  for (const auto& entry : State().records) count += entry.second.loaded ? 1 : 0;
  return count;
}

Scene SceneManager::GetSceneAt(int32_t index) {
  for (const auto& [handle, record] : State().records) {
    // The index drops only on loaded records, as && skips the decrement for others. With two
    // loaded scenes and index 1, the first test compares 1 and leaves 0, and the second matches. A
    // negative index matches nothing and ends in the throw.
    if (record.loaded && index-- == 0) return Scene{handle};
  }
  throw IndexError("no loaded scene at that index");
}

Scene SceneManager::GetSceneByName(std::string_view name) {
  for (const auto& [handle, record] : State().records) {
    if (record.loaded && record.name == name) return Scene{handle};
  }
  // The default handle of -1 has no record, so IsValid is false for this result.
  return Scene{};
}

Scene SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  const std::optional<SceneFile> file = FindSceneFile(name);
  if (!file) throw IOError("no scene folder has the scene " + std::string(name));
  Scene loaded;
  Load(name, *file, mode, loaded);
  return loaded;
}

// The file is looked up now but read when the operation runs, so changing the folders in between
// does not alter which file is loaded.
Ref<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const std::optional<SceneFile> file = FindSceneFile(name);
  if (!file) {
    Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: no scene folder has " +
                    std::string(name) + ".json");
    return nullptr;
  }
  Ref<AsyncOperation> operation = MakeRef<AsyncOperation>();
  // Copies the name, because the caller's string_view may no longer point at live text when the
  // work runs.
  operation->Schedule([name = std::string(name), file = *file, mode] {
    Scene loaded;
    Load(name, file, mode, loaded);
  });
  return operation;
}

// A missing scene has been logged by LoadSceneAsync, so its null result needs no handling here.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { LoadSceneAsync(name, mode); }

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
  // Made on first use, so code may subscribe before any scene has been loaded.
  static Event<Scene, LoadSceneMode> event;
  return event;
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
  static Event<Scene, Scene> event;
  return event;
}

Event<Scene>& SceneManager::sceneUnloaded() {
  static Event<Scene> event;
  return event;
}

}  // namespace quillon::engine
