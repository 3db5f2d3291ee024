/*
 * Pairs a small behaviour, which holds a material, a texture and a property name, with the asset
 * that supplies them. All three must be in place through InitData before the clip plays.
 */
#pragma once
/// A timeline clip that swaps one texture of the overlay material when it starts.

#include <array>
#include <string>

#include "platform/engine/timeline/PlayableBehaviour.h"
#include "scene/timeline/ColorGradeClipTypes.h"

namespace quillon::ArtTool {

/// Nothing is put back afterwards. Main thread.
class ColorGradeTextureChangePlayable final
    : public Extends<ColorGradeTextureChangePlayable, engine::PlayableBehaviour> {
 public:
  static const TypeInfo& StaticType();

  // The renderer's shared material, so the new texture shows on everything that uses it.
  Ref<engine::Material> mat;
  Ref<engine::Texture> tex;
  std::string propName;

  void InitData(Ref<engine::Material> material, Ref<engine::Texture> texture, std::string propertyName);
  void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;
};

class ColorGradeTextureChangePlayableAsset final
    : public Extends<ColorGradeTextureChangePlayableAsset, engine::PlayableAsset> {
 public:
  static const TypeInfo& StaticType();

  enum class TextureType : int32_t { MainTex = 0, MaskTex = 1, ShapeTex = 2, FrameAniTex = 3 };

  // Indexed by TextureType, so an entry added to one needs its partner at the same position in the
  // other. FrameAniTex gives "_AniTex", the texture whose scale and offset the frame animation
  // clip drives.
  std::array<std::string, 4> textureNames{"_MainTex", "_MaskTex", "_ShapeTex", "_AniTex"};
  engine::ExposedReference colorGradingObj;
  TextureType type = TextureType::MainTex;
  Ref<engine::Texture> tex;

  Ref<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableGraph& graph,
                                                 const Ref<engine::GameObject>& owner) override;
};

const TypeInfo& DescribeType(TypeTag<ColorGradeTextureChangePlayableAsset::TextureType>);

}  // namespace quillon::ArtTool
