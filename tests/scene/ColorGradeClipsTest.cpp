/*
 * Plays timeline clips against an overlay object and reads the results from its material. A clip
 * asset names its target, the graph's resolver turns that name into the object, and each Evaluate
 * moves time on and lets the clip write to the material. The fixture's graph serves the tests with
 * one clip; tests that run through a table of cases build a graph for each case, and reset the
 * shared material first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/timeline/PlayableGraph.h"
#include "scene/timeline/ColorGradeFrameAniPlayable.h"
#include "scene/timeline/ColorGradeShapeCtrlPlayable.h"
#include "scene/timeline/ColorGradeTextureChangePlayable.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

using namespace ArtTool;

class ColorGradeClips : public testing::SceneTest {
 protected:
  // The resolver looks at overlay only when a name is resolved, so the graph can be constructed
  // before the body below has created that object. Unknown names resolve to null.
  ColorGradeClips()
      : graph(
            [this](std::string_view name) -> Ref<Object> { return name == "overlay" ? overlay : nullptr; }) {
    overlayMaterial =
        MakeRef<engine::Material>(MakeShader("Test/Overlay", {"_ShapeThold", "_Power", "_AniEnabled"}));
    overlay = MakeRenderer("overlay", {overlayMaterial})->GetGameObject();
  }

  /// Places the asset's clip at [0, seconds) and starts the graph.
  void Play(engine::PlayableAsset& asset, float seconds) {
    // The asset must be fully filled in by now, since its behaviour is created here.
    graph.CreatePlayable(asset.CreateBehaviour(graph, nullptr), 0, seconds);
    graph.Play();
  }

  engine::PlayableGraph graph;
  Ref<engine::Material> overlayMaterial;
  Ref<engine::GameObject> overlay;
};

// All cases play a 2 s clip from a start value of 0. Lerp gives elapsed / 2, so 0.25 at 0.5 s and
// 0.95 at 1.9 s. Accum adds modeValue per second, negative for Back: 1.9 s at 2 gives -3.8, which
// then stays. Once keeps its 3 after the end, while FinishRecovery returns to the 0 it found.
TEST_F(ColorGradeClips, ShapeControlLerpsAccumulatesOrSetsOnce) {
  struct Case {
    MaterialPropertyCalMode mode;
    QlPlayableExcuteType direction;
    float modeValue;
    std::vector<float> expected;  // at 0.5 s, 1 s, 1.9 s of a 2 s clip, then past its end
  };
  for (const Case& c :
       {Case{MaterialPropertyCalMode::Lerp, QlPlayableExcuteType::Forward, 1, {0.25f, 0.5f, 0.95f, 1}},
        Case{MaterialPropertyCalMode::Accum, QlPlayableExcuteType::Back, 2, {-1, -2, -3.8f, -3.8f}},
        Case{MaterialPropertyCalMode::Once, QlPlayableExcuteType::Forward, 3, {3, 3, 3, 3}},
        Case{MaterialPropertyCalMode::FinishRecovery, QlPlayableExcuteType::Forward, 3, {3, 3, 3, 0}}}) {
    // The material outlives each case, and the one before may have left a value such as 1 or -3.8
    // in it.
    overlayMaterial->SetFloat("_ShapeThold", 0);
    engine::PlayableGraph clipGraph([this](std::string_view) -> Ref<Object> { return overlay; });
    Ref<ColorGradeShapeCtrlPlayableAsset> asset = MakeRef<ColorGradeShapeCtrlPlayableAsset>();
    asset->colorGradingObj.exposedName = "overlay";
    asset->caculateMode = c.mode;
    asset->excuteType = c.direction;
    asset->modeValue = c.modeValue;
    clipGraph.CreatePlayable(asset->CreateBehaviour(clipGraph, nullptr), 0, 2);
    clipGraph.Play();
    std::vector<float> seen;
    // The steps add up to 0.5, 1, 1.9 and 2.4 s, so the last one crosses the clip's end at 2 s.
    for (float step : {0.5f, 0.5f, 0.9f, 0.5f}) {
      clipGraph.Evaluate(step);
      seen.push_back(overlayMaterial->GetFloat("_ShapeThold"));
    }
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i], c.expected[i], 1e-5f) << static_cast<int>(c.mode) << " step " << i;
    }
  }
}

// Whatever the frame rate, the last frame inside a clip falls short of its end; a Lerp clip that ran out
// holds its target, and one stopped half-way keeps where it was.
TEST_F(ColorGradeClips, ALerpClipEndsOnItsTargetAtAnyFrameRate) {
  struct Case {
    float step;
    bool stopHalfWay;
    float expected;
  };
  for (const Case& c : {Case{0.25f, false, 1}, Case{1.0f / 30.0f, false, 1}, Case{1.0f / 60.0f, false, 1},
                        Case{0.25f, true, 0.5f}}) {
    SCOPED_TRACE(c.step);
    overlayMaterial->SetFloat("_ShapeThold", 0);
    engine::PlayableGraph clipGraph([this](std::string_view) -> Ref<Object> { return overlay; });
    Ref<ColorGradeShapeCtrlPlayableAsset> asset = MakeRef<ColorGradeShapeCtrlPlayableAsset>();
    asset->colorGradingObj.exposedName = "overlay";
    asset->caculateMode = MaterialPropertyCalMode::Lerp;
    clipGraph.CreatePlayable(asset->CreateBehaviour(clipGraph, nullptr), 0, 2);
    clipGraph.Play();
    // A full run goes to 2.5 s, past the end of the clip; the half-way run stops at 1 s, where the
    // value is 0.5.
    const float until = c.stopHalfWay ? 1.0f : 2.5f;
    // Half a step is taken off the limit so that rounding in the summed t can't add or lose a
    // frame. With a step of 0.25 and a limit of 1, t takes 0, 0.25, 0.5 and 0.75, which makes
    // exactly four frames.
    for (float t = 0; t < until - c.step / 2; t += c.step) clipGraph.Evaluate(c.step);
    if (c.stopHalfWay) clipGraph.Stop();
    EXPECT_NEAR(overlayMaterial->GetFloat("_ShapeThold"), c.expected, 1e-5f);
  }
}

TEST_F(ColorGradeClips, SpriteSheetRunsDownEachColumnThenWraps) {
  Ref<ColorGradeFrameAniPlayableAsset> asset = MakeRef<ColorGradeFrameAniPlayableAsset>();
  asset->colorGradingObj.exposedName = "overlay";
  asset->row = 2;
  asset->column = 3;
  asset->intervalTime = 0.1f;
  Play(*asset, 10);
  // A step of zero lets the clip write its first cell without using up any of the 0.1 s interval.
  graph.Evaluate(0);
  EXPECT_FLOAT_EQ(overlayMaterial->GetFloat("_AniEnabled"), 1);
  // One cell covers a third of the width and half of the height of the sheet.
  EXPECT_EQ(overlayMaterial->GetTextureScale("_AniTex"), engine::Vector2(1 / 3.0f, 0.5f));
  // (column, row) with row 0 at the top.
  std::vector<std::pair<int, int>> cells;
  // Turns the offset back into a cell. Texture offsets count from the bottom, so an offset.y of
  // 0.5 gives (1 - 0.5) * 2 - 1 = 0, the top row, and 0 gives row 1. Rounding absorbs the inexact
  // thirds.
  auto cell = [&] {
    engine::Vector2 offset = overlayMaterial->GetTextureOffset("_AniTex");
    return std::pair{static_cast<int>(std::lround(offset.x * 3)),
                     static_cast<int>(std::lround((1 - offset.y) * 2)) - 1};
  };
  cells.push_back(cell());
  // Six steps of one interval each visit the other five cells and then return to the first.
  for (int i = 0; i < 6; ++i) {
    graph.Evaluate(0.1f);
    cells.push_back(cell());
  }
  EXPECT_EQ(cells,
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {0, 0}}));
  // Destroying the graph in the middle of the 10 s clip must still switch the animation off on the
  // material.
  graph.Destroy();
  EXPECT_FLOAT_EQ(overlayMaterial->GetFloat("_AniEnabled"), 0);
}

// The row and column counts keep their defaults. Five intervals pass, enough to move the offset if
// any cell were computed, yet it stays at zero and no exception is logged.
TEST_F(ColorGradeClips, ASheetWithoutRowsDoesNothing) {
  Ref<ColorGradeFrameAniPlayableAsset> asset = MakeRef<ColorGradeFrameAniPlayableAsset>();
  asset->colorGradingObj.exposedName = "overlay";
  asset->intervalTime = 0.1f;
  Play(*asset, 10);
  for (int i = 0; i < 5; ++i) graph.Evaluate(0.1f);
  EXPECT_EQ(overlayMaterial->GetTextureOffset("_AniTex"), engine::Vector2(0, 0));
  EXPECT_EQ(log.Count(engine::LogType::Exception, ""), 0);
}

TEST_F(ColorGradeClips, TextureChangeSwapsWhenTheClipStarts) {
  Ref<ColorGradeTextureChangePlayableAsset> asset = MakeRef<ColorGradeTextureChangePlayableAsset>();
  asset->colorGradingObj.exposedName = "overlay";
  asset->type = ColorGradeTextureChangePlayableAsset::TextureType::MaskTex;
  asset->tex = MakeRef<engine::Texture2D>(2, 2);
  Play(*asset, 1);
  // A step of 0.1 s is well inside the 1 s clip, so the swap is seen while the clip is running,
  // and in the slot that the asset's type selects.
  graph.Evaluate(0.1f);
  EXPECT_EQ(overlayMaterial->GetTexture("_MaskTex"), asset->tex);
}

}  // namespace
}  // namespace quillon
