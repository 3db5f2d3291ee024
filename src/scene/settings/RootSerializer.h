#pragma once
/// Makes the top-level object "scene_config" that holds everything a settings load places.

#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Refresh replaces "scene_config" (the old one goes at the end of the frame) when the scene has its
/// root object; Clear destroys it at once. Main thread.
class RootSerializer final : public Extends<RootSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  void Refresh() override;
  void Clear() override;
};

}  // namespace quillon
