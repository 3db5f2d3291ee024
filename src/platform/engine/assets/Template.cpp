/*
 * Keeps a parsed object hierarchy and lazily makes one inactive instance of it for fields that
 * need an object instead of a template. Prototype goes through Instantiate once and caches the
 * result; OnDestroyed takes that instance down together with the document. The bundle is held
 * weakly, so a template doesn't keep its bundle alive.
 */
#include "platform/engine/assets/Template.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon::engine {

const TypeInfo& Template::StaticType() {
  static const TypeInfo type = ClassBuilder<Template, Asset>("Engine.Template").Build();
  return type;
}

Template::Template(std::string name, std::string fileName, JsonValue document, Ref<AssetBundle> bundle)
    : Extends(std::move(name)),
      fileName_(std::move(fileName)),
      document_(std::move(document)),
      bundle_(bundle) {}

Ref<AssetBundle> Template::Bundle() const { return bundle_.Lock(); }

Ref<GameObject> Template::Prototype() {
  // The cached object can be destroyed by other code while the reference remains, so it is checked
  // for life and made anew if dead.
  if (prototype_ && prototype_->IsAlive()) return prototype_;
  prototype_ = Instantiate(RefTo(this));
  // It is the template's object itself rather than a copy, so it keeps the saved name.
  const JsonValue* objects = document_.Find("objects");
  const JsonValue* name =
      objects && objects->IsArray() && objects->Size() > 0 ? objects->AsArray()[0].Find("name") : nullptr;
  // A missing or non-string name leaves the one Instantiate gave.
  if (name != nullptr && name->IsString()) prototype_->SetName(name->AsString());
  prototype_->SetActive(false);
  EngineObject::DontDestroyOnLoad(prototype_);
  return prototype_;
}

void Template::OnDestroyed() {
  // The prototype outlives scene loads, so it has to be destroyed explicitly here.
  if (prototype_ && prototype_->IsAlive()) EngineObject::Destroy(prototype_);
  prototype_ = nullptr;
  document_ = JsonValue();
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
