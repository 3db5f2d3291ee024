/*
 * Plays a sprite sheet by moving the offset of one texture on a shared material. The asset
 * resolves the overlay's material and hands it to the behaviour through InitData, which works out
 * the cell sizes that later callbacks rely on. Starting the clip sets scale and offset and
 * switches the effect on, each frame may advance the cell, and destroying the playable switches
 * the effect off.
 */
#include "scene/timeline/ColorGradeFrameAniPlayable.h"

#include "platform/engine/timeline/Playable.h"

namespace quillon::ArtTool {

const TypeInfo& ColorGradeFrameAniPlayable::StaticType() {
  static const TypeInfo type = ClassBuilder<ColorGradeFrameAniPlayable, engine::PlayableBehaviour>(
                                   "Quillon.ArtTool.ColorGradeFrameAniPlayable")
                                   .Build();
  return type;
}

// Must run before the clip plays. For 4 rows and 2 columns it gives maxIndex 8, rowLen 0.25 and
// columnLen 0.5.
void ColorGradeFrameAniPlayable::InitData(Ref<engine::Material> material, int32_t rows, int32_t columns,
                                          float interval) {
  mat = std::move(material);
  row = rows;
  column = columns;
  maxIndex = rows * columns;
  waitTime = interval;
  // A sheet of no rows or columns has no cells: the clip then leaves the material alone.
  rowLen = rows > 0 ? 1.0f / static_cast<float>(rows) : 0.0f;
  columnLen = columns > 0 ? 1.0f / static_cast<float>(columns) : 0.0f;
}

void ColorGradeFrameAniPlayable::OnGraphStart(engine::Playable& playable) {
  duration = playable.GetDuration();
}

void ColorGradeFrameAniPlayable::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
  if (!HasSheet()) return;
  size = {columnLen, rowLen};
  // The y offset counts from the bottom of the texture, so the top row starts at 1 - rowLen.
  offset = {0, 1 - rowLen};
  mat->SetTextureScale("_AniTex", size);
  mat->SetTextureOffset("_AniTex", offset);
  mat->SetFloat("_AniEnabled", 1);
}

void ColorGradeFrameAniPlayable::PrepareFrame(engine::Playable&, const engine::FrameData& info) {
  if (!HasSheet()) return;
  localTime += info.deltaTime;
  // Moves at most one cell a frame, and the time beyond waitTime is dropped at the reset below:
  // with an interval of 0.1 and frames of 0.06 a step comes every 0.12. An interval of 0 steps on
  // every frame.
  if (localTime < waitTime) return;
  index = index + 1 >= maxIndex ? 0 : index + 1;
  localTime = 0;
  // With 4 rows and 2 columns, index 5 gives column 1 and row 1, hence the offset (0.5, 1 - 2 *
  // 0.25) = (0.5, 0.5). HasSheet has already ruled out a division by zero.
  int32_t q = index / row;
  int32_t r = index % row;
  offset = {static_cast<float>(q) * columnLen, 1 - static_cast<float>(r + 1) * rowLen};
  mat->SetTextureOffset("_AniTex", offset);
}

void ColorGradeFrameAniPlayable::OnPlayableDestroy(engine::Playable&) {
  if (mat) mat->SetFloat("_AniEnabled", 0);
}

const TypeInfo& ColorGradeFrameAniPlayableAsset::StaticType() {
  using Self = ColorGradeFrameAniPlayableAsset;
  static const TypeInfo type =
      ClassBuilder<Self, engine::PlayableAsset>("Quillon.ArtTool.ColorGradeFrameAniPlayableAsset")
          .Field("colorGradingObj", &Self::colorGradingObj)
          .Field("row", &Self::row)
          .Field("column", &Self::column)
          .Field("intervalTime", &Self::intervalTime)
          .Build();
  return type;
}

Ref<engine::PlayableBehaviour> ColorGradeFrameAniPlayableAsset::CreateBehaviour(
    engine::PlayableGraph& graph, const Ref<engine::GameObject>&) {
  Ref<ColorGradeFrameAniPlayable> behaviour = MakeRef<ColorGradeFrameAniPlayable>();
  Ref<engine::MeshRenderer> overlay = ResolveOverlay(colorGradingObj, graph);
  behaviour->InitData(overlay ? overlay->SharedMaterial() : nullptr, row, column, intervalTime);
  return behaviour;
}

}  // namespace quillon::ArtTool
