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
  gridlodObject = root->Find("GridLod Mgr");
  if (!gridlodObject) {
    gridlodObject = engine::GameObject::Create("GridLod Mgr")->GetTransform();
    gridlodObject->SetParent(root, false);
  }
}

void GridLodSerializer::Load(const Ref<JsonData>& sceneData) {
  Ref<JsonData> section = sceneData->GetField("gridLod");
  if (!section) {
    Ref<JsonData> config = sceneData->GetField("config");
    if (!config) return;
    section = JsonData::LoadFromText(config->AsString(""));
  }
  gridLodData = section;
}

void GridLodSerializer::Save(const Ref<JsonData>& sceneData) {
  sceneData->RemoveField("config");
  if (!gridlodObject) {
    sceneData->RemoveField("gridLod");
    return;
  }
  Ref<JsonData> section = sceneData->GetOrAddField("gridLod", JsonType::Object);
  if (gridLodData && gridLodData != section && gridLodData->IsObject()) section->CopyFrom(*gridLodData);
}

}  // namespace quillon
