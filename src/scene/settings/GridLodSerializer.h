#pragma once
/// The "gridLod" section, handed as a whole to the grid level-of-detail manager; older documents hold it
/// as JSON text under "config".

#include "scene/settings/ISceneSerializer.h"
#include "scene/streaming/GridLodManager.h"

namespace quillon {

/// Refresh finds the manager on "GridLod Mgr" under "scene_config", or makes it there disabled. A save
/// drops "config", and "gridLod" too once the manager is gone. Main thread.
class GridLodSerializer final : public Extends<GridLodSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  Ref<GridLodManager> gridlodMgr;

  void Refresh() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
};

}  // namespace quillon
