#pragma once

#include <string>

#include "base/TypeInfo.h"

namespace quillon {

/// One content server entry of "game-config.cfg". The scripts may hold entries but read no field of them.
class CDNConfig : public Extends<CDNConfig, Object> {
 public:
  static const TypeInfo& StaticType();

  /// "en" is the fallback entry; "local" the one used with the local settings key "enableLocalResourceURL".
  std::string name;
  /// Comma-separated channel names this entry serves; matched part by part, untrimmed.
  std::string channels;
  /// Carried in the file; nothing reads it.
  std::string regions;
  /// URL of the store-review list.
  std::string auditURL;
  /// Comma-separated URL templates of the content server.
  std::string patchURL;
  /// Comma-separated URL templates of the version files; empty: the patch URLs serve them.
  std::string configURL;
};

}  // namespace quillon
