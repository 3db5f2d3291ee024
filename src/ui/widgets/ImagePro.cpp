/*
 * Builds the mesh of an image whose centre and four border strips can each be tiled or stretched
 * on their own. With custom tiling off, OnPopulateMesh leaves the work to the engine's image.
 * Otherwise GenerateTiledExSprite measures the borders and one tile, lets FitVertexLimit lower the
 * tile counts where needed, and emits quads through ForEachTile and AddQuad. The tiling setters
 * mark the vertices dirty and build nothing themselves. Separately, Awake can request a sprite by
 * path, which is put in when it arrives.
 */
#include "ui/widgets/ImagePro.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "content/bundles/AssetBundleManager.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/widgets/SetPropertyUtility.h"

namespace quillon {

using engine::Color32;
using engine::Rect;
using engine::Vector2;
using engine::Vector4;

namespace {

constexpr int64_t kMaxVertices = 65000;
// Four vertices a quad, so 65000 / 4 = 16250 quads.
constexpr int64_t kMaxQuads = kMaxVertices / 4;

/// Tiles along a span: none when the span or the tile is empty, which would otherwise make 0 / 0 a count.
int32_t TileCount(float span, float tile) {
  // Written as a negated "greater than" so that a NaN is turned away too; "<= 0" would let it
  // through.
  if (!(span > 0) || !(tile > 0)) return 0;
  // Rounded up, since the last tile may be a cut one: a span of 250 with tiles of 100 gives 3. The
  // cast saturates because a tiny tile can push the quotient past int32_t.
  return SaturatingCast<int32_t>(std::ceil(static_cast<double>(span) / tile));
}

/// Counts of `count` quads' worth of tiles in the proportion nW : nH (with `extra` quads a row and a
/// column for the border strips), each at least 1.
void FitTiles(int32_t& nW, int32_t& nH, int64_t extra) {
  // Without borders, 400 by 100 has the ratio 4 and becomes 254 by 63, which is 16002 quads.
  // Neither sum is zero here, as the caller comes only with a product above the limit.
  double ratio = static_cast<double>(nW + extra) / static_cast<double>(nH + extra);
  auto w = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(kMaxQuads) * ratio))) - extra;
  auto h = static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(kMaxQuads) / ratio))) - extra;
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
  // A very long thin area: the short side stays 1 and the long side takes what is left.
  if ((w + extra) * (h + extra) > kMaxQuads) {
    // For 100000 by 1 without borders the roots give 40311 and 0; the 0 is raised to 1, which
    // breaks the limit, and the long side is then cut to 16250.
    if (w >= h) {
      w = std::max<int64_t>(kMaxQuads / (h + extra) - extra, 1);
    } else {
      h = std::max<int64_t>(kMaxQuads / (w + extra) - extra, 1);
    }
  }
  nW = static_cast<int32_t>(w);
  nH = static_cast<int32_t>(h);
}

/// Fewer, larger tiles where the counts would pass the vertex limit: with the centre filled, the centre
/// and the border strips share it; without, the border strips and corners alone. False when they fit.
bool FitVertexLimit(bool centre, bool hasBorder, int32_t& nW, int32_t& nH) {
  if (centre) {
    // The strips and corners add two rows and two columns to the centre's grid. Everything is
    // counted as tiled, which is an upper bound when some parts are stretched.
    const int64_t extra = hasBorder ? 2 : 0;
    if (4 * (int64_t{nW} + extra) * (int64_t{nH} + extra) <= kMaxVertices) return false;
    FitTiles(nW, nH, extra);
    return true;
  }
  if (!hasBorder || 8 * (int64_t{nW} + nH + 2) <= kMaxVertices) return false;
  // Two strips a count, four corners: nW + nH may reach 8123, shared in the proportion of the counts.
  const double strips = static_cast<double>(kMaxVertices) / 8 - 2,
               ratio = static_cast<double>(nW) / std::max(nH, 1);
  // Counts of 30000 and 10000 have the ratio 3 and become 6092 and 2030, together within the 8123.
  // Rounding down keeps the sum under the limit.
  nW = std::max(1, static_cast<int32_t>(std::floor(strips * ratio / (1 + ratio))));
  nH = std::max(1, static_cast<int32_t>(std::floor(strips / (1 + ratio))));
  return true;
}

