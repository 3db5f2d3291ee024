#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/widgets/ImagePro.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::CapturingLogHandler;
using engine::testing::EngineTest;

class ImageProTiles : public EngineTest {
 protected:
  Ref<ImagePro> Make(float width, float height, Ref<Sprite> sprite, bool fillCenter = true) {
    Ref<GameObject> object = GameObject::Create("tiles");
    RectTransform::Of(object)->SetSizeDelta({width, height});
    RectTransform::Of(object)->SetPivot({0, 0});
    Ref<ImagePro> image = object->AddComponent<ImagePro>();
    image->setSprite(sprite);
    image->setEnableCustomTile(true);
    image->setFillCenter(fillCenter);
    image->Rebuild();
    return image;
  }
  static Ref<Sprite> SpriteOf(float size, Vector4 border, bool packed,
                              TextureWrapMode wrap = TextureWrapMode::Clamp) {
    auto texture = MakeRef<Texture2D>(static_cast<int32_t>(size), static_cast<int32_t>(size));
    texture->wrapMode = wrap;
    return Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f), 100, border, packed);
  }
  /// Quad k's lower-left and upper-right corners, and its UVs.
  static std::array<Vector2, 4> Quad(const ImagePro& image, size_t k) {
    const auto& v = image.Mesh().vertices;
    return {Vector2(v[k * 4].position.x, v[k * 4].position.y),
            Vector2(v[k * 4 + 2].position.x, v[k * 4 + 2].position.y), v[k * 4].uv0, v[k * 4 + 2].uv0};
  }
};

TEST_F(ImageProTiles, StretchedRegionsMakeNineQuadsInOrder) {
  Ref<ImagePro> image = Make(200, 100, SpriteOf(40, Vector4(10, 10, 10, 10), false));
  for (auto set : {&ImagePro::setTileLeft, &ImagePro::setTileRight, &ImagePro::setTileTop,
                   &ImagePro::setTileBottom, &ImagePro::setTileCenter}) {
    (image.Get()->*set)(TiledExType::Stretch);
  }
  image->Rebuild();
  ASSERT_EQ(image->Mesh().vertices.size(), 36u);
  EXPECT_EQ(Quad(*image, 0)[0], Vector2(10, 10));  // centre
  EXPECT_EQ(Quad(*image, 0)[1], Vector2(190, 90));
  EXPECT_EQ(Quad(*image, 1)[0], Vector2(0, 10));     // left
  EXPECT_EQ(Quad(*image, 2)[0], Vector2(190, 10));   // right
  EXPECT_EQ(Quad(*image, 3)[0], Vector2(10, 90));    // top
  EXPECT_EQ(Quad(*image, 4)[0], Vector2(10, 0));     // bottom
  EXPECT_EQ(Quad(*image, 5)[0], Vector2(0, 0));      // bottom-left corner
  EXPECT_EQ(Quad(*image, 8)[1], Vector2(200, 100));  // top-right corner

  // Setting a mode to its value asks for no rebuild.
  image->Rebuild();
  image->setTileLeft(TiledExType::Stretch);
  EXPECT_FALSE(image->IsVerticesDirty());
  image->setTileLeft(TiledExType::Tile);
  EXPECT_TRUE(image->IsVerticesDirty());
}

