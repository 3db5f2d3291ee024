#pragma once
/// Loads a GIF file or GIF bytes into frame sprites without blocking the main thread; other images come
/// back as a one-frame list of the still picture.

#include <cstdint>
#include <span>
#include <string>

#include "base/Text.h"
#include "content/formats/gif/GifDecoder.h"
#include "core/tasks/IAsyncTask.h"

namespace quillon {

/// One load: the file is read and, for an atlas, decoded on a pool thread; textures are made and the
/// callback is called on the main thread in the next task pass, with the frames or with null. It cannot
/// be cancelled: the callback runs even when whoever asked is gone.
class GifAyncLoadTask final : public IAsyncTask, public DecodeTextureData {
 public:
  bool isAtlas = true;
  NullableString filePath;
  /// Set in the background: the data starts with a GIF signature.
  bool isGif = false;

  void RunInBackground() override;
  void RunInMainThread() override;

 private:
  Ref<GifSpriteList> MakeFrames();
};

namespace GifTool {

/// At least four bytes, the first three "GIF".
bool IsGif(std::span<const uint8_t> bytes);
/// Queues a load of the file with bilinear filtering and clamped wrapping; returns at once.
void LoadGifTexturesFromFile(const std::string& filePath, Delegate<void(Ref<GifSpriteList>)> callback,
                             bool isAtlas, int32_t maxSize);
/// Queues an atlas load of the bytes; returns at once.
void LoadGifTexturesFromData(std::vector<uint8_t> bytes, Delegate<void(Ref<GifSpriteList>)> callback,
                             int32_t maxSize, engine::FilterMode filterMode,
                             engine::TextureWrapMode wrapMode);

}  // namespace GifTool

}  // namespace quillon
