/*
 * Builds a tree of game objects in two stages, from a JSON description or as a copy of an existing
 * object. The constructor first makes the objects and the still unattached components, noting ids
 * or clones, and only then fills in fields, so references may point forwards. Roots stay inactive
 * until Finish, which attaches the components, places the roots and switches them on. Until Finish
 * is called the builder answers for what it made: a failing constructor or the destructor destroys
 * the listed roots.
 */
#include "platform/engine/scene/HierarchyBuild.h"

#include "base/Text.h"
#include "platform/engine/assets/AssetReferences.h"
#include "platform/engine/json/JsonFields.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine {
namespace {

std::string Child(const std::string& path, std::string_view key) { return path + "." + std::string(key); }
std::string Element(const std::string& path, size_t index) { return path + "[" + ToText(index) + "]"; }

/// The engine's own base whose fields files and copies leave alone.
const TypeInfo* EngineBaseOf(const TypeInfo& type) {
  // What Behaviour itself declares is thus neither read nor copied; whether a behaviour is on
  // travels in PendingComponent::enabled, and Finish applies it.
  return type.DerivesFrom(Behaviour::StaticType()) ? &Behaviour::StaticType() : &Component::StaticType();
}

/// Reads the plain keys of an object description, each optional, naming the field when one is amiss.
class Keys {
 public:
  Keys(const JsonValue& object, std::string_view fileName, const std::string& path)
      : object_(object), fileName_(fileName), path_(path) {
    if (!object.IsObject()) ThrowFieldError(fileName, path, "expected an object");
  }

  std::string Text(std::string_view key, std::string_view fallback) const {
    const JsonValue* value = object_.Find(key);
    if (value == nullptr) return std::string(fallback);
    if (!value->IsString()) Fail(key, "expected a string");
    return value->AsString();
  }
  bool Flag(std::string_view key, bool fallback) const {
    const JsonValue* value = object_.Find(key);
    if (value == nullptr) return fallback;
    if (!value->IsBool()) Fail(key, "expected true or false");
    return value->AsBool();
  }
  std::optional<int64_t> Integer(std::string_view key) const {
    const JsonValue* value = object_.Find(key);
    if (value == nullptr) return std::nullopt;
    if (value->GetKind() != JsonValue::Kind::Integer) Fail(key, "expected an integer");
    return value->AsInt64();
  }
  /// An array member, or null when absent.
  const JsonValue::Array* List(std::string_view key) const {
    const JsonValue* value = object_.Find(key);
    if (value == nullptr) return nullptr;
    if (!value->IsArray()) Fail(key, "expected an array");
    return &value->AsArray();
  }
  [[noreturn]] void Fail(std::string_view key, std::string_view message) const {
    ThrowFieldError(fileName_, Child(path_, key), message);
  }

 private:
  const JsonValue& object_;
  std::string_view fileName_;
  const std::string& path_;
};

}  // namespace

/// Resolves {"ref": id} among the objects and components of the file, and assets as its base does.
class HierarchyBuild::References : public AssetReferenceReader {
 public:
  References(const HierarchyBuild& build, AssetBundle* bundle)
      : AssetReferenceReader(build.fileName_, bundle), build_(build) {}

 protected:
  void ReadOther(const JsonValue& value, const TypeInfo& type, void* slot, std::string_view path) override {
    const JsonValue* ref = value.Find("ref");
    // The value must hold nothing but an integer "ref": {"ref": 3} passes, {"ref": 3, "x": 1} does
    // not.
    if (ref == nullptr || value.Size() != 1 || ref->GetKind() != JsonValue::Kind::Integer) {
      ThrowFieldError(fileName_, path, "expected null, {\"ref\": id} or {\"asset\": path}");
    }
    const auto found = build_.ids_.find(ref->AsInt64());
    if (found == build_.ids_.end()) {
      ThrowFieldError(fileName_, path, "no object or component has the id " + ToText(ref->AsInt64()));
    }
    Store(Convert(found->second, type), type, slot, path);
  }

