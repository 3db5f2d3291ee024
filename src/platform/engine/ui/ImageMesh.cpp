#include <algorithm>
#include <array>
#include <cmath>

#include "platform//engine/ui/Image.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine::ImageMesh {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

void Quad(VertexHelper& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  const std::array<UIVertex, 4> quad{UIVertex{Vector3(min.x, min.y), color, {uvMin.x, uvMin.y}, {}},
                                     UIVertex{Vector3(min.x, max.y), color, {uvMin.x, uvMax.y}, {}},
                                     UIVertex{Vector3(max.x, max.y), color, {uvMax.x, uvMax.y}, {}},
                                     UIVertex{Vector3(max.x, min.y), color, {uvMax.x, uvMin.y}, {}}};
  mesh.AddUIVertexQuad(quad);
}

// Where a ray from `centre` at `degrees` leaves the unit square.
Vector2 ExitPoint(Vector2 centre, float degrees) {
  const Vector2 direction(std::cos(degrees * kDegrees), std::sin(degrees * kDegrees));
  float t = 1e9f;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(direction[axis]) < 1e-7f) continue;
    const float edge = direction[axis] > 0 ? 1.0f : 0.0f;
    const float along = (edge - centre[axis]) / direction[axis];
    if (along >= 0.0f) t = std::min(t, along);
  }
  return Vector2(Mathf::Clamp01(centre.x + direction.x * t), Mathf::Clamp01(centre.y + direction.y * t));
}

struct Radial {
  Vector2 centre;
  float counterClockwiseStart;  // degrees: where a counter-clockwise fill begins
  float span;                   // degrees the full fill covers
};

Radial RadialOf(Image::FillMethod method, int32_t origin) {
  const int o = ((origin % 4) + 4) % 4;
  switch (method) {
    case Image::FillMethod::Radial90: {
      static constexpr Radial corners[4] = {
          {{0, 0}, 0, 90}, {{0, 1}, 270, 90}, {{1, 1}, 180, 90}, {{1, 0}, 90, 90}};
      return corners[o];
    }
    case Image::FillMethod::Radial180: {
      static constexpr Radial edges[4] = {
          {{0.5f, 0}, 0, 180}, {{0, 0.5f}, 270, 180}, {{0.5f, 1}, 180, 180}, {{1, 0.5f}, 90, 180}};
      return edges[o];
    }
    default: {
      static constexpr float starts[4] = {270, 0, 90, 180};
      return {{0.5f, 0.5f}, starts[o], 360};
    }
  }
}

// The filled sector of the unit square as a fan around the centre; angles are measured in the square's
// own proportions, so that an eighth of a full turn from the middle reaches a corner.
void RadialFan(VertexHelper& mesh, Rect rect, Vector4 uv, const Radial& radial, float amount, bool clockwise,
               Color32 color) {
  const float sweep = radial.span * amount * (clockwise ? -1.0f : 1.0f);
  const float start = clockwise ? radial.counterClockwiseStart + radial.span : radial.counterClockwiseStart;
  std::vector<std::pair<float, Vector2>> outline;  // (angle travelled, point)
  outline.push_back({0.0f, ExitPoint(radial.centre, start)});
  for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
    const Vector2 offset = corner - radial.centre;
    if (offset.SqrMagnitude() < 1e-12f) continue;
    const float angle = std::atan2(offset.y, offset.x) / kDegrees;
    float travelled = std::fmod((angle - start) * (clockwise ? -1.0f : 1.0f), 360.0f);
    if (travelled < 0) travelled += 360.0f;
    if (travelled > 1e-4f && travelled < std::fabs(sweep) - 1e-4f) outline.push_back({travelled, corner});
  }
  outline.push_back({std::fabs(sweep), ExitPoint(radial.centre, start + sweep)});
  std::sort(outline.begin() + 1, outline.end() - 1,
            [](const auto& a, const auto& b) { return a.first < b.first; });
  auto place = [&](Vector2 unit) {
    UIVertex vertex;
    vertex.position = Vector3(rect.x + unit.x * rect.width, rect.y + unit.y * rect.height);
    vertex.color = color;
    vertex.uv0 = Vector2(Mathf::LerpUnclamped(uv.x, uv.z, unit.x), Mathf::LerpUnclamped(uv.y, uv.w, unit.y));
    mesh.AddVert(vertex);
  };
  const int32_t first = mesh.currentVertCount();
  place(radial.centre);
  for (const auto& point : outline) place(point.second);
  for (int32_t i = 1; i + 1 < static_cast<int32_t>(outline.size()) + 1; ++i)
    mesh.AddTriangle(first, first + i, first + i + 1);
}

