/*
 * Fills two material lists from two lists of model parts when the component starts. Start runs the
 * same helper over each list, main parts first, so a bad main part throws before the replacement
 * list is touched.
 */
#include "scene/effects/ModelClipEffect.h"

#include "base/Error.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"

namespace quillon {

namespace {
void Collect(const std::vector<Ref<engine::Transform>>& parts, std::vector<Ref<engine::Material>>& into) {
  into.clear();
  for (const auto& part : parts) {
    Ref<engine::SkinnedMeshRenderer> renderer =
        part ? part->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
    // A null part ends here too, because it leaves the renderer null just as a missing component
    // does.
    if (!renderer) throw NullReferenceError("a model clip part has no skinned mesh renderer");
    // Renderers without a material are skipped, so an index in the result need not match its
    // part's index.
    if (Ref<engine::Material> material = renderer->SharedMaterial()) into.push_back(material);
  }
}
}  // namespace

const TypeInfo& ModelClipEffect::StaticType() {
  using Self = ModelClipEffect;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.ModelClipEffect")
                                   .Field("mainModelTranList", &Self::mainModelTranList)
                                   .Field("replaceModelTranList", &Self::replaceModelTranList)
                                   .Field("effectPlan", &Self::effectPlan)
                                   .Build();
  return type;
}

void ModelClipEffect::Start() {
  Collect(mainModelTranList, mainMats);
  Collect(replaceModelTranList, replaceMats);
}

}  // namespace quillon
