#pragma once
/// How the colour-grade clips change a material property, and in which direction.

#include <cstdint>

#include "base/TypeInfo.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/timeline/PlayableAsset.h"

namespace quillon::ArtTool {

/// Accum adds per second, Lerp runs to the target over the clip, Once sets it at the start,
/// FinishRecovery sets it at the start and puts the start value back at the end.
enum class MaterialPropertyCalMode : int32_t { Accum = 0, Lerp = 1, Once = 2, FinishRecovery = 3 };
enum class QlPlayableExcuteType : int32_t { Forward = 0, Back = 1 };

const TypeInfo& DescribeType(TypeTag<MaterialPropertyCalMode>);
const TypeInfo& DescribeType(TypeTag<QlPlayableExcuteType>);

/// The mesh renderer of the colour-grading object a clip names through the graph's bindings, or null.
Ref<engine::MeshRenderer> ResolveOverlay(const engine::ExposedReference& reference,
                                         const engine::PlayableGraph& graph);

}  // namespace quillon::ArtTool
