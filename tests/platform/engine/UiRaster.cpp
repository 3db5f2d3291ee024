/*
 * Draws a UI draw list in software and writes the picture as a PNG, so a test can leave an image
 * behind without a GPU. Texture pixels are fetched once into plain arrays, the triangles are
 * blended one by one over a dark grey screen in list order, and the finished screen is written
 * out. Coordinates and rows run from the bottom up until the PNG writer turns them round.
 */
#include "UiRaster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>

#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine::testing {

namespace {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<Color32> texels;  // bottom row first
};

// Twice the signed area of the triangle a, b, p: positive when p lies left of the line from a to
// b.
float Edge(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Mixes over an opaque background and leaves the stored alpha alone. White at alpha 0.5 over 40
// gives 127.5 + 20, rounded to 148. Inputs must lie in 0 to 1, or the result would not fit a byte.
void Blend(Color32& into, float r, float g, float b, float a) {
  const float keep = 1.0f - a;
  into.r = static_cast<uint8_t>(std::lround(r * a * 255 + into.r * keep));
  into.g = static_cast<uint8_t>(std::lround(g * a * 255 + into.g * keep));
  into.b = static_cast<uint8_t>(std::lround(b * a * 255 + into.b * keep));
}

void DrawTriangle(std::vector<Color32>& screen, int width, int height, const UiDraw& draw,
                  const UIVertex* v[3], const Pixels* texture) {
  const Vector2 p0(v[0]->position), p1(v[1]->position), p2(v[2]->position);
  const float area = Edge(p0, p1, p2);
  // A triangle with no area would divide by zero below.
  if (std::fabs(area) < 1e-6f) return;
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p(x + 0.5f, y + 0.5f);
      if (draw.clipped && !draw.clipRect.Contains(p)) continue;
      // Dividing by the signed area makes the weights positive inside for either winding, and they
      // add up to 1.
      const float w0 = Edge(p1, p2, p) / area, w1 = Edge(p2, p0, p) / area, w2 = Edge(p0, p1, p) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      auto mix = [&](auto get) { return get(*v[0]) * w0 + get(*v[1]) * w1 + get(*v[2]) * w2; };
      float r = mix([](const UIVertex& q) { return q.color.r / 255.0f; });
      float g = mix([](const UIVertex& q) { return q.color.g / 255.0f; });
      float b = mix([](const UIVertex& q) { return q.color.b / 255.0f; });
      float a = mix([](const UIVertex& q) { return q.color.a / 255.0f; });
      if (texture != nullptr && texture->width > 0) {
        const float u = mix([](const UIVertex& q) { return q.uv0.x; });
        const float t = mix([](const UIVertex& q) { return q.uv0.y; });
        // Nearest texel, with the clamp catching the edge: at width 2, u = 1.0 gives index 2 and
        // becomes 1.
        const int tx = std::clamp(static_cast<int>(u * texture->width), 0, texture->width - 1);
        const int ty = std::clamp(static_cast<int>(t * texture->height), 0, texture->height - 1);
        const Color32 texel = texture->texels[static_cast<size_t>(ty) * texture->width + tx];
        r *= texel.r / 255.0f, g *= texel.g / 255.0f, b *= texel.b / 255.0f, a *= texel.a / 255.0f;
      }
      Blend(screen[static_cast<size_t>(y) * width + x], r, g, b, std::clamp(a, 0.0f, 1.0f));
    }
  }
}

bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& screen) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so both the write struct and the file are
  // released on this path.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int row = height - 1; row >= 0; --row) {  // PNG rows run top to bottom
    // Relies on Color32 being four bytes in the order r, g, b, a, as the 8-bit RGBA header
    // promises.
    png_write_row(png, reinterpret_cast<png_const_bytep>(&screen[static_cast<size_t>(row) * width]));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

std::string PictureFolder() {
  // Beside the test program, inside the build tree, whatever folder the tests run in.
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "pictures";
  std::filesystem::create_directories(folder);
  return folder.string();
}

bool RasteriseUi(const UiDrawList& list, int width, int height, const std::string& pngPath) {
  std::vector<Color32> screen(static_cast<size_t>(width) * height, Color32(40, 40, 40, 255));
  // A std::map keeps its elements in place, so pointers handed out stay valid as further textures
  // are added.
  std::map<const Texture*, Pixels> textures;
  auto pixelsOf = [&](const Ref<Texture>& texture) -> const Pixels* {
    auto image = texture.As<Texture2D>();
    if (!image || !image->isReadable()) return nullptr;
    auto [at, added] = textures.try_emplace(image.Get());
    if (added) at->second = {image->width(), image->height(), image->GetPixels32()};
    return &at->second;
  };
  // Canvas draws come first, so the GUI draws land on top of them.
  for (auto part : {list.CanvasDraws(), list.GuiDraws()}) {
    for (const UiDraw& draw : part) {
      const Pixels* texture = draw.texture ? pixelsOf(draw.texture) : nullptr;
      // Written as i + 2 < size so that an empty list or a leftover of one or two indices is
      // skipped without unsigned underflow.
      for (size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
        const UIVertex* v[3] = {&draw.vertices[draw.indices[i]], &draw.vertices[draw.indices[i + 1]],
                                &draw.vertices[draw.indices[i + 2]]};
        DrawTriangle(screen, width, height, draw, v, texture);
      }
    }
  }
  return WritePng(pngPath, width, height, screen);
}

}  // namespace quillon::engine::testing
