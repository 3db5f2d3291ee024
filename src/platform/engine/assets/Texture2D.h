#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Color32.h"

namespace quillon::engine {

/// How a texture stores its texels, with the numbers that files and scripts use.
enum class TextureFormat : int32_t {
  RGB24 = 3,   ///< 8-bit red, green, blue
  RGBA32 = 4,  ///< 8-bit red, green, blue, alpha
  RGB565 = 7,  ///< 16 bits: 5 red, 6 green, 5 blue, little-endian
};

/// A 2D image kept on the CPU in its own format. Row 0 is the bottom row; texels run left to right,
/// rows bottom to top. Colours convert with each component clamped to [0, 1]; formats without alpha read
/// alpha as 1. Apply marks the texels as changed for whoever draws them. Main thread.
class Texture2D : public Extends<Texture2D, Texture> {
 public:
  static const TypeInfo& StaticType();

  /// A black, transparent image; `mipChain` asks for mipmaps, `linear` for texels that are not sRGB.
  Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = true,
            bool linear = false);

  int32_t width() const override { return width_; }
  int32_t height() const override { return height_; }
  TextureFormat format() const { return format_; }
  /// Levels of detail: 1 without a mip chain, else down to one texel.
  int32_t mipmapCount() const;
  bool isLinear() const { return linear_; }
  /// False once Apply has been told to drop the CPU copy.
  bool isReadable() const { return readable_; }
  /// How often Apply has been called; the renderer uploads when it changes.
  uint32_t updateCount() const { return updateCount_; }

  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  /// Every texel, bottom row first.
  std::vector<Color> GetPixels() const;
  std::vector<Color32> GetPixels32() const;
  /// Replaces every texel; the span must hold width × height colours.
  void SetPixels(std::span<const Color> colors);
  void SetPixels32(std::span<const Color32> colors);

  /// The texels in the texture's own format.
  const std::vector<uint8_t>& GetRawTextureData() const;
  /// Replaces the texels with bytes in the texture's own format; throws ArgumentError unless there are
  /// exactly width × height texels' worth.
  void LoadRawTextureData(std::span<const uint8_t> bytes);
  /// New size and format; the texels become black and transparent.
  void Reinitialize(int32_t width, int32_t height, TextureFormat format, bool mipChain);
  /// Publishes the changes; with `makeNoLongerReadable` the CPU copy is dropped.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  /// What the device does with a readable texture's texels at each Apply, before a no-longer-readable
  /// texture drops them: the desktop player keeps its own copy here. Null: nothing. Main thread.
  static void SetDeviceUpload(std::function<void(const Texture2D&)> upload);

  /// Bytes of one texel in a format.
  static int32_t BytesPerPixel(TextureFormat format);
  /// A format by its exact name ("RGB24", "RGBA32", "RGB565"); false for any other text.
  static bool TryParseFormat(std::string_view name, TextureFormat& format);

 protected:
  void OnDestroyed() override;

 private:
  size_t Offset(int32_t x, int32_t y) const;
  void CheckReadable() const;
  Color Read(size_t offset) const;
  size_t TexelBytes() const;

  static inline std::function<void(const Texture2D&)> deviceUpload_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = true;
  bool linear_ = false;
  bool readable_ = true;
  uint32_t updateCount_ = 0;
  std::vector<uint8_t> texels_;
};

const TypeInfo& DescribeType(TypeTag<TextureFormat>);

}  // namespace quillon::engine
