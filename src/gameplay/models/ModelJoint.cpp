/*
 * Registers the two asset types with the reflection system, pairing each field's name string with
 * the member it stands for. Each description is a function-local static: the first call builds it,
 * once even if threads race, and later calls return the same object, so its address can be kept. A
 * new field needs its own entry here.
 */
#include "gameplay/models/ModelJoint.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

const TypeInfo& ModelJoint::StaticType() {
  static const TypeInfo type = ClassBuilder<ModelJoint, engine::DataAsset>("Quillon.ModelJoint")
                                   .Field("originalModel", &ModelJoint::originalModel)
                                   .Field("materials", &ModelJoint::materials)
                                   .Field("jointName", &ModelJoint::jointName)
                                   .Field("texture", &ModelJoint::texture)
                                   .Build();
  return type;
}

const TypeInfo& ModelHung::StaticType() {
  static const TypeInfo type = ClassBuilder<ModelHung, engine::DataAsset>("Quillon.ModelHung")
                                   .Field("hungPrefab", &ModelHung::hungPrefab)
                                   .Field("bodyPart", &ModelHung::bodyPart)
                                   .Field("positionOff", &ModelHung::positionOff)
                                   .Build();
  return type;
}

}  // namespace quillon
