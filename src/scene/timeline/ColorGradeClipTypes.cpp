/*
 * Builds the runtime descriptions of the two clip enums, each once on its first request, and turns
 * a clip's exposed reference into a mesh renderer. The clip assets call that lookup while they
 * create their behaviours.
 */
#include "scene/timeline/ColorGradeClipTypes.h"

namespace quillon::ArtTool {

const TypeInfo& DescribeType(TypeTag<MaterialPropertyCalMode>) {
  static const TypeInfo type = EnumBuilder<MaterialPropertyCalMode>("Quillon.ArtTool.MaterialPropertyCalMode")
                                   .Value("Accum", MaterialPropertyCalMode::Accum)
                                   .Value("Lerp", MaterialPropertyCalMode::Lerp)
                                   .Value("Once", MaterialPropertyCalMode::Once)
                                   .Value("FinishRecovery", MaterialPropertyCalMode::FinishRecovery)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<QlPlayableExcuteType>) {
  static const TypeInfo type = EnumBuilder<QlPlayableExcuteType>("Quillon.ArtTool.QlPlayableExcuteType")
                                   .Value("Forward", QlPlayableExcuteType::Forward)
                                   .Value("Back", QlPlayableExcuteType::Back)
                                   .Build();
  return type;
}

// Resolves the reference against this graph first and only then looks for the renderer, so an
// unbound reference and an object without a mesh renderer both give null. Callers have to check
// before they ask for the material.
Ref<engine::MeshRenderer> ResolveOverlay(const engine::ExposedReference& reference,
                                         const engine::PlayableGraph& graph) {
  Ref<engine::GameObject> object = reference.Resolve<engine::GameObject>(graph);
  return object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace quillon::ArtTool