// How many tiles of `tile` cover `span`: none for an empty span or tile (a 0/0 has no tiles).
int TileCount(float span, float tile) {
  if (!(span > 0.0f) || !(tile > 0.0f)) return 0;
  return std::max(1, static_cast<int>(std::ceil(span / tile - 1e-4f)));
}

// Fills [min, max] with a grid of tiles, each `tile` big, the last ones cut short with their UVs.
void TileArea(VertexHelper& mesh, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Vector2 tile,
              int columns, int rows, Color32 color) {
  for (int column = 0; column < columns; ++column) {
    const float x0 = min.x + tile.x * column;
    const float x1 = std::min(max.x, x0 + tile.x);
    const float u1 = Mathf::LerpUnclamped(uvMin.x, uvMax.x, (x1 - x0) / tile.x);
    for (int row = 0; row < rows; ++row) {
      const float y0 = min.y + tile.y * row;
      const float y1 = std::min(max.y, y0 + tile.y);
      const float v1 = Mathf::LerpUnclamped(uvMin.y, uvMax.y, (y1 - y0) / tile.y);
      Quad(mesh, Vector2(x0, y0), Vector2(x1, y1), uvMin, Vector2(u1, v1), color);
    }
  }
}

}  // namespace

void Simple(VertexHelper& mesh, Rect rect, Vector4 uv, Color32 color) {
  Quad(mesh, rect.Min(), rect.Max(), Vector2(uv.x, uv.y), Vector2(uv.z, uv.w), color);
}

void Sliced(VertexHelper& mesh, Rect rect, Vector4 border, Vector4 outerUV, Vector4 innerUV, bool fillCenter,
            Color32 color) {
  // A rectangle smaller than its borders shrinks them in proportion, so the slices never overlap.
  for (int axis = 0; axis < 2; ++axis) {
    const float size = rect.Size()[axis];
    const float both = border[axis] + border[axis + 2];
    if (both > size && both > 0.0f) {
      const float scale = size / both;
      border[axis] *= scale;
      border[axis + 2] *= scale;
    }
  }
  const float xs[4] = {rect.XMin(), rect.XMin() + border.x, rect.XMax() - border.z, rect.XMax()};
  const float ys[4] = {rect.YMin(), rect.YMin() + border.y, rect.YMax() - border.w, rect.YMax()};
  const float us[4] = {outerUV.x, innerUV.x, innerUV.z, outerUV.z};
  const float vs[4] = {outerUV.y, innerUV.y, innerUV.w, outerUV.w};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      if (!fillCenter && column == 1 && row == 1) continue;
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;  // an empty slice draws nothing
      Quad(mesh, Vector2(xs[column], ys[row]), Vector2(xs[column + 1], ys[row + 1]),
           Vector2(us[column], vs[row]), Vector2(us[column + 1], vs[row + 1]), color);
    }
  }
}

