/*
 * Puts a texture into one slot of the overlay's shared material at the moment a clip begins to
 * play. The asset resolves the material, picks the shader property name for its texture type and
 * passes both to the behaviour with the texture. The behaviour has no per-frame work.
 */
#include "scene/timeline/ColorGradeTextureChangePlayable.h"

#include <algorithm>

namespace quillon::ArtTool {

const TypeInfo& ColorGradeTextureChangePlayable::StaticType() {
  static const TypeInfo type = ClassBuilder<ColorGradeTextureChangePlayable, engine::PlayableBehaviour>(
                                   "Quillon.ArtTool.ColorGradeTextureChangePlayable")
                                   .Build();
  return type;
}

void ColorGradeTextureChangePlayable::InitData(Ref<engine::Material> material, Ref<engine::Texture> texture,
                                               std::string propertyName) {
  mat = std::move(material);
  tex = std::move(texture);
  propName = std::move(propertyName);
}

// Runs on each play, so a replay sets the texture again if something else replaced it meanwhile.
// The texture is passed on even when it is null.
void ColorGradeTextureChangePlayable::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
  if (mat) mat->SetTexture(propName, tex);
}

const TypeInfo& DescribeType(TypeTag<ColorGradeTextureChangePlayableAsset::TextureType>) {
  using Type = ColorGradeTextureChangePlayableAsset::TextureType;
  static const TypeInfo type =
      EnumBuilder<Type>("Quillon.ArtTool.ColorGradeTextureChangePlayableAsset.TextureType")
          .Value("MainTex", Type::MainTex)
          .Value("MaskTex", Type::MaskTex)
          .Value("ShapeTex", Type::ShapeTex)
          .Value("FrameAniTex", Type::FrameAniTex)
          .Build();
  return type;
}

// The registered fields leave out textureNames, so the names come from the initialiser in the
// class.
const TypeInfo& ColorGradeTextureChangePlayableAsset::StaticType() {
  using Self = ColorGradeTextureChangePlayableAsset;
  static const TypeInfo type =
      ClassBuilder<Self, engine::PlayableAsset>("Quillon.ArtTool.ColorGradeTextureChangePlayableAsset")
          .Field("colorGradingObj", &Self::colorGradingObj)
          .Field("type", &Self::type)
          .Field("tex", &Self::tex)
          .Build();
  return type;
}

Ref<engine::PlayableBehaviour> ColorGradeTextureChangePlayableAsset::CreateBehaviour(
    engine::PlayableGraph& graph, const Ref<engine::GameObject>&) {
  Ref<ColorGradeTextureChangePlayable> behaviour = MakeRef<ColorGradeTextureChangePlayable>();
  Ref<engine::MeshRenderer> overlay = ResolveOverlay(colorGradingObj, graph);
  // Keeps the index inside the name table: a type of 9, or a negative one that wraps to a huge
  // size_t, selects the last name, "_AniTex".
  size_t index = std::min(static_cast<size_t>(type), textureNames.size() - 1);
  // The material is looked up when the behaviour is created, not when the graph starts. An overlay
  // that cannot be resolved leaves it null, and playing the clip then does nothing.
  behaviour->InitData(overlay ? overlay->SharedMaterial() : nullptr, tex, textureNames[index]);
  return behaviour;
}

}  // namespace quillon::ArtTool