/// Calls `tile(from, to, uvTo)` for `count` tiles of `size` laid from `start`, their UVs running from
/// `uvFrom` to `uvTo`; the tile that passes `end` is cut there, and its far UV in proportion.
template <class Tile>
void ForEachTile(float start, float end, float size, int32_t count, float uvFrom, float uvTo, Tile&& tile) {
  for (int32_t i = 0; i < count; ++i) {
    // Both edges are multiplied out from `start` and not summed up, so a tile's far edge is the
    // very value the next tile begins with: no gaps, and no error that grows along the row.
    const float from = start + static_cast<float>(i) * size;
    float to = start + static_cast<float>(i + 1) * size;
    float uvEnd = uvTo;
    if (to > end) {
      // A tile from 200 to 300 with the end at 250 gets half of the UV range. This comes before
      // `to` is cut, because the division needs the tile's full length.
      uvEnd = uvFrom + (uvTo - uvFrom) * (end - from) / (to - from);
      to = end;
    }
    tile(from, to, uvEnd);
  }
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<TiledExType>) {
  static const TypeInfo type = EnumBuilder<TiledExType>("Quillon.UI.TiledExType")
                                   .Value("Tile", TiledExType::Tile)
                                   .Value("Stretch", TiledExType::Stretch)
                                   .Build();
  return type;
}

const TypeInfo& ImagePro::StaticType() {
  static const TypeInfo type = ClassBuilder<ImagePro, engine::Image>("Quillon.UI.ImagePro")
                                   .Field("m_EnableCustomTile", &ImagePro::m_EnableCustomTile)
                                   .Field("m_TileLeft", &ImagePro::m_TileLeft)
                                   .Field("m_TileRight", &ImagePro::m_TileRight)
                                   .Field("m_TileTop", &ImagePro::m_TileTop)
                                   .Field("m_TileBottom", &ImagePro::m_TileBottom)
                                   .Field("m_TileCenter", &ImagePro::m_TileCenter)
                                   .Field("enableLocale", &ImagePro::enableLocale)
                                   .Field("keepOriginalSize", &ImagePro::keepOriginalSize)
                                   .Field("spriteFilePath", &ImagePro::spriteFilePath)
                                   .Build();
  return type;
}

void ImagePro::setEnableCustomTile(bool value) {
  if (SetPropertyUtility::SetStruct(m_EnableCustomTile, value)) SetVerticesDirty();
}

void ImagePro::SetTile(TiledExType& field, TiledExType value) {
  // The mesh is marked for a rebuild only when SetStruct reports a change.
  if (SetPropertyUtility::SetStruct(field, value)) SetVerticesDirty();
}

void ImagePro::Awake() {
  engine::Image::Awake();
  Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
  if (!manager || !enableLocale || spriteFilePath.empty()) return;
  // The load may end after this image is gone: the callback holds it weakly.
  WeakRef<ImagePro> self(RefTo(this));
  manager->LoadAssetAsync(spriteFilePath, &engine::Sprite::StaticType(),
                          AssetCallback::FromCallable([self](const Ref<Object>& asset) {
                            if (Ref<ImagePro> image = self.Lock()) image->OnSpriteLoaded(asset);
                          }),
                          TaskPriority::Normal);
}

void ImagePro::OnSpriteLoaded(const Ref<Object>& asset) {
  // A failed load, or an asset destroyed in the meantime, leaves the image with the sprite it has.
  if (!asset || !asset->IsAlive()) return;
  setSprite(asset.As<engine::Sprite>());
  // The native size is taken from the current sprite, so the new one has to be in place first.
  if (keepOriginalSize) SetNativeSize();
}

void ImagePro::OnPopulateMesh(engine::VertexHelper& mesh) {
  if (m_EnableCustomTile) {
    GenerateTiledExSprite(mesh);
  } else {
    engine::Image::OnPopulateMesh(mesh);
  }
}