 private:
  /// An object given for a component, or a component given for its object, as the field's type asks.
  Ref<Object> Convert(const Ref<Object>& target, const TypeInfo& type) const {
    if (target->IsA(type)) return target;
    if (auto object = target.As<GameObject>(); object && type.DerivesFrom(Component::StaticType())) {
      if (type.DerivesFrom(Transform::StaticType())) return object->GetTransform();
      // The pending list is searched because components are attached only in Finish, so the object
      // does not have them yet. With several of a fitting type, the first in file order wins.
      for (const PendingComponent& pending : build_.components_) {
        if (pending.owner == object && pending.component->IsA(type)) return pending.component;
      }
    }
    if (auto component = target.As<Component>(); component && &type == &GameObject::StaticType()) {
      for (const PendingComponent& pending : build_.components_) {
        if (pending.component == component) return pending.owner;
      }
      if (component.As<Transform>()) return component->GetGameObject();
    }
    return target;  // of the wrong type: Store names it
  }

  const HierarchyBuild& build_;
};

HierarchyBuild::HierarchyBuild(const JsonValue& document, std::string_view fileName, AssetBundle* bundle)
    : fileName_(fileName) {
  if (!document.IsObject()) ThrowFieldError(fileName_, "", "expected an object with \"objects\"");
  const Keys keys(document, fileName_, "");
  try {
    if (const JsonValue::Array* objects = keys.List("objects")) {
      for (size_t i = 0; i < objects->size(); ++i) ReadObject((*objects)[i], Element("objects", i), nullptr);
    }
    // Fields come after the whole tree, so a component in objects[0] may refer to an id that first
    // appears in objects[3].
    ReadFields(bundle);
  } catch (...) {
    DestroyMade();  // the destructor does not run for a constructor that throws
    throw;
  }
}

HierarchyBuild::HierarchyBuild(const GameObject& original) {
  try {
    CopyObject(original, nullptr);
    // Run once clones_ covers the whole tree; earlier, a reference to a sibling not yet copied
    // would keep pointing into the original.
    CopyFieldsOfComponents();
  } catch (...) {
    DestroyMade();
    throw;
  }
}

HierarchyBuild::~HierarchyBuild() { DestroyMade(); }

void HierarchyBuild::DestroyMade() noexcept {
  // After Finish the objects live on without the builder, so the destructor must leave them alone.
  // Setting the flag below also makes a second call do nothing.
  if (finished_) return;
  finished_ = true;
  for (const PendingRoot& root : roots_) {
    try {
      EngineObject::DestroyImmediate(root.object);
    } catch (const std::exception& error) {
      Debug::LogException(error);
    }
  }
  roots_.clear();
  components_.clear();
}

std::vector<Ref<GameObject>> HierarchyBuild::Roots() const {
  std::vector<Ref<GameObject>> roots;
  // Finish clears neither roots_ nor clones_, so Roots and CloneOf still answer after it.
  for (const PendingRoot& root : roots_) roots.push_back(root.object);
  return roots;
}

Ref<Object> HierarchyBuild::CloneOf(const Object& original) const {
  const auto found = clones_.find(&original);
  return found == clones_.end() ? nullptr : found->second;
}

Ref<GameObject> HierarchyBuild::MakeObject(std::string name, const Ref<Transform>& parent) {
  Ref<GameObject> object = GameObject::Create(std::move(name));
  if (parent) {
    // Only roots are held back. A child hangs under its parent from the start and gets its own
    // active state at once from ReadObject or CopyObject.
    object->GetTransform()->SetParent(parent, false);
  } else {
    object->SetActive(false);  // held back until Finish
  }
  return object;
}

void HierarchyBuild::Register(int64_t id, const Ref<Object>& object, const std::string& path) {
  // Objects and components share one set of ids; emplace keeps the first holder, and a second use
  // of the id fails.
  if (!ids_.emplace(id, object).second)
    ThrowFieldError(fileName_, path, "the id " + ToText(id) + " is used twice");
}

