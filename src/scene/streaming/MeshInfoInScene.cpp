/*
 * Registers the census record's mesh, names and counts with the type system under its full type
 * name. The description is built on the first call, and nothing here computes the counts; they
 * stay at zero until the record's user fills them.
 */
#include "scene/streaming/MeshInfoInScene.h"

namespace quillon {

const TypeInfo& MeshInfoInScene::StaticType() {
  static const TypeInfo type = ClassBuilder<MeshInfoInScene, Object>("Quillon.ArtTool.MeshInfoInScene")
                                   .Field("mesh", &MeshInfoInScene::mesh)
                                   .Field("meshName", &MeshInfoInScene::meshName)
                                   .Field("goName", &MeshInfoInScene::goName)
                                   .Field("vertCount", &MeshInfoInScene::vertCount)
                                   .Field("trisCount", &MeshInfoInScene::trisCount)
                                   .Field("sceneCount", &MeshInfoInScene::sceneCount)
                                   .Build();
  return type;
}

}  // namespace quillon
