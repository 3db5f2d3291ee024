#include "platform/engine/assets/Template.h"

#include "platform/engine/assets/AssetBundle.h"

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

void Template::OnDestroyed() {
  document_ = JsonValue();
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
