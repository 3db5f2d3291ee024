#pragma once
/// A timeline clip that steps a sprite-sheet animation on the overlay material's "_AniTex".

#include <cstdint>

#include "platform/engine/math/Vector2.h"
#include "platform/engine/timeline/PlayableBehaviour.h"
#include "scene/timeline/ColorGradeClipTypes.h"

namespace quillon::ArtTool {

/// Cells run down the rows of one column, then on to the next column; after the last cell the sheet
/// starts again at the top left. A replay keeps the cell it reached. A sheet without rows or columns
/// does nothing. Main thread.
class ColorGradeFrameAniPlayable final
    : public Extends<ColorGradeFrameAniPlayable, engine::PlayableBehaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> mat;
  int32_t row = 0;
  int32_t column = 0;
  int32_t maxIndex = 0;
  float localTime = 0;
  float waitTime = 0;
  float rowLen = 0;
  float columnLen = 0;
  int32_t index = 0;
  engine::Vector2 size;
  engine::Vector2 offset;
  float duration = 0;

  void InitData(Ref<engine::Material> material, int32_t rows, int32_t columns, float interval);

  void OnGraphStart(engine::Playable& playable) override;
  void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;
  void PrepareFrame(engine::Playable& playable, const engine::FrameData& info) override;
  void OnPlayableDestroy(engine::Playable& playable) override;

 private:
  bool HasSheet() const { return mat && row > 0 && column > 0; }
};

class ColorGradeFrameAniPlayableAsset final
    : public Extends<ColorGradeFrameAniPlayableAsset, engine::PlayableAsset> {
 public:
  static const TypeInfo& StaticType();

  engine::ExposedReference colorGradingObj;
  int32_t row = 0;
  int32_t column = 0;
  float intervalTime = 0;

  Ref<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableGraph& graph,
                                                 const Ref<engine::GameObject>& owner) override;
};

}  // namespace quillon::ArtTool
