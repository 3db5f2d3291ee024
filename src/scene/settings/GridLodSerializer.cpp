/*
 * Connects the document to the grid manager that lives in the scene, leaving the section's content
 * to that manager. Refresh must come before Load or Save, which otherwise have no manager to pass
 * the data to.
 */
#include "scene/settings/GridLodSerializer.h"

#include "base/Error.h"
#include "platform/engine/object/GameObject.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {

const TypeInfo& GridLodSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GridLodSerializer, ISceneSerializer>("Quillon.GridLodSerializer").Build();
  return type;
}

void GridLodSerializer::Refresh() {
  Ref<engine::Transform> root = Editor()->rootTransform;
  if (!root)
    throw InvalidOperationError("scene settings: there is no \"scene_config\" for the grid LOD section");
  // Looking the object up by name lets a repeated Refresh reuse the one made earlier.
  if (const Ref<engine::Transform> found = root->Find("GridLod Mgr")) {
    gridlodMgr = found->GetGameObject()->GetComponent<GridLodManager>();
    return;
  }
  const Ref<engine::GameObject> object = engine::GameObject::Create("GridLod Mgr");
  object->GetTransform()->SetParent(root, false);
  gridlodMgr = object->AddComponent<GridLodManager>();
  gridlodMgr->SetEnabled(false);
}

void GridLodSerializer::Load(const Ref<JsonData>& sceneData) {
  Ref<JsonData> section = sceneData->GetField("gridLod");
  // "gridLod" wins when both forms are present; with neither, the manager keeps its state.
  if (!section) {
    Ref<JsonData> config = sceneData->GetField("config");
    if (!config) return;
    section = JsonData::LoadFromText(config->AsString(""));
  }
  if (gridlodMgr) gridlodMgr->LoadFromData(section);
}

void GridLodSerializer::Save(const Ref<JsonData>& sceneData) {
  // Removed even without a manager, so a saved document never keeps the older form.
  sceneData->RemoveField("config");
  if (!gridlodMgr) {
    sceneData->RemoveField("gridLod");
    return;
  }
  gridlodMgr->SaveToData(sceneData->GetOrAddField("gridLod", JsonType::Object));
}

}  // namespace quillon
