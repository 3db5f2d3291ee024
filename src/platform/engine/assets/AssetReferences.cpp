/*
 * Fills reference fields while JSON is read into an object's fields. ReadReference sorts a value
 * into null, an in-place curve or an asset path, looks the path up among the loaded bundles and
 * hands the result to Store, which checks its type before writing the slot. A value without an
 * asset member goes to the virtual ReadOther, so a subclass can accept further forms.
 */
#include "platform/engine/assets/AssetReferences.h"

#include "platform/engine/animation/AnimationFiles.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

void AssetReferenceReader::ReadReference(const JsonValue& value, const TypeInfo& type, void* slot,
                                         std::string_view path) {
  // Null is handled first, so it also clears a curve field.
  if (value.IsNull()) return type.storeRef(slot, nullptr);
  // A curve belongs to the object that holds it: files write it in place, as a clip writes its curves.
  if (&type == &AnimationCurve::StaticType())
    return type.storeRef(slot, ReadAnimationCurve(value, fileName_, std::string(path)));
  const JsonValue* asset = value.Find("asset");
  if (asset == nullptr) return ReadOther(value, type, slot, path);
  if (!asset->IsString()) ThrowFieldError(fileName_, path, "expected an asset path");
  // A field that holds an object or its transform names a template: it gets the template's prototype.
  const bool holdsObject = &type == &GameObject::StaticType() || &type == &Transform::StaticType();
  Ref<Asset> found =
      AssetBundle::FindLoadedAsset(asset->AsString(), holdsObject ? Template::StaticType() : type, bundle_);
  if (!found) {
    Debug::LogWarning(std::string(fileName_) + ": " + std::string(path) + ": asset " + asset->AsString() +
                      " is not loaded");
  }
  // A missing asset goes through Store as null, which skips the type check and clears the slot.
  if (!holdsObject || !found) return Store(found, type, slot, path);
  // The lookup above asked for a Template here, because the field's own type, GameObject or
  // Transform, is not what the path names.
  const Ref<GameObject> prototype = found.Cast<Template>()->Prototype();
  Store(&type == &Transform::StaticType() ? Ref<Object>(prototype->GetTransform()) : Ref<Object>(prototype),
        type, slot, path);
}

void AssetReferenceReader::ReadOther(const JsonValue&, const TypeInfo&, void*, std::string_view path) {
  ThrowFieldError(fileName_, path, "expected null or {\"asset\": path}");
}

void AssetReferenceReader::Store(const Ref<Object>& object, const TypeInfo& type, void* slot,
                                 std::string_view path) const {
  // Null fits a field of any type; an object must be of the slot's type or derive from it.
  if (object && !object->IsA(type)) {
    ThrowFieldError(fileName_, path,
                    "expected a reference to " + type.fullName + ", not " + object->GetType().fullName);
  }
  type.storeRef(slot, object);
}

}  // namespace quillon::engine
