/*
 * Matches declared fields to child objects by name. Declare stores a class's list; BindUI asks
 * GetUIAttributes for the collected list of the form's class and its bases, has DumpTransform
 * index the form's descendants once, and passes each entry to BindField, which stores the object
 * the field's type asks for. Declarations and collected lists live in two function-local statics
 * keyed by the address of the class's TypeInfo. The collected lists are derived from the
 * declarations, so they are discarded whenever a declaration changes.
 */
#include "ui/forms/UIBindMgr.h"

#include <unordered_map>

#include "base/Error.h"

#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "ui/forms/Form.h"

namespace quillon::UIBindMgr {
namespace {

using engine::Debug::LogError;
using engine::Debug::LogWarning;

/// What each class declared for its own fields.
std::unordered_map<const TypeInfo*, std::vector<UIBindAttribute>>& Declarations() {
  static std::unordered_map<const TypeInfo*, std::vector<UIBindAttribute>> declarations;
  return declarations;
}

/// The collected lists, or none for a class without bound fields, so that its search is not repeated.
std::unordered_map<const TypeInfo*, std::optional<std::vector<UIBindAttribute>>>& AttributeCache() {
  static std::unordered_map<const TypeInfo*, std::optional<std::vector<UIBindAttribute>>> cache;
  return cache;
}

std::optional<std::vector<UIBindAttribute>> Collect(const TypeInfo& type) {
  std::optional<std::vector<UIBindAttribute>> found;
  for (const TypeInfo* at = &type; at != nullptr; at = at->Base()) {
    auto declared = Declarations().find(at);
    if (declared == Declarations().end()) continue;
    // Iterates by value: the resolved field and the filled-in name go into the collected copy, and
    // the stored declaration stays as it was given.
    for (UIBindAttribute attribute : declared->second) {
      attribute.fieldInfo = at->FindField(attribute.field);
      // An unknown field name throws out of BindUI before a single field is bound, unlike the
      // failures in BindField, which are logged. Nothing is cached then, so the next bind throws
      // again.
      if (attribute.fieldInfo == nullptr)
        throw ArgumentError("no field '" + attribute.field + "' in " + at->fullName);
      if (attribute.uiName.empty()) attribute.uiName = attribute.field;
      if (!found) found.emplace();
      found->push_back(std::move(attribute));
    }
  }
  return found;
}

// Needs a non-empty name, which DumpTransform ensures. "btnOK" and "_root" open their sub-trees;
// "#list" does not, though it is indexed itself.
bool OpensItsSubtree(const std::string& name) {
  const char first = name.front();
  return (first >= '0' && first <= '9') || (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') ||
         first == '_';
}

/// The child's object, the transform itself, or its first component of exactly the field's type.
Ref<Object> ValueFor(const TypeInfo& fieldType, const Ref<engine::Transform>& child) {
  Ref<engine::GameObject> object = child->GetGameObject();
  if (&fieldType == &engine::GameObject::StaticType()) return object;
  if (&fieldType == &engine::Transform::StaticType()) return child;
  // The comparison is by exact type, so a component of a derived class does not match. Without a
  // match null is returned, and BindField stores that in the field.
  for (const auto& component : object->Components()) {
    if (&component->GetType() == &fieldType) return component;
  }
  return nullptr;
}

void BindField(Form& form, const UIBindAttribute& attribute, const TransformMap& index) {
  auto found = index.find(attribute.uiName);
  if (found == index.end()) {
    LogWarning(Format("Failed find ui '{0}' for field '{1}'", attribute.uiName, attribute.field));
    return;
  }
  // The catch confines a failure to its own field; the loop in BindUI goes on with the next one.
  try {
    const TypeInfo& fieldType = attribute.fieldInfo->Type();
    if (fieldType.storeRef == nullptr)
      throw ArgumentError("field type " + fieldType.fullName + " holds no object");
    fieldType.storeRef(attribute.fieldInfo->In(form), ValueFor(fieldType, found->second));
  } catch (const std::exception& error) {
    LogError(Format("Failed bind ui for field: {0}, error: {1}", attribute.field, std::string(error.what())));
  }
}

}  // namespace

void Declare(const TypeInfo& type, std::vector<UIBindAttribute> attributes) {
  Declarations()[&type] = std::move(attributes);
  // Drops all lists, not just this class's, because the lists of derived classes contain its
  // entries too.
  AttributeCache().clear();
}

const std::vector<UIBindAttribute>* GetUIAttributes(const TypeInfo& type) {
  // The result points into the cache. Later insertions leave it valid; Declare and ClearCache do
  // not, so it should not be kept across them.
  auto cached = AttributeCache().find(&type);
  if (cached == AttributeCache().end()) cached = AttributeCache().emplace(&type, Collect(type)).first;
  return cached->second ? &*cached->second : nullptr;
}

std::optional<UIBindAttribute> FindAttribute(const FieldInfo& field) {
  for (const auto& [type, attributes] : Declarations()) {
    for (const UIBindAttribute& attribute : attributes) {
      // The attribute comes back as declared, not as collected: an empty uiName stays empty here.
      if (type->FindField(attribute.field) == &field) return attribute;
    }
  }
  return std::nullopt;
}

void DumpTransform(const engine::Transform& parent, TransformMap& map) {
  for (const Ref<engine::Transform>& child : parent.Children()) {
    const std::string& name = child->Name();
    if (name.empty()) continue;
    // A later transform replaces an earlier one of the same name. As the sub-tree is visited after
    // its parent is entered, a child "icon" inside "icon" wins over the outer one.
    map.insert_or_assign(name, child);
    if (OpensItsSubtree(name)) DumpTransform(*child, map);
  }
}

void BindUI(Form& form) {
  const std::vector<UIBindAttribute>* attributes = GetUIAttributes(form.GetType());
  if (attributes == nullptr || attributes->empty()) return;
  if (!form.transformDict) {
    form.transformDict.emplace();
    DumpTransform(*form.GetTransform(), *form.transformDict);
  }
  for (const UIBindAttribute& attribute : *attributes) BindField(form, attribute, *form.transformDict);
}

void ClearCache() { AttributeCache().clear(); }

}  // namespace quillon::UIBindMgr