void Tiled(VertexHelper& mesh, Rect rect, Vector4 border, Vector4 outerUV, Vector4 innerUV, Vector2 tileSize,
           bool fillCenter, Color32 color) {
  const Vector2 innerMin(rect.XMin() + border.x, rect.YMin() + border.y);
  const Vector2 innerMax(rect.XMax() - border.z, rect.YMax() - border.w);
  int columns = TileCount(innerMax.x - innerMin.x, tileSize.x);
  int rows = TileCount(innerMax.y - innerMin.y, tileSize.y);
  // Keep within the vertex limit: shrink both counts by one factor, so the tiles keep their proportions.
  const int64_t budget = VertexHelper::kMaxVertices / 4 - 2 * (columns + rows) - 4;
  if (static_cast<int64_t>(columns) * rows > budget && columns > 0 && rows > 0) {
    const double factor =
        std::sqrt(static_cast<double>(std::max<int64_t>(budget, 1)) / (double(columns) * rows));
    columns = std::max(1, static_cast<int>(columns * factor));
    rows = std::max(1, static_cast<int>(rows * factor));
    while (static_cast<int64_t>(columns) * rows + 2 * (columns + rows) + 4 > VertexHelper::kMaxVertices / 4) {
      if (columns >= rows && columns > 1)
        --columns;
      else if (rows > 1)
        --rows;
      else
        break;
    }
  }
  const Vector2 innerSpan = innerMax - innerMin;
  const Vector2 tile(columns > 0 ? std::max(tileSize.x, innerSpan.x / columns) : 0.0f,
                     rows > 0 ? std::max(tileSize.y, innerSpan.y / rows) : 0.0f);
  const Vector2 uvInMin(innerUV.x, innerUV.y), uvInMax(innerUV.z, innerUV.w);
  if (fillCenter) TileArea(mesh, innerMin, innerMax, uvInMin, uvInMax, tile, columns, rows, color);
  if (border == Vector4::Zero()) return;
  // Edges repeat along their length; corners are drawn once.
  const float left = rect.XMin(), right = rect.XMax(), bottom = rect.YMin(), top = rect.YMax();
  const float uLeft = outerUV.x, uRight = outerUV.z, vBottom = outerUV.y, vTop = outerUV.w;
  if (border.x > 0)
    TileArea(mesh, {left, innerMin.y}, {innerMin.x, innerMax.y}, {uLeft, uvInMin.y}, {uvInMin.x, uvInMax.y},
             {border.x, tile.y}, 1, rows, color);
  if (border.z > 0)
    TileArea(mesh, {innerMax.x, innerMin.y}, {right, innerMax.y}, {uvInMax.x, uvInMin.y}, {uRight, uvInMax.y},
             {border.z, tile.y}, 1, rows, color);
  if (border.y > 0)
    TileArea(mesh, {innerMin.x, bottom}, {innerMax.x, innerMin.y}, {uvInMin.x, vBottom},
             {uvInMax.x, uvInMin.y}, {tile.x, border.y}, columns, 1, color);
  if (border.w > 0)
    TileArea(mesh, {innerMin.x, innerMax.y}, {innerMax.x, top}, {uvInMin.x, uvInMax.y}, {uvInMax.x, vTop},
             {tile.x, border.w}, columns, 1, color);
  auto corner = [&](Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
    if (max.x > min.x && max.y > min.y) Quad(mesh, min, max, uvMin, uvMax, color);
  };
  corner({left, bottom}, innerMin, {uLeft, vBottom}, uvInMin);
  corner({innerMax.x, bottom}, {right, innerMin.y}, {uvInMax.x, vBottom}, {uRight, uvInMin.y});
  corner({left, innerMax.y}, {innerMin.x, top}, {uLeft, uvInMax.y}, {uvInMin.x, vTop});
  corner(innerMax, {right, top}, uvInMax, {uRight, vTop});
}

void Filled(VertexHelper& mesh, Rect rect, Vector4 uv, Image::FillMethod method, int32_t origin, float amount,
            bool clockwise, Color32 color) {
  if (amount <= 0.001f) return;
  if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
    const int axis = method == Image::FillMethod::Horizontal ? 0 : 1;
    Vector2 min = rect.Min(), max = rect.Max();
    Vector2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
    const float cut = Mathf::LerpUnclamped(min[axis], max[axis], origin == 1 ? 1.0f - amount : amount);
    const float uvCut = Mathf::LerpUnclamped(uvMin[axis], uvMax[axis], origin == 1 ? 1.0f - amount : amount);
    if (origin == 1) {
      min[axis] = cut;
      uvMin[axis] = uvCut;
    } else {
      max[axis] = cut;
      uvMax[axis] = uvCut;
    }
    Quad(mesh, min, max, uvMin, uvMax, color);
    return;
  }
  RadialFan(mesh, rect, uv, RadialOf(method, origin), Mathf::Clamp01(amount), clockwise, color);
}

}  // namespace quillon::engine::ImageMesh
