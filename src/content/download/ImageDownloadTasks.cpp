#include "content/download/ImageDownloadTasks.h"

#include <filesystem>
#include <system_error>

#include "content/ContentLog.h"
#include "content/download/AsyncImageDownload.h"
#include "content/files/FileTool.h"

namespace quillon {

const TypeInfo& DownloadTaskTexture::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DownloadTaskTexture, DownloadTask>("Quillon.DownloadTaskTexture").Build();
  return type;
}

const TypeInfo& DownloadTaskImage::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DownloadTaskImage, DownloadTaskTexture>("Quillon.DownloadTaskImage").Build();
  return type;
}

Ref<engine::Texture2D> DownloadTaskTexture::LoadTexture() {
  std::string path = outputPath;
  if (!cachePath.empty() && !outputPath.empty()) {
    // Only a whole body becomes the cache entry; rename replaces an entry another request wrote meanwhile.
    std::error_code error;
    std::filesystem::rename(outputPath, cachePath, error);
    if (error) {
      ContentLog::Warning("Failed to keep the downloaded image: " + error.message());
      FileTool::DeleteFileSafe(outputPath);
      return nullptr;
    }
    path = cachePath;
  }
  std::optional<std::string> bytes = path.empty() ? resultData : FileTool::ReadAllBytesSafe(path);
  if (!bytes || bytes->empty()) {
    ContentLog::Warning("File is empty: " + path);
    if (!path.empty() && AsyncImageDownload::IsCacheFile(path)) FileTool::DeleteFileSafe(path);
    return nullptr;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  Ref<engine::Texture2D> texture = AsyncImageDownload::LoadTextureFromData({data, bytes->size()}, path);
  // A body that does not decode is not kept as the picture of its URL.
  if (!texture && !path.empty() && AsyncImageDownload::IsCacheFile(path)) FileTool::DeleteFileSafe(path);
  return texture;
}

Ref<Object> DownloadTaskTexture::GetResult() { return LoadTexture(); }

void DownloadTaskTexture::OnFinished(const Ref<Object>& resource) {
  if (!isOK() && !cachePath.empty() && !outputPath.empty()) FileTool::DeleteFileSafe(outputPath);
  DownloadTask::OnFinished(resource);
}

Ref<Object> DownloadTaskImage::GetResult() { return AsyncImageDownload::MakeSprite(LoadTexture()); }

}  // namespace quillon