void ImagePro::AddQuad(engine::VertexHelper& mesh, Vector2 posMin, Vector2 posMax, Color32 color,
                       Vector2 uvMin, Vector2 uvMax) {
  // Read before the vertices are added, because the triangle indices count from it. The corners go
  // round from the minimum corner by way of (min x, max y), and the two triangles share the
  // diagonal between the first and the third.
  int32_t start = mesh.currentVertCount();
  mesh.AddVert({posMin.x, posMin.y, 0}, color, {uvMin.x, uvMin.y});
  mesh.AddVert({posMin.x, posMax.y, 0}, color, {uvMin.x, uvMax.y});
  mesh.AddVert({posMax.x, posMax.y, 0}, color, {uvMax.x, uvMax.y});
  mesh.AddVert({posMax.x, posMin.y, 0}, color, {uvMax.x, uvMin.y});
  mesh.AddTriangle(start, start + 1, start + 2);
  mesh.AddTriangle(start + 2, start + 3, start);
}

// Works on a copy of the borders, pairing x with z for the width and y with w for the height. Each
// pair first follows the change from the own rect to the adjusted one, then shrinks if the two no
// longer fit side by side.
Vector4 ImagePro::GetAdjustedBorders(Vector4 border, Rect adjustedRect) const {
  Rect own = rectTransform()->GetRect();
  float* low[2] = {&border.x, &border.y};
  float* high[2] = {&border.z, &border.w};
  for (int axis = 0; axis < 2; ++axis) {
    float ownSize = axis == 0 ? own.width : own.height;
    float adjusted = axis == 0 ? adjustedRect.width : adjustedRect.height;
    if (ownSize != 0) {
      *low[axis] *= adjusted / ownSize;
      *high[axis] *= adjusted / ownSize;
    }
    // Borders of 30 and 50 in a width of 40 sum to 80, so both are halved to 15 and 25: they keep
    // their proportion and leave no centre.
    float sum = *low[axis] + *high[axis];
    if (sum != 0 && adjusted < sum) {
      *low[axis] *= adjusted / sum;
      *high[axis] *= adjusted / sum;
    }
  }
  return border;
}

