#pragma once
/// Named references to objects, filled in when a scene is authored, that scripts turn into a table in one
/// call; a nested list becomes a nested table.

#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

class VariableList final : public Extends<VariableList, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// One entry: the key in the script table and the object handed over.
  struct VariableInfo {
    std::string name;
    /// Authoring data; nothing reads it.
    std::string type;
    Ref<engine::EngineObject> value;
  };

  std::vector<VariableInfo> variables;
  /// Authoring data; nothing reads it.
  std::string scriptPath;

 protected:
  /// Drops the references, so that lists that refer to each other do not keep each other alive.
  void OnDestroyed() override;
};

const TypeInfo& DescribeType(TypeTag<VariableList::VariableInfo>);

/// Name and transform pairs that scripts fetch as one table.
class TransformMap final : public Extends<TransformMap, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  struct TransformKeyValue {
    std::string key;
    Ref<engine::Transform> trans;
  };

  std::vector<TransformKeyValue> transformArray;

 protected:
  void OnDestroyed() override;
};

const TypeInfo& DescribeType(TypeTag<TransformMap::TransformKeyValue>);

}  // namespace quillon
