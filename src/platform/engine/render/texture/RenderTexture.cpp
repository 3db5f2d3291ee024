/*
 * Keeps render textures as colour arrays in memory, with a list of live textures and a pool of
 * temporary ones. Pixels are allocated by Create(), or at the first write through MutablePixels();
 * reading before that throws. Release() and LoseAll() drop the contents but leave the object
 * usable, so the next Create() starts again from default colours. A pooled texture stays in the
 * live list too, so LoseAll() reaches it.
 */
#include "platform/engine/render/texture/RenderTexture.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon::engine {

namespace {

// Holds plain pointers that own nothing; the constructor adds each one and the destructor removes
// it.
std::vector<RenderTexture*>& Live() {
  static std::vector<RenderTexture*> live;
  return live;
}

// These references keep returned textures alive until GetTemporary() hands them out again.
std::vector<Ref<RenderTexture>>& Pool() {
  static std::vector<Ref<RenderTexture>> pool;
  return pool;
}

void CheckSize(int32_t width, int32_t height) {
  constexpr int32_t kMaxSide = 16384;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw ArgumentError("a render texture is 1 to 16384 pixels a side, not " + ToText(width) + "x" +
                        ToText(height));
  }
}

void CheckInside(int32_t x, int32_t y, int32_t width, int32_t height, int32_t limitX, int32_t limitY) {
  // Comparing with the limit minus the size avoids overflow in `x + width`; the sign tests must
  // come first for that. With a limit of 256 and a width of 100, x may be 156 but not 157.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x > limitX - width || y > limitY - height) {
    throw IndexError("the rectangle (" + ToText(x) + ", " + ToText(y) + ", " + ToText(width) + ", " +
                     ToText(height) + ") is outside " + ToText(limitX) + "x" + ToText(limitY));
  }
}

}  // namespace

Ref<RenderTexture> RenderTexture::active;

const TypeInfo& RenderTexture::StaticType() {
  static const TypeInfo type = ClassBuilder<RenderTexture, Texture>("Engine.RenderTexture")
                                   .Field("antiAliasing", &RenderTexture::antiAliasing)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<RenderTextureFormat>) {
  using F = RenderTextureFormat;
  static const TypeInfo type = EnumBuilder<F>("Engine.RenderTextureFormat")
                                   .Value("ARGB32", F::ARGB32)
                                   .Value("Depth", F::Depth)
                                   .Value("ARGBHalf", F::ARGBHalf)
                                   .Value("RGB565", F::RGB565)
                                   .Value("Default", F::Default)
                                   .Value("R8", F::R8)
                                   .Build();
  return type;
}

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
    : width_(width), height_(height), depth_(depth), format_(format) {
  // Checked before registering: if this throws, the destructor never runs, and an earlier entry in
  // Live() would dangle.
  CheckSize(width, height);
  Live().push_back(this);
}

RenderTexture::~RenderTexture() { std::erase(Live(), this); }

bool RenderTexture::Create() {
  // A destroyed texture is refused, so it cannot gain pixels again.
  if (!IsAlive()) return false;
  if (!created_) {
    pixels_.assign(static_cast<size_t>(width_) * height_, Color());
    created_ = true;
  }
  return true;
}

void RenderTexture::Release() {
  created_ = false;
  pixels_ = {};
}

void RenderTexture::LoseAll() {
  for (RenderTexture* texture : Live()) texture->Release();
}

std::span<Color> RenderTexture::MutablePixels() {
  // Allocates on demand. Spans obtained earlier must not be used after Release().
  Create();
  return pixels_;
}

Color RenderTexture::GetPixel(int32_t x, int32_t y) const {
  if (!created_) throw InvalidOperationError("the render texture '" + Name() + "' is not created");
  CheckInside(x, y, 1, 1, width_, height_);
  // Rows lie one after another: in a texture 4 wide, pixel (1, 2) is element 9.
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void RenderTexture::Fill(Color color) {
  for (Color& pixel : MutablePixels()) pixel = color;
}

void RenderTexture::ReadPixels(Texture2D& into, int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t destX, int32_t destY) const {
  if (!created_) throw InvalidOperationError("the render texture '" + Name() + "' is not created");
  CheckInside(x, y, width, height, width_, height_);
  // Both rectangles are checked before the first write, so a bad one leaves `into` unchanged. A
  // zero width or height passes and copies nothing.
  CheckInside(destX, destY, width, height, into.width(), into.height());
  for (int32_t row = 0; row < height; ++row) {
    for (int32_t column = 0; column < width; ++column) {
      into.SetPixel(destX + column, destY + row, pixels_[static_cast<size_t>(y + row) * width_ + x + column]);
    }
  }
}

Ref<RenderTexture> RenderTexture::GetTemporary(int32_t width, int32_t height, int32_t depth,
                                               RenderTextureFormat format) {
  auto& pool = Pool();
  std::erase_if(pool, [](const Ref<RenderTexture>& texture) { return !texture; });
  for (auto it = pool.begin(); it != pool.end(); ++it) {
    // Safe to dereference because null entries were erased just above.
    const RenderTexture& texture = **it;
    if (texture.width_ == width && texture.height_ == height && texture.depth_ == depth &&
        texture.format_ == format) {
      // Taken out of the pool before it is returned, so two callers cannot share it. Its pixels
      // are as the last user left them.
      Ref<RenderTexture> found = std::move(*it);
      pool.erase(it);
      return found;
    }
  }
  auto texture = MakeRef<RenderTexture>(width, height, depth, format);
  texture->SetName("TempBuffer " + ToText(width) + "x" + ToText(height));
  return texture;
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
  if (!texture) return;
  // A second return of the same texture is ignored; a duplicate entry would let it be handed out
  // twice.
  if (std::find(Pool().begin(), Pool().end(), texture) == Pool().end()) Pool().push_back(texture);
}

void RenderTexture::OnDestroyed() {
  Release();
  Texture::OnDestroyed();
}

}  // namespace quillon::engine