Ref<GameObject> HierarchyBuild::ReadObject(const JsonValue& description, const std::string& path,
                                           const Ref<Transform>& parent) {
  const Keys keys(description, fileName_, path);
  Ref<GameObject> object = MakeObject(keys.Text("name", "GameObject"), parent);
  const bool active = keys.Flag("active", true);
  // The wanted state of a root waits in roots_, because MakeObject has just made the root inactive
  // and Finish switches it on; a child is set directly below.
  if (!parent) roots_.push_back(PendingRoot{object, active});
  if (parent && !active) object->SetActive(false);
  if (auto id = keys.Integer("id")) Register(*id, object, Child(path, "id"));
  object->SetTag(keys.Text("tag", "Untagged"));
  object->SetStatic(keys.Flag("static", false));
  if (auto layer = keys.Integer("layer")) {
    // Checked in 64 bits, before the cast: 4294967297 would otherwise become layer 1.
    if (*layer < 0 || *layer > 31) keys.Fail("layer", "expected a layer from 0 to 31");
    object->SetLayer(static_cast<int32_t>(*layer));
  }
  if (const JsonValue* transform = description.Find("transform")) {
    const std::string at = Child(path, "transform");
    const Keys pose(*transform, fileName_, at);
    Ref<Transform> t = object->GetTransform();
    Vector3 position = t->LocalPosition(), euler = t->LocalEulerAngles(), scale = t->LocalScale();
    const JsonFieldContext context{fileName_};
    const auto read = [&](std::string_view key, Vector3& value) {
      if (const JsonValue* member = transform->Find(key)) {
        ReadJsonFields(*member, TypeOf<Vector3>(), &value, context, Child(at, key));
      }
    };
    read("position", position);
    read("rotation", euler);
    read("scale", scale);
    t->SetLocalPosition(position);
    // Set only when given, so that an object without this key does not have its rotation rebuilt
    // from Euler angles.
    if (transform->Find("rotation")) t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
  }
  if (!parent) {
    // A root has no parent yet, so its local pose is its world pose. Children add nothing to
    // roots_, and back() is this object's entry.
    roots_.back().worldPosition = object->GetTransform()->LocalPosition();
    roots_.back().worldRotation = object->GetTransform()->LocalRotation();
  }
  if (const JsonValue::Array* components = keys.List("components")) {
    for (size_t i = 0; i < components->size(); ++i) {
      ReadComponent((*components)[i], Element(Child(path, "components"), i), object);
    }
  }
  if (const JsonValue::Array* children = keys.List("children")) {
    for (size_t i = 0; i < children->size(); ++i) {
      ReadObject((*children)[i], Element(Child(path, "children"), i), object->GetTransform());
    }
  }
  return object;
}

void HierarchyBuild::ReadComponent(const JsonValue& description, const std::string& path,
                                   const Ref<GameObject>& owner) {
  const Keys keys(description, fileName_, path);
  const std::string typeName = keys.Text("type", "");
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (type == nullptr || !type->DerivesFrom(Component::StaticType())) {
    keys.Fail("type", "\"" + typeName + "\" is not a registered component type");
  }
  if (type->DerivesFrom(Transform::StaticType())) keys.Fail("type", "every object has its transform already");
  if (type->create == nullptr) keys.Fail("type", type->fullName + " cannot be created");
  Ref<Component> component = type->create().Cast<Component>();
  if (auto id = keys.Integer("id")) Register(*id, component, Child(path, "id"));
  // A pointer into the document, which must therefore live until ReadFields has run at the end of
  // the constructor.
  const JsonValue* fields = description.Find("fields");
  components_.push_back(
      PendingComponent{owner, component, fields, nullptr, path, keys.Flag("enabled", true)});
}

void HierarchyBuild::ReadFields(AssetBundle* bundle) {
  References references(*this, bundle);
  for (const PendingComponent& pending : components_) {
    if (pending.fields == nullptr) continue;
    const TypeInfo& type = pending.component->GetType();
    ReadJsonFields(*pending.fields, type, FieldOwner(*pending.component),
                   JsonFieldContext{fileName_, &references, EngineBaseOf(type), true}, pending.path);
  }
}

