/*
 * Registers the field types and the component with the type system and finds a field by name.
 * Values stay text throughout: the lookup hands back the whole field, and the caller reads
 * fieldValue according to fieldType and isArray.
 */
#include "scene/settings/StageObj.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<StageObjFieldType>) {
  // Each name is paired with its enumerator by hand, so a new enumerator needs its own line here.
  static const TypeInfo type = EnumBuilder<StageObjFieldType>("Quillon.StageObjFieldType")
                                   .Value("type_int", StageObjFieldType::type_int)
                                   .Value("type_float", StageObjFieldType::type_float)
                                   .Value("type_string", StageObjFieldType::type_string)
                                   .Value("type_bool", StageObjFieldType::type_bool)
                                   .Value("type_vector3", StageObjFieldType::type_vector3)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<StageObjField>) {
  // Built once on the first call; later calls return the same description.
  static const TypeInfo type = StructBuilder<StageObjField>("Quillon.StageObjField")
                                   .Field("fieldType", &StageObjField::fieldType)
                                   .Field("fieldName", &StageObjField::fieldName)
                                   .Field("fieldNameCN", &StageObjField::fieldNameCN)
                                   .Field("fieldValue", &StageObjField::fieldValue)
                                   .Field("isArray", &StageObjField::isArray)
                                   .Field("isLocale", &StageObjField::isLocale)
                                   .Build();
  return type;
}

const TypeInfo& StageObj::StaticType() {
  static const TypeInfo type = ClassBuilder<StageObj, engine::Behaviour>("Quillon.StageObj")
                                   .Field("fields", &StageObj::fields)
                                   .Build();
  return type;
}

// The pointer leads into the `fields` vector, so it must not be kept across a change to that
// vector. With two fields named "hp" holding "10" and "20", the result is the one with "10".
const StageObjField* StageObj::GetField(std::string_view name) const {
  for (const StageObjField& field : fields) {
    if (field.fieldName == name) return &field;
  }
  return nullptr;
}

}  // namespace quillon
