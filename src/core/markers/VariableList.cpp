#include "core/markers/VariableList.h"

#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& DescribeType(TypeTag<VariableList::VariableInfo>) {
  static const TypeInfo type = StructBuilder<VariableList::VariableInfo>("Quillon.VariableList.VariableInfo")
                                   .Field("name", &VariableList::VariableInfo::name)
                                   .Field("type", &VariableList::VariableInfo::type)
                                   .Field("value", &VariableList::VariableInfo::value)
                                   .Build();
  return type;
}

const TypeInfo& VariableList::StaticType() {
  static const TypeInfo type = ClassBuilder<VariableList, engine::Behaviour>("Quillon.VariableList")
                                   .Field("variables", &VariableList::variables)
                                   .Field("scriptPath", &VariableList::scriptPath)
                                   .Build();
  return type;
}

void VariableList::OnDestroyed() {
  variables.clear();
  engine::Behaviour::OnDestroyed();
}

void TransformMap::OnDestroyed() {
  transformArray.clear();
  engine::Behaviour::OnDestroyed();
}

const TypeInfo& DescribeType(TypeTag<TransformMap::TransformKeyValue>) {
  static const TypeInfo type = StructBuilder<TransformMap::TransformKeyValue>("Quillon.TransformKeyValue")
                                   .Field("key", &TransformMap::TransformKeyValue::key)
                                   .Field("trans", &TransformMap::TransformKeyValue::trans)
                                   .Build();
  return type;
}

const TypeInfo& TransformMap::StaticType() {
  static const TypeInfo type = ClassBuilder<TransformMap, engine::Behaviour>("Quillon.TransformMap")
                                   .Field("transformArray", &TransformMap::transformArray)
                                   .Build();
  return type;
}

}  // namespace quillon