Ref<GameObject> HierarchyBuild::CopyObject(const GameObject& original, const Ref<Transform>& parent) {
  const Ref<Transform> from = original.GetTransform();
  // Only the root of the copy is renamed: Door with a child Knob gives Door(Clone) with a child
  // Knob.
  Ref<GameObject> copy = MakeObject(parent ? original.Name() : original.Name() + "(Clone)", parent);
  // The world pose is recorded for Finish, as the original may hang under a parent that the copy
  // will not have: local (1, 0, 0) below an unrotated, unscaled parent at (5, 0, 0) is recorded as
  // (6, 0, 0).
  if (!parent) roots_.push_back(PendingRoot{copy, original.ActiveSelf(), from->Position(), from->Rotation()});
  if (parent && !original.ActiveSelf()) copy->SetActive(false);
  copy->SetTag(original.Tag());
  copy->SetLayer(original.Layer());
  copy->SetStatic(original.IsStatic());
  const Ref<Transform> to = copy->GetTransform();
  to->SetLocalPosition(from->LocalPosition());
  to->SetLocalRotation(from->LocalRotation());
  to->SetLocalScale(from->LocalScale());
  clones_[&original] = copy;
  // The transform is entered as well, so that fields referring to the original's transform reach
  // the copy's.
  clones_[from.Get()] = to;
  for (const Ref<Component>& component : original.Components()) {
    if (!component || component.As<Transform>()) continue;
    const TypeInfo& type = component->GetType();
    if (type.create == nullptr)
      throw ArgumentError(type.fullName + " cannot be copied: it has no plain constructor");
    Ref<Component> clone = type.create().Cast<Component>();
    clones_[component.Get()] = clone;
    const auto behaviour = component.As<Behaviour>();
    // A component that is not a behaviour counts as enabled here; if it has a saved field for
    // that, CopyFields carries the value over.
    components_.push_back(
        PendingComponent{copy, clone, nullptr, component, {}, !behaviour || behaviour->Enabled()});
  }
  // Depth first, with an object's own components listed before its children's: Finish relies on
  // this order to settle parent rectangles before child ones.
  for (const Ref<Transform>& child : from->Children()) CopyObject(*child->GetGameObject(), to);
  return copy;
}

void HierarchyBuild::CopyFieldsOfComponents() {
  for (const PendingComponent& pending : components_) {
    const TypeInfo& type = pending.component->GetType();
    CopyFields(type, FieldOwner(*pending.original), FieldOwner(*pending.component), clones_,
               EngineBaseOf(type));
  }
}

void HierarchyBuild::Disable(const PendingComponent& pending) const {
  // Tried in order: a behaviour's own switch, then a bool field called enabled, and failing both a
  // warning that names the place, with the component left on.
  if (auto behaviour = pending.component.As<Behaviour>()) {
    behaviour->SetEnabled(false);
    return;
  }
  // Other components with an enabled flag (renderers, LOD groups) keep it as a saved field of that name.
  const TypeInfo& type = pending.component->GetType();
  if (const FieldInfo* flag = type.FindField("enabled"); flag && flag->Type().kind == TypeKind::Bool) {
    *static_cast<bool*>(flag->In(FieldOwner(*pending.component))) = false;
    return;
  }
  Debug::LogWarning(FieldMessage(fileName_, Child(pending.path, "enabled"),
                                 type.fullName + " cannot be switched off; it is left on"));
}

void HierarchyBuild::Finish(const Ref<Transform>& parent, bool worldPositionStays) {
  if (finished_) throw InvalidOperationError("the hierarchy has been finished already");
  finished_ = true;
  for (const PendingComponent& pending : components_) {
    // Disabling comes before attaching, so a component that can be switched off does not join its
    // object switched on.
    if (!pending.enabled) Disable(pending);
    pending.owner->AttachComponent(pending.component);
  }
  for (const PendingRoot& root : roots_) {
    const Ref<Transform> transform = root.object->GetTransform();
    // Without a parent, or when the world pose is to stay, the recorded world pose applies.
    // Otherwise it is left unused and SetParent keeps the local pose, so a copy at local (1, 0, 0)
    // sits at (1, 0, 0) under its new parent.
    if (!parent || worldPositionStays)
      transform->SetPositionAndRotation(root.worldPosition, root.worldRotation);
    if (parent) transform->SetParent(parent, worldPositionStays);
  }
  // Rectangles place their objects from the anchored positions they were given, against the parent they
  // now hang under; parents come first in the list, so each child anchors to its parent's final rectangle.
  for (const PendingComponent& pending : components_) {
    if (auto rect = pending.component.As<RectTransform>()) rect->AnchoredPosition();
  }
  for (const PendingRoot& root : roots_) {
    // Switched on last, when the components are attached, the roots placed and the rectangles
    // settled, so that code run by the activation meets a finished tree. A root described as
    // inactive stays so.
    if (root.active && root.object) root.object->SetActive(true);
  }
  components_.clear();
}

}  // namespace quillon::engine
