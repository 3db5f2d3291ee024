#pragma once
/// The "gridLod" section; older documents hold it as JSON text under "config".

#include "platform/engine/object/Transform.h"
#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Refresh finds or makes the object "GridLod Mgr" under "scene_config"; the section read at a load
/// is written back as it came by a save, under "gridLod", and "config" is dropped. Main thread.
class GridLodSerializer final : public Extends<GridLodSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Transform> gridlodObject;
  /// The section last loaded, or null.
  Ref<JsonData> gridLodData;

  void Refresh() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
};

}  // namespace quillon
