/*
 * Registers the id, file name and key of a test component under their names, so that reflection
 * can reach them; the manager reference is not registered.
 */
#include "environment/runner/EnviromentTestComp.h"

namespace quillon {

const TypeInfo& EnviromentTestComp::StaticType() {
  using Self = EnviromentTestComp;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.Enviroment.EnviromentTestComp")
                                   .Field("id", &Self::id)
                                   .Field("fileName", &Self::fileName)
                                   .Field("key", &Self::key)
                                   .Build();
  return type;
}

}  // namespace quillon
