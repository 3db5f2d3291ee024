#include "content/formats/gif/GifTool.h"

#include "content/files/FileTool.h"
#include "core/tasks/AsyncTaskManager.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

void GifAyncLoadTask::RunInBackground() {
  if (filePath) {
    std::optional<std::string> bytes = FileTool::ReadAllBytesSafe(*filePath);
    if (bytes) gifByteData.assign(bytes->begin(), bytes->end());
  }
  isGif = GifTool::IsGif(gifByteData);
  if (isGif && isAtlas) returnData = GifDecoder::DecodePartInTaskThread(*this);
}

void GifAyncLoadTask::RunInMainThread() {
  Ref<GifSpriteList> frames;
  try {
    frames = MakeFrames();
  } catch (const std::exception& error) {
    // A truncated file in the per-frame form fails here; the caller still hears of it.
    engine::Debug::LogException(error);
  }
  if (callBack) callBack(frames);
}

Ref<GifSpriteList> GifAyncLoadTask::MakeFrames() {
  if (gifByteData.empty()) return nullptr;
  if (isGif) {
    if (isAtlas) return returnData ? GifDecoder::DecodePartInMainThread(*this, *returnData) : nullptr;
    return GifDecoder::GetGifTexturesList(gifByteData, engine::FilterMode::Bilinear,
                                          engine::TextureWrapMode::Clamp, false);
  }
  Ref<engine::Texture2D> texture = engine::ImageConversion::LoadImage(gifByteData);
  if (!texture) {
    engine::Debug::LogWarning("Load image failed: " + filePath.value_or(""));
    return nullptr;
  }
  auto frames = MakeRef<GifSpriteList>();
  engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  frames->frames.push_back({texture, 0, engine::Sprite::Create(texture, whole, engine::Vector2(0, 0))});
  return frames;
}

namespace GifTool {

bool IsGif(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}

void LoadGifTexturesFromFile(const std::string& filePath, Delegate<void(Ref<GifSpriteList>)> callback,
                             bool isAtlas, int32_t maxSize) {
  auto task = MakeRef<GifAyncLoadTask>();
  task->filePath = filePath;
  task->isAtlas = isAtlas;
  task->maxSize = maxSize;
  task->callBack = std::move(callback);
  AsyncTaskManager::Add(task);
}

void LoadGifTexturesFromData(std::vector<uint8_t> bytes, Delegate<void(Ref<GifSpriteList>)> callback,
                             int32_t maxSize, engine::FilterMode filterMode,
                             engine::TextureWrapMode wrapMode) {
  auto task = MakeRef<GifAyncLoadTask>();
  task->gifByteData = std::move(bytes);
  task->isAtlas = true;
  task->maxSize = maxSize;
  task->filterMode = filterMode;
  task->wrapMode = wrapMode;
  task->callBack = std::move(callback);
  AsyncTaskManager::Add(task);
}

}  // namespace GifTool

}  // namespace quillon
