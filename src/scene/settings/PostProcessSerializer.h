#pragma once
/// The scripts' switch point for post-processing; it has no document keys.

#include "scene/settings/ISceneSerializer.h"

namespace quillon {

/// Only answers whether screen effects are allowed; showing, hiding and destroying do nothing.
/// Main thread.
class PostProcessSerializer final : public Extends<PostProcessSerializer, ISceneSerializer> {
 public:
  static const TypeInfo& StaticType();

  /// True without a game runtime, else whether screen effects are shown.
  static bool CanEnable();
  void ShowPostProcess() {}
  void HidePostProcess() {}
  void DestroyPostProcess() {}
};

}  // namespace quillon
