/*
 * Reads four top-level strings of the document into a component on the settings' root object, and
 * places up to three templates under that root. Refresh attaches the component; Load fills it and
 * starts one request per path; Save writes the strings back from it. Templates may arrive after
 * the scene has moved on, so each request remembers the root it was made for and checks it on
 * arrival.
 */
#include "scene/settings/MiscSerializer.h"

#include "base/Error.h"
#include "content/bundles/AssetBundleManager.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Instantiate.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {

const TypeInfo& MiscSerializerObject::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MiscSerializerObject, engine::Behaviour>("Quillon.MiscSerializerObject")
          .Field("default_lightmap", &MiscSerializerObject::default_lightmap)
          .Field("collisionPrefabPath", &MiscSerializerObject::collisionPrefabPath)
          .Field("audioPrefabPath", &MiscSerializerObject::audioPrefabPath)
          .Field("footstepPrefabPath", &MiscSerializerObject::footstepPrefabPath)
          .Build();
  return type;
}

const TypeInfo& MiscSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MiscSerializer, ISceneSerializer>("Quillon.MiscSerializer").Build();
  return type;
}

// Reuses a component already on the root, so repeated calls do not stack up copies.
void MiscSerializer::Refresh() {
  Ref<engine::Transform> root = Editor()->rootTransform;
  if (!root) throw InvalidOperationError("scene settings: there is no \"scene_config\" for the misc section");
  miscObject = root->GetGameObject()->GetOrAddComponent<MiscSerializerObject>();
}

void MiscSerializer::Load(const Ref<JsonData>& sceneData) {
  if (!miscObject) return;
  miscObject->default_lightmap = sceneData->StringField("default_lightmap", "");
  engine::Debug::Log("miscObject.default_lightmap:" + miscObject->default_lightmap);
  miscObject->collisionPrefabPath = sceneData->StringField("collisionPrefabPath", "");
  // Each path is stored before its request starts, so the component holds the path even if the
  // template fails to load. A missing key reads as an empty path, which places nothing.
  ReloadPrefab("CollisionPrefab", miscObject->collisionPrefabPath);
  miscObject->audioPrefabPath = sceneData->StringField("audioPrefabPath", "");
  ReloadPrefab("AudioPrefab", miscObject->audioPrefabPath);
  miscObject->footstepPrefabPath = sceneData->StringField("footstepPrefabPath", "");
  ReloadPrefab("FootstepPrefab", miscObject->footstepPrefabPath);
}

void MiscSerializer::Save(const Ref<JsonData>& sceneData) {
  if (!miscObject) return;
  sceneData->SetField("default_lightmap", JsonData::From(miscObject->default_lightmap));
  sceneData->SetField("collisionPrefabPath", JsonData::From(miscObject->collisionPrefabPath));
  sceneData->SetField("audioPrefabPath", JsonData::From(miscObject->audioPrefabPath));
  sceneData->SetField("footstepPrefabPath", JsonData::From(miscObject->footstepPrefabPath));
}

void MiscSerializer::ReloadPrefab(const std::string& nodeName, const std::string& filePath) {
  if (filePath.empty()) return;
  Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
  // Without the bundle manager nothing can be requested; this is logged and the load goes on to
  // the next template.
  if (!bundles) {
    engine::Debug::LogError("Failed to find asset: " + filePath);
    return;
  }
  // The callback holds the owner and the root weakly, so a pending request does not keep a
  // discarded scene alive.
  WeakRef<SceneSetting> owner = editor;
  Ref<engine::Transform> requestedUnder = Editor()->rootTransform;
  WeakRef<engine::Transform> root = requestedUnder;
  bundles->LoadAssetAsync(
      filePath, &engine::Template::StaticType(),
      AssetCallback::FromCallable([owner, root, nodeName, filePath](const Ref<Object>& asset) {
        Ref<engine::Template> templ = asset.As<engine::Template>();
        // Covers both a null asset and one of another type, since the cast gives null for either.
        if (!templ) {
          engine::Debug::LogError("Failed to find asset: " + filePath);
          return;
        }
        // A template of an earlier load: its "scene_config" was cleared or replaced since.
        Ref<SceneSetting> settings = owner.Lock();
        Ref<engine::Transform> under = root.Lock();
        // Example: a request is made under root A, then a new load puts root B in the settings.
        // Even if A still exists, it no longer equals rootTransform, so the template is dropped
        // instead of appearing in the wrong scene.
        if (!settings || !under || settings->rootTransform != under) return;
        Ref<engine::GameObject> placed = engine::Instantiate(templ, under, false);
        // The instance takes the fixed node name given by Load in place of the template's own
        // name.
        placed->SetName(nodeName);
      }),
      TaskPriority::Normal);
}

}  // namespace quillon