void ImagePro::GenerateTiledExSprite(engine::VertexHelper& mesh) {
  Ref<engine::Sprite> sprite = activeSprite();
  Vector4 outer, inner, border;
  // Without a sprite, one tile counts as 100 by 100.
  Vector2 spriteSize(100, 100);
  if (sprite) {
    outer = sprite->outerUV();
    inner = sprite->innerUV();
    border = sprite->border();
    spriteSize = {sprite->rect().width, sprite->rect().height};
  }
  const bool hasBorder = border.x != 0 || border.y != 0 || border.z != 0 || border.w != 0;
  Rect rect = GetPixelAdjustedRect();
  // Taken from the sprite's own borders, so it must come before `border` is rescaled below: a
  // sprite 100 wide with borders of 20 on each side has a tile 60 wide.
  float tileWidth = spriteSize.x - border.x - border.z;
  float tileHeight = spriteSize.y - border.y - border.w;
  border = GetAdjustedBorders(border / pixelsPerUnit(), rect);
  Vector2 uvMin(inner.x, inner.y), uvMax(inner.z, inner.w);
  // Positions are measured from the rect's minimum corner; the `quad` helper adds the rect's
  // origin.
  float xMin = border.x, xMax = rect.width - border.z, yMin = border.y, yMax = rect.height - border.w;
  mesh.Clear();
  // Borders that use up the whole sprite leave no tile; one tile then takes the whole span.
  if (tileWidth <= 0) tileWidth = xMax - xMin;
  if (tileHeight <= 0) tileHeight = yMax - yMin;
  Color32 c(color());
  Vector2 origin(rect.x, rect.y);
  auto quad = [&](Vector2 a, Vector2 b, Vector2 uva, Vector2 uvb) {
    AddQuad(mesh, a + origin, b + origin, c, uva, uvb);
  };

  // Repeating by the sampler works only when the whole texture is the tile. Borders, a packed
  // sprite or another wrap mode need a quad for each tile.
  bool meshTiles =
      sprite && (hasBorder || sprite->packed() ||
                 (sprite->texture() && sprite->texture()->wrapMode != engine::TextureWrapMode::Repeat));
  if (!meshTiles) {
    // The texture repeats by itself: one quad whose UVs run past 1.
    if (!fillCenter()) return;
    // A span of 250 with a tile of 100 gives a scale of 2.5, so UVs from 0 to 1 become 0 to 2.5.
    Vector2 scale((xMax - xMin) / tileWidth, (yMax - yMin) / tileHeight);
    quad({xMin, yMin}, {xMax, yMax}, {uvMin.x * scale.x, uvMin.y * scale.y},
         {uvMax.x * scale.x, uvMax.y * scale.y});
    return;
  }

  int32_t nW = 0, nH = 0;
  if (fillCenter() || hasBorder) {
    nW = TileCount(xMax - xMin, tileWidth);
    nH = TileCount(yMax - yMin, tileHeight);
  }
  if (FitVertexLimit(fillCenter(), hasBorder, nW, nH)) {
    engine::Debug::LogError("Too many sprite tiles on Image \"" + GetGameObject()->Name() +
                                "\". The tile size will be increased. To remove the limit on the number of "
                                "tiles, convert the Sprite "
                                "to an Advanced texture, remove the borders, clear the Packing tag and set "
                                "the Wrap mode to Repeat.",
                            RefTo(this));
    // Fewer tiles of the old size would leave the far end of the span empty, so they grow until
    // the reduced counts cover it. Both counts are at least 1 after the fitting, which keeps the
    // divisions valid.
    tileWidth = (xMax - xMin) / static_cast<float>(nW);
    tileHeight = (yMax - yMin) / static_cast<float>(nH);
  }

  if (fillCenter()) {
    if (m_TileCenter == TiledExType::Stretch) {
      quad({xMin, yMin}, {xMax, yMax}, uvMin, uvMax);
    } else {
      ForEachTile(yMin, yMax, tileHeight, nH, uvMin.y, uvMax.y, [&](float y1, float y2, float v2) {
        ForEachTile(xMin, xMax, tileWidth, nW, uvMin.x, uvMax.x, [&](float x1, float x2, float u2) {
          quad({x1, y1}, {x2, y2}, uvMin, {u2, v2});
        });
      });
    }
  }
  if (!hasBorder) return;

  // Rows for the left and right strips, columns for the top and bottom ones.
  auto rows = [&](float x1, float x2, float u1, float u2, TiledExType mode) {
    if (mode == TiledExType::Stretch) {
      quad({x1, yMin}, {x2, yMax}, {u1, uvMin.y}, {u2, uvMax.y});
      return;
    }
    ForEachTile(yMin, yMax, tileHeight, nH, uvMin.y, uvMax.y, [&](float y1, float y2, float v2) {
      quad({x1, y1}, {x2, y2}, {u1, uvMin.y}, {u2, v2});
    });
  };
  auto columns = [&](float y1, float y2, float v1, float v2, TiledExType mode) {
    if (mode == TiledExType::Stretch) {
      quad({xMin, y1}, {xMax, y2}, {uvMin.x, v1}, {uvMax.x, v2});
      return;
    }
    ForEachTile(xMin, xMax, tileWidth, nW, uvMin.x, uvMax.x, [&](float x1, float x2, float u2) {
      quad({x1, y1}, {x2, y2}, {uvMin.x, v1}, {u2, v2});
    });
  };
  // Across its thickness a strip runs between the outer and the inner UVs; along its length it
  // uses the centre's range. A side whose border is 0 still adds its quads, without area.
  rows(0, xMin, outer.x, uvMin.x, m_TileLeft);
  rows(xMax, rect.width, uvMax.x, outer.z, m_TileRight);
  columns(yMax, rect.height, uvMax.y, outer.w, m_TileTop);
  columns(0, yMin, outer.y, uvMin.y, m_TileBottom);
  // The corners follow no tile mode: one quad each, sixteen vertices that the limit check has
  // already counted.
  quad({0, 0}, {xMin, yMin}, {outer.x, outer.y}, {uvMin.x, uvMin.y});
  quad({xMax, 0}, {rect.width, yMin}, {uvMax.x, outer.y}, {outer.z, uvMin.y});
  quad({0, yMax}, {xMin, rect.height}, {outer.x, uvMax.y}, {uvMin.x, outer.w});
  quad({xMax, yMax}, {rect.width, rect.height}, {uvMax.x, uvMax.y}, {outer.z, outer.w});
}

}  // namespace quillon
