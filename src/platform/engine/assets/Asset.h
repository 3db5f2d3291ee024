#pragma once

#include <string>

#include "platform/engine/object/EngineObject.h"

namespace quillon::engine {

/// The base of everything loaded rather than placed in a scene: texts, textures, templates, data. An
/// asset has a name and lives until it is destroyed or its last reference goes. Main thread.
class Asset : public Extends<Asset, EngineObject> {
 public:
  static const TypeInfo& StaticType();

  Asset() = default;
  explicit Asset(std::string name) : Extends(std::move(name)) {}
};

}  // namespace quillon::engine
