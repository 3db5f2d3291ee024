#pragma once
/// A texture that cameras and blits draw into.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"

namespace quillon::engine {

class Texture2D;

/// How a render texture stores its pixels; R8 is one 8-bit channel.
enum class RenderTextureFormat : int32_t {
  ARGB32 = 0,
  Depth = 1,
  ARGBHalf = 2,
  RGB565 = 4,
  Default = 7,
  R8 = 16
};

/// Its pixels live on the device once created; here they are floats kept on the CPU, so that image passes
/// and tests can read them. Row 0 is the bottom row. The device may lose them (a phone's graphics context
/// going away): then IsCreated turns false and the contents are gone until Create. Drawing into a texture
/// that is not created creates it. Main thread.
class RenderTexture final : public Extends<RenderTexture, Texture> {
 public:
  static const TypeInfo& StaticType();

  /// A size of 1 to 16384 pixels a side; `depth` is the depth buffer's bits (0, 16 or 24).
  RenderTexture(int32_t width, int32_t height, int32_t depth = 0,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture() override;

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  int32_t depth() const noexcept { return depth_; }
  RenderTextureFormat format() const noexcept { return format_; }
  /// Samples per pixel: 1, 2, 4 or 8.
  int32_t antiAliasing = 1;

  /// Makes the device pixels, cleared to transparent black; true when they exist afterwards.
  bool Create();
  bool IsCreated() const noexcept { return created_; }
  /// Frees the device pixels; the texture may be created again.
  void Release();
  /// What the device does when its context goes: every render texture loses its pixels.
  static void LoseAll();

  /// The pixels, bottom row first; empty while not created.
  std::span<const Color> Pixels() const noexcept { return pixels_; }
  std::span<Color> MutablePixels();
  /// One pixel; throws IndexError outside the texture and InvalidOperationError while not created.
  Color GetPixel(int32_t x, int32_t y) const;
  /// Fills every pixel with one colour, creating the texture first.
  void Fill(Color color);
  /// Copies the pixels of a rectangle into `into` at (destX, destY), as reading back from the device
  /// does; both rectangles must lie inside their textures.
  void ReadPixels(Texture2D& into, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX = 0,
                  int32_t destY = 0) const;

  /// The texture that draws without a target go to; null for the screen. Main thread.
  static Ref<RenderTexture> active;

  /// A texture of that size and format from a pool of released ones, or a new one.
  static Ref<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0,
                                         RenderTextureFormat format = RenderTextureFormat::ARGB32);
  /// Gives a temporary texture back to the pool; null does nothing.
  static void ReleaseTemporary(const Ref<RenderTexture>& texture);

 protected:
  void OnDestroyed() override;

 private:
  int32_t width_;
  int32_t height_;
  int32_t depth_;
  RenderTextureFormat format_;
  bool created_ = false;
  std::vector<Color> pixels_;
};

const TypeInfo& DescribeType(TypeTag<RenderTextureFormat>);

}  // namespace quillon::engine
