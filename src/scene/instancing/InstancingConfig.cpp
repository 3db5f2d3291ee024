/*
 * Registers the instancing settings as serialized fields; the support flag, the target and the
 * debug counters are left out, as they are filled in at run time.
 */
#include "scene/instancing/InstancingConfig.h"

namespace quillon {

// The description is built once, on the first call, and later calls return the same object. A new
// setting needs its own entry here to be registered.
const TypeInfo& InstancingConfig::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InstancingConfig, Object>("Quillon.InstancingConfig")
          .Field("castShadows", &InstancingConfig::castShadows, FieldFlags::SerializeField)
          .Field("receiveShadows", &InstancingConfig::receiveShadows, FieldFlags::SerializeField)
          .Field("layer", &InstancingConfig::layer, FieldFlags::SerializeField)
          .Field("enableLightMap", &InstancingConfig::enableLightMap, FieldFlags::SerializeField)
          .Field("stampRadius", &InstancingConfig::stampRadius, FieldFlags::SerializeField)
          .Field("fadeDuration", &InstancingConfig::fadeDuration, FieldFlags::SerializeField)
          .Field("reserveEmptyUnitCount", &InstancingConfig::reserveEmptyUnitCount,
                 FieldFlags::SerializeField)
          .Build();
  return type;
}

}  // namespace quillon
