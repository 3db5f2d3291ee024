/*
 * Turns the parent paths of a scene's JSON section into scene objects that the SceneMgr streams.
 * Attach makes the manager, LoadFromData fills a GridInfo and, when a runtime exists, calls Init,
 * which resolves the paths below the scene root and hands each parent found to SceneMgr.
 * SaveToData writes the same keys back from the record.
 */
#include "scene/streaming/GridLodManager.h"

#include <algorithm>

#include "base/Text.h"
#include "core/extensions/TransformExtension.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameRuntime.h"
#include "scene/streaming/SceneMgr.h"
#include "scene/streaming/SceneObject.h"
#include "scene/utility/Utility.h"

namespace quillon {

namespace {
// Holds the manager weakly: its game object owns it, and instance() gives null once it is gone.
WeakRef<GridLodManager>& Registered() {
  static WeakRef<GridLodManager> registered;
  return registered;
}

// A missing key or a value that is not an array gives an empty list. An element that is not a
// string becomes an empty name, so the positions of the others do not shift.
std::vector<std::string> ReadList(const JsonData& data, std::string_view key) {
  std::vector<std::string> names;
  const Ref<JsonData> list = data.GetField(JsonKey(key));
  if (!list || !list->IsArray()) return names;
  for (int32_t i = 0; i < static_cast<int32_t>(list->Count()); ++i) {
    const Ref<JsonData>& element = list->At(i);
    names.push_back(element && element->IsString() ? element->AsString() : std::string());
  }
  return names;
}

// Drops empty names and later duplicates, keeping first-seen order: "a", "", "b", "a" is written
// as "a", "b". The views in written point into names, which outlives them.
Ref<JsonData> WriteList(const std::vector<std::string>& names) {
  auto list = MakeRef<JsonData>(JsonType::Array);
  std::vector<std::string_view> written;
  for (const std::string& name : names) {
    if (name.empty() || std::find(written.begin(), written.end(), name) != written.end()) continue;
    written.push_back(name);
    list->Add(name);
  }
  return list;
}
}  // namespace

const TypeInfo& GridInfo::StaticType() {
  static const TypeInfo type = ClassBuilder<GridInfo, Object>("Quillon.ArtTool.GridInfo")
                                   .Field("mapName", &GridInfo::mapName)
                                   .Field("lodParents", &GridInfo::lodParents)
                                   .Field("vegetationParents", &GridInfo::vegetationParents)
                                   .Field("tagName", &GridInfo::tagName)
                                   .Build();
  return type;
}

const TypeInfo& GridLodManager::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GridLodManager, engine::Behaviour>("Quillon.ArtTool.GridLodManager")
          .Field("gridInfo", &GridLodManager::gridInfo, FieldFlags::SerializeField)
          .Build();
  return type;
}

Ref<GridLodManager> GridLodManager::instance() { return Registered().Lock(); }

// Repeated calls return the same manager as long as it lives.
Ref<GridLodManager> GridLodManager::Attach() {
  if (!instance()) {
    const Ref<engine::GameObject> object = engine::GameObject::Create("MgrGObj");
    Registered() = object->AddComponent<GridLodManager>();
  }
  return instance();
}

// Destroys the whole game object, not just the component, and empties the slot so that the next
// Attach builds a new manager with inited false.
void GridLodManager::Release() {
  if (const Ref<GridLodManager> manager = instance()) engine::EngineObject::Destroy(manager->GetGameObject());
  Registered() = nullptr;
}

void GridLodManager::LoadFromData(const Ref<JsonData>& data) {
  // Null data switches the component off and leaves an empty record.
  SetEnabled(data && data->BoolField(JsonKey("enable_gridlod"), false));
  gridInfo = MakeRef<GridInfo>();
  if (data) {
    gridInfo->lodParents = ReadList(*data, "lod_list");
    gridInfo->vegetationParents = ReadList(*data, "vegetation_list");
    gridInfo->tagName = data->StringField(JsonKey("tag_name"), "");
  }
  // A second load replaces the record but registers nothing more, because Init runs once per
  // manager.
  if (GameRuntime::instance()) Init();
}

void GridLodManager::SaveToData(const Ref<JsonData>& data) const {
  data->Set(JsonKey("enable_gridlod"), Enabled());
  data->Set(JsonKey("lod_list"), WriteList(gridInfo ? gridInfo->lodParents : std::vector<std::string>{}));
  data->Set(JsonKey("vegetation_list"),
            WriteList(gridInfo ? gridInfo->vegetationParents : std::vector<std::string>{}));
  data->Set(JsonKey("tag_name"), gridInfo ? gridInfo->tagName : std::string());
}

void GridLodManager::Init() {
  if (inited) return;
  // Set before the root and record are checked, so a call that finds neither still counts as the
  // one run.
  inited = true;
  const Ref<engine::GameObject> root = Utility::GetSceneRootObj();
  if (!root || !gridInfo) return;
  std::vector<std::string> tags;
  for (std::string_view part : Split(gridInfo->tagName, ',')) tags.emplace_back(part);
  // An empty tag string passes null rather than a list, which leaves includeTags untouched.
  // Vegetation parents get no tag filter at all.
  RegisterParents(root, gridInfo->lodParents, gridInfo->tagName.empty() ? nullptr : &tags, false);
  RegisterParents(root, gridInfo->vegetationParents, nullptr, true);
}

void GridLodManager::RegisterParents(const Ref<engine::GameObject>& root,
                                     const std::vector<std::string>& names,
                                     const std::vector<std::string>* tags, bool instancing) {
  // A path that leads nowhere is logged and skipped; the remaining parents are still registered.
  for (const std::string& name : names) {
    const Ref<engine::Transform> parent = TransformExtension::FindWithPath(root->GetTransform(), name);
    if (!parent) {
      engine::Debug::LogError("LodObjects:没有找到物体->" + name);
      continue;
    }
    // The component is configured completely before AddObject, so the SceneMgr receives it with
    // its final settings. The instancing flag sets four of them together: the Grow reaction,
    // instancing itself, disabling when instancing fails, and destroying the children.
    const Ref<SceneObject> sceneObject = parent->GetGameObject()->AddComponent<SceneObject>();
    sceneObject->recursive = true;
    sceneObject->lodExpressType = instancing ? SceneLODExpressType::Grow : SceneLODExpressType::Dissolve;
    sceneObject->enableInstancing = instancing;
    if (tags != nullptr) sceneObject->includeTags = *tags;
    sceneObject->disableWhenInstancingFail = instancing;
    sceneObject->destroyChildren = instancing;
    SceneMgr::instance()->AddObject(sceneObject);
  }
}

}  // namespace quillon
