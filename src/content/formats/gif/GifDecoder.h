#pragma once
/// Turns the bytes of a GIF file into textures and sprites: one texture per frame, or every frame packed
/// into one atlas texture, decoded on a worker thread and uploaded on the main thread.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Delegate.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/ui/Sprite.h"

namespace quillon {

struct GifData;
struct GifImageBlock;

/// One frame as a sprite; the texture is the frame's own or the atlas all frames share.
struct GifSprite {
  Ref<engine::Texture2D> m_texture2d;
  float m_delaySec = 0;
  Ref<engine::Sprite> m_sprite;
};

/// The frames of one GIF in file order; the scripts hold it as an opaque value.
class GifSpriteList final : public Extends<GifSpriteList, Object> {
 public:
  static const TypeInfo& StaticType();
  std::vector<GifSprite> frames;
};

/// The worker part's result: the composed frames, the packed atlas and, when it was scaled down, the
/// atlas as uploaded. Colour arrays run bottom row first.
struct DecodeTextureReturnData {
  int32_t width = 0, height = 0;
  std::vector<std::vector<engine::Color32>> colorList;
  std::vector<float> delayList;
  int32_t gifCount = 0;
  int32_t sqrtNmb = 0;
  int32_t totalWidth = 0, totalHeight = 0, totalSize = 0;
  std::vector<engine::Color32> totalColors;
  float scale = 1;
  int32_t finalWidth = 0, finalHeight = 0;
  /// Empty when the atlas was not scaled: totalColors is the atlas then.
  std::vector<engine::Color32> finalColors;

  const std::vector<engine::Color32>& Atlas() const {
    return finalColors.empty() ? totalColors : finalColors;
  }
};

/// An atlas job: the file's bytes, the atlas texture's settings and the receiver of the frames.
struct DecodeTextureData {
  std::vector<uint8_t> gifByteData;
  engine::FilterMode filterMode = engine::FilterMode::Bilinear;
  engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Clamp;
  /// The atlas's largest side; 0 or less: no limit.
  int32_t maxSize = 0;
  Delegate<void(Ref<GifSpriteList>)> callBack;
  std::optional<DecodeTextureReturnData> returnData;
};

/// Outside data never sizes an allocation unchecked: a canvas of no pixels, a minimum code size above 11,
/// or an image, a frame set or an atlas of more than kMaxPixels fails the decode with an error line.
namespace GifDecoder {

inline constexpr int64_t kMaxPixels = int64_t{1} << 25;

/// The first frame as a texture, or null when the file fails to parse or is truncated. Main thread.
Ref<engine::Texture2D> GetTexture(std::span<const uint8_t> bytes, engine::FilterMode filterMode,
                                  engine::TextureWrapMode wrapMode, bool debugLog);
/// Every frame as its own texture "GifTexture" with a sprite over all of it, pivot (0, 0); null when the
/// file fails to parse. A truncated file throws IndexError. Main thread.
Ref<GifSpriteList> GetGifTexturesList(std::span<const uint8_t> bytes, engine::FilterMode filterMode,
                                      engine::TextureWrapMode wrapMode, bool debugLog);
/// Parses, decodes, composes and packs every frame, and scales the atlas down to maxSize; none on a
/// failure. Touches no engine object: any thread. A truncated file throws IndexError.
std::optional<DecodeTextureReturnData> DecodePartInTaskThread(const DecodeTextureData& data);
/// Uploads the atlas "GifTextureAtlas" and cuts one sprite per frame. Main thread.
Ref<GifSpriteList> DecodePartInMainThread(const DecodeTextureData& data,
                                          const DecodeTextureReturnData& result);

/// One image's colour indexes, width × height in file order (rows top to bottom, de-interlaced). Any
/// thread.
std::vector<uint8_t> GetDecodedData(const GifImageBlock& image);
/// The canvas of frames 0 to count − 1 after composition, bottom row first, with their delays. Fails (none)
/// when the file breaks a limit above. Any thread.
struct ComposedFrames {
  int32_t width = 0, height = 0;
  std::vector<std::vector<engine::Color32>> colors;
  std::vector<float> delays;
};
std::optional<ComposedFrames> ComposeFrames(const GifData& data, size_t count);

}  // namespace GifDecoder

}  // namespace quillon