TEST_F(ImageProTiles, TiledCentreCutsItsLastColumnAndStripsKeepTheFullRange) {
  Ref<ImagePro> image = Make(250, 100, SpriteOf(100, {}, true));
  ASSERT_EQ(image->Mesh().vertices.size(), 12u);  // 3 × 1 tiles
  auto last = Quad(*image, 2);
  EXPECT_EQ(last[0].x, 200);
  EXPECT_EQ(last[1].x, 250);
  EXPECT_FLOAT_EQ(last[3].x, 0.5f);

  // A stretched left strip beside a tiled centre whose last row is cut keeps the full inner range.
  Ref<ImagePro> bordered = Make(120, 150, SpriteOf(60, Vector4(10, 10, 10, 10), false));
  bordered->setTileLeft(TiledExType::Stretch);
  bordered->Rebuild();
  Vector4 inner = bordered->sprite()->innerUV();
  // Centre 100 × 130 in 40 × 40 tiles: 3 × 4 quads, then the stretched left strip.
  auto left = Quad(*bordered, 12);
  EXPECT_EQ(left[0], Vector2(0, 10));
  EXPECT_FLOAT_EQ(left[3].y, inner.w);
  EXPECT_LT(Quad(*bordered, 11)[3].y, inner.w);  // the centre's top row is cut

  // A texture that repeats by itself: one quad, UVs scaled by the repeat, even with a stretched centre.
  Ref<ImagePro> repeat = Make(250, 100, SpriteOf(100, {}, false, TextureWrapMode::Repeat));
  repeat->setTileCenter(TiledExType::Stretch);
  repeat->Rebuild();
  ASSERT_EQ(repeat->Mesh().vertices.size(), 4u);
  EXPECT_FLOAT_EQ(Quad(*repeat, 0)[3].x, 2.5f);

  // No sprite: one quad of zero UVs with the centre filled, nothing without.
  Ref<ImagePro> none = Make(50, 50, nullptr);
  ASSERT_EQ(none->Mesh().vertices.size(), 4u);
  EXPECT_EQ(Quad(*none, 0)[3], Vector2(0, 0));
  none->setFillCenter(false);
  none->Rebuild();
  EXPECT_TRUE(none->Mesh().vertices.empty());
}

TEST_F(ImageProTiles, AnEmptyInnerSpanDrawsNoTilesAlongIt) {
  // Borders that fill the sprite leave tiles as wide as the inner span; a span of 0 would make 0 / 0.
  struct Case {
    float width, height;
    size_t quads;
  };
  for (Case c : {Case{20, 20, 4} /* the corners alone */, Case{20, 100, 6} /* and one left, one right */}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Ref<ImagePro> image = Make(c.width, c.height, SpriteOf(20, Vector4(10, 10, 10, 10), false));
    const auto& v = image->Mesh().vertices;
    ASSERT_EQ(v.size(), c.quads * 4);
    for (const auto& vertex : v) EXPECT_TRUE(std::isfinite(vertex.position.x + vertex.position.y));
  }
}

TEST_F(ImageProTiles, TooManyTilesGrowInProportionWithinTheVertexLimit) {
  struct Case {
    float width, height;
    bool error, fillCenter = true;
  };
  // 1 × 1 tiles with a 1-pixel border sprite: (nW + 2)(nH + 2) × 4 vertices, or 8 × (nW + nH + 2) with
  // the border strips alone.
  for (Case c : {Case{125, 123, false} /* 127 × 125 × 4 = 63500 */, Case{131, 123, true} /* 65004 */,
                 Case{20000, 1, true}, Case{1, 20000, true}, Case{8000, 100, false, false} /* 64816 */,
                 Case{8200, 100, true, false}, Case{20000, 1, true, false}, Case{1, 20000, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << (c.fillCenter ? "" : ", strips"));
    size_t before = log->Count(LogType::Error);
    Ref<ImagePro> image =
        Make(c.width + 2, c.height + 2, SpriteOf(3, Vector4(1, 1, 1, 1), false), c.fillCenter);
    EXPECT_EQ(log->Count(LogType::Error) > before, c.error);
    size_t vertices = image->Mesh().vertices.size();
    EXPECT_LE(vertices, 65000u);
    EXPECT_GT(vertices, 36u);  // some tiles on both axes, never none
    // The long side keeps the most tiles.
    const auto& v = image->Mesh().vertices;
    float widest = 0, tallest = 0;
    for (size_t k = 0; k + 3 < v.size(); k += 4) {
      widest = std::max(widest, v[k + 2].position.x - v[k].position.x);
      tallest = std::max(tallest, v[k + 2].position.y - v[k].position.y);
    }
    if (c.width > c.height * 10) {
      EXPECT_LT(widest, 10);
    }
    if (c.height > c.width * 10) {
      EXPECT_LT(tallest, 10);
    }
    // And some tiles lie along it, inside the borders, rather than all across the short side.
    const bool wide = c.width >= c.height;
    const float inner = wide ? c.width : c.height;
    bool along = false;
    for (size_t k = 0; k + 3 < v.size(); k += 4) {
      float start = wide ? v[k].position.x : v[k].position.y;
      along = along || (start > 0.5f && start < inner + 0.5f);
    }
    EXPECT_TRUE(along);
  }
}

}  // namespace
}  // namespace quillon
