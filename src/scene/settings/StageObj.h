#pragma once
/// Named, typed values that level authors attach to a scene object for their tools.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

enum class StageObjFieldType : int32_t {
  type_int = 0,
  type_float = 1,
  type_string = 2,
  type_bool = 3,
  type_vector3 = 4
};

/// One value in text form.
struct StageObjField {
  StageObjFieldType fieldType = StageObjFieldType::type_int;
  std::string fieldName;
  std::string fieldNameCN;  ///< a second display name for the authoring tool
  std::string fieldValue;
  bool isArray = false;
  bool isLocale = false;  ///< the value is a text key to be localised
};

/// Main thread.
class StageObj final : public Extends<StageObj, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::vector<StageObjField> fields;

  /// The first field of exactly that name, or null.
  const StageObjField* GetField(std::string_view name) const;
};

const TypeInfo& DescribeType(TypeTag<StageObjFieldType>);
const TypeInfo& DescribeType(TypeTag<StageObjField>);

}  // namespace quillon
