/*
 * Answers whether screen effects may be enabled, taking the runtime's flag when there is a runtime
 * and allowing them when there is none.
 */
#include "scene/settings/PostProcessSerializer.h"

#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& PostProcessSerializer::StaticType() {
  static const TypeInfo type =
      ClassBuilder<PostProcessSerializer, ISceneSerializer>("Quillon.PostProcessSerializer").Build();
  return type;
}

bool PostProcessSerializer::CanEnable() {
  Ref<GameRuntime> runtime = GameRuntime::instance();
  return !runtime || runtime->showScreenEffect;
}

}  // namespace quillon
