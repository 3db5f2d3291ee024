#pragma once
/// The data assets that dress a character: one part to combine, and one object to hang on a bone.

#include <string>
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// One part of an outfit: the skinned mesh under `originalModel` at `jointName`. Main thread.
class ModelJoint final : public Extends<ModelJoint, engine::DataAsset> {
 public:
  static const TypeInfo& StaticType();

  /// The source model that holds the part.
  Ref<engine::Transform> originalModel;
  /// The materials to draw the part with; empty: its renderer's own.
  std::vector<Ref<engine::Material>> materials;
  /// A child name, or a path of names separated by "/", below `originalModel`.
  std::string jointName;
  /// The part's texture in the shared batch material.
  Ref<engine::Texture2D> texture;
};

/// An object to hang on a named bone, at a local offset. Scripts may make one. Main thread.
class ModelHung final : public Extends<ModelHung, engine::DataAsset> {
 public:
  static const TypeInfo& StaticType();

  /// What to hang: a template, or a live object to copy.
  Ref<engine::EngineObject> hungPrefab;
  /// The bone's name in the character's skeleton.
  std::string bodyPart;
  /// Local position under that bone.
  engine::Vector3 positionOff;
};

}  // namespace quillon
