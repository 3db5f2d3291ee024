#pragma once
/// Collects the materials of a model's parts and of its replacement's, for a clip effect.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// Every listed part must carry a skinned mesh renderer; one without fails the start with a
/// NullReferenceError. Main thread.
class ModelClipEffect final : public Extends<ModelClipEffect, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<Ref<engine::Transform>> mainModelTranList;
  std::vector<Ref<engine::Transform>> replaceModelTranList;
  Ref<engine::Transform> effectPlan;
  std::vector<Ref<engine::Material>> mainMats;
  std::vector<Ref<engine::Material>> replaceMats;

  void Start() override;
};

}  // namespace quillon
