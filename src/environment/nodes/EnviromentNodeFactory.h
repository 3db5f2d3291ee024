#pragma once
/// Turns the class name written in a process file into a node of that kind.

#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "core/singleton/Singleton.h"
#include "environment/nodes/EnviromentBase.h"

namespace quillon {

/// The seventeen node kinds by full class name.
namespace EnvironmentTypes {
using MakeNode = Ref<EnviromentBase> (*)();
const OrderedMap<std::string, MakeNode>& types();
}  // namespace EnvironmentTypes

/// Main thread.
class EnviromentNodeFactory final : public Extends<EnviromentNodeFactory, Singleton<EnviromentNodeFactory>> {
 public:
  static const TypeInfo& StaticType();

  /// A new node of the kind; any name the table does not hold, the empty one included, gives a script
  /// node.
  Ref<EnviromentBase> CreateEnviromentNode(std::string_view typeFullName) const;
};

}  // namespace quillon
