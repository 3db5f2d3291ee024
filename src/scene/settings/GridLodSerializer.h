#pragma once
/// The "gridLod" section; older documents hold it as JSON text under "config".

#include "scene/settings/ISceneSerializer.h"
#include "scene/streaming/GridLodManager.h"

namespace quillon {

/// Refresh finds or makes the object "GridLod Mgr" under "scene_config" with its grid manager, which
/// reads the section at a load and writes it at a save, under "gridLod"; "config" is dropped. Main thread.
class GridLodSerializer final : public Extends<GridLodSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  /// The manager on "GridLod Mgr"; a new one starts disabled.
  Ref<GridLodManager> gridlodMgr;

  void Refresh() override;
  void Load(const Ref<JsonData>& sceneData) override;
  void Save(const Ref<JsonData>& sceneData) override;
};

}  // namespace quillon
