/*
 * Describes a content server entry to the type system, tying each field name to its string member.
 * The description is a function-local static: the first call builds it and later calls return the
 * same object.
 */
#include "runtime/config/CDNConfig.h"

namespace quillon {

const TypeInfo& CDNConfig::StaticType() {
  static const TypeInfo type = ClassBuilder<CDNConfig, Object>("Quillon.CDNConfig")
                                   .Field("name", &CDNConfig::name)
                                   .Field("channels", &CDNConfig::channels)
                                   .Field("regions", &CDNConfig::regions)
                                   .Field("auditURL", &CDNConfig::auditURL)
                                   .Field("patchURL", &CDNConfig::patchURL)
                                   .Field("configURL", &CDNConfig::configURL)
                                   .Build();
  return type;
}

}  // namespace quillon
