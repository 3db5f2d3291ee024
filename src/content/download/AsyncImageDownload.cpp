/*
 * Loads images from files or URLs into textures and sprites, keeping downloaded ones in a cache
 * folder per role. LoadSprite derives a file name from the URL and either reads the cached file or
 * hands a task to the downloader. The asynchronous loaders share ReadThenDecode, which reads in
 * the background and decodes through LoadTextureFromData on the main thread. A failed load reaches
 * the callback as null, and cache files that are empty or do not decode are deleted. init must run
 * before LoadSprite, since it sets the folder that LoadSprite builds its paths from.
 */
#include "content/download/AsyncImageDownload.h"

#include <atomic>
#include <memory>

#include "base/Error.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/download/ImageDownloadTasks.h"
#include "content/files/FileTool.h"
#include "content/formats/gif/GifDecoder.h"
#include "content/formats/gif/GifTool.h"
#include "core/config/GameConfig.h"
#include "core/loop/GameLoop.h"
#include "core/tasks/AsyncTaskManager.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/render/settings/QualitySettings.h"

namespace quillon {

namespace {

constexpr std::string_view kCacheFolder = "/ImageCache/";

// The span only views the string, which must outlive it.
std::span<const uint8_t> Bytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

/// Reads the file on a pool thread and hands the texture (or null) to `done` on the main thread.
void ReadThenDecode(const std::string& filePath, std::function<void(Ref<engine::Texture2D>)> done) {
  // Shared by both steps: the pool thread fills it and the main thread reads it afterwards. An
  // empty optional means that the read gave nothing.
  auto bytes = std::make_shared<std::optional<std::string>>();
  AsyncTaskManager::Add([filePath, bytes] { *bytes = FileTool::ReadAllBytesSafe(filePath); },
                        [filePath, bytes, done = std::move(done)] {
                          if (!*bytes || (*bytes)->empty()) {
                            ContentLog::Warning("Image file is empty: " + filePath);
                            // LoadSprite takes an existing file as a cache hit, so an empty one
                            // left here would fail on each later request. Files outside the cache
                            // belong to the caller and stay.
                            if (AsyncImageDownload::IsCacheFile(filePath)) FileTool::DeleteFileSafe(filePath);
                            done(nullptr);
                            return;
                          }
                          Ref<engine::Texture2D> texture =
                              AsyncImageDownload::LoadTextureFromData(Bytes(**bytes), filePath);
                          // A cache entry that does not decode is fetched again next time.
                          if (!texture && AsyncImageDownload::IsCacheFile(filePath))
                            FileTool::DeleteFileSafe(filePath);
                          done(texture);
                        });
}

}  // namespace

const TypeInfo& AsyncImageDownload::StaticType() {
  static const TypeInfo type =
      ClassBuilder<AsyncImageDownload, engine::Behaviour>("Quillon.AsyncImageDownload").Build();
  return type;
}

void AsyncImageDownload::init(const std::string& roleId) {
  // Role "7" gives "/ImageCache/7/"; the closing slash matters because LoadSprite appends the file
  // name directly.
  linkPath = std::string(kCacheFolder) + roleId + "/";
  rootPath = GameConfig::persistentDataPath + linkPath;
  if (!FileTool::IsDirectory(rootPath)) FileTool::CreateDirectorySafe(rootPath);
}

void AsyncImageDownload::LoadSprite(const std::string& url, Ref<lua::LuaFunction> callback) {
  if (url.empty()) {
    // An empty URL is still answered, through GameLoop and with no argument, so a script waiting
    // for the callback does not hang.
    GameLoop::SRunOnce([callback] {
      if (callback) callback->Invoke();
    });
    return;
  }
  // The name depends on the URL text alone, so a later request for the same URL looks for the same
  // file.
  const std::string name = FileTool::GetTextMD5(url);
  const std::string cachePath = rootPath + name;
  if (verbose) ContentLog::Info(Format("url '{0}' filename is '{1}'", url, name));
  if (FileTool::IsFile(cachePath)) {
    LoadSpriteFromFileAsync(cachePath, callback);
    return;
  }
  // Checked only after the cache lookup, so cached images load even without a downloader.
  if (!httpDownloader) throw InvalidOperationError("the image download has no downloader");
  static std::atomic<uint64_t> downloads{0};
  Ref<DownloadTaskImage> task = MakeRef<DownloadTaskImage>();
  task->url = url;
  task->callback = std::move(callback);
  task->cachePath = cachePath;
  // The running number gives each download its own output file: two requests for one uncached URL
  // write to names ending in ".1.part" and ".2.part" instead of into each other's file.
  task->outputPath = Format("{0}.{1}.part", cachePath, downloads.fetch_add(1) + 1);
  httpDownloader->DownloadDirectly(task);
  if (timeout > 0) task->timeout = timeout;
}

// The blocking counterpart of ReadThenDecode, with the same cleanup of empty cache files; here a
// cache file that has bytes but does not decode is kept.
Ref<engine::Texture2D> AsyncImageDownload::LoadTextureFromFile(const std::string& filePath) {
  std::optional<std::string> bytes = FileTool::ReadAllBytesSafe(filePath);
  if (!bytes || bytes->empty()) {
    ContentLog::Warning("Image file is empty: " + filePath);
    if (IsCacheFile(filePath)) FileTool::DeleteFileSafe(filePath);
    return nullptr;
  }
  return LoadTextureFromData(Bytes(*bytes), filePath);
}

// filePath serves only the log message; the image comes from the bytes alone.
Ref<engine::Texture2D> AsyncImageDownload::LoadTextureFromData(std::span<const uint8_t> bytes,
                                                               const std::string& filePath) {
  if (bytes.empty()) return nullptr;
  // GIF data goes to its own decoder and returns at once, so defaultFormat and the colour
  // conversion below do not apply to it.
  if (IsGif(bytes))
    return GifDecoder::GetTexture(bytes, engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp, false);
  const bool linear = engine::QualitySettings::ActiveColorSpace() == engine::ColorSpace::Linear;
  Ref<engine::Texture2D> decoded = engine::ImageConversion::LoadImage(bytes);
  if (!decoded) {
    ContentLog::Warning("Load image failed: " + filePath);
    return nullptr;
  }
  // The decoded image is only a source of pixels; the texture handed out is a second one, created
  // in defaultFormat with the same size.
  auto texture =
      MakeRef<engine::Texture2D>(decoded->width(), decoded->height(), defaultFormat, false, linear);
  if (linear) {
    // In linear colour space each pixel is converted before it is stored, to match the linear flag
    // the texture was created with; otherwise the pixels are copied unchanged.
    std::vector<engine::Color> pixels = decoded->GetPixels();
    for (engine::Color& pixel : pixels) pixel = pixel.Linear();
    texture->SetPixels(pixels);
  } else {
    texture->SetPixels32(decoded->GetPixels32());
  }
  texture->Apply();
  // The source texture can go only now, after its pixels were copied; the early returns above have
  // none to release.
  engine::EngineObject::DestroyImmediate(decoded);
  return texture;
}

void AsyncImageDownload::LoadTextureFromFileAsync(const std::string& filePath,
                                                  Delegate<void(Ref<engine::Texture2D>)> callback) {
  // The callback is captured by value because this method returns before the read has finished.
  ReadThenDecode(filePath, [callback](Ref<engine::Texture2D> texture) {
    if (callback) callback(texture);
  });
}

void AsyncImageDownload::LoadTextureFromFileAsync(const std::string& filePath,
                                                  Ref<lua::LuaFunction> callback) {
  ReadThenDecode(filePath, [callback](Ref<engine::Texture2D> texture) {
    if (callback) callback->Invoke(texture);
  });
}

Ref<engine::Sprite> AsyncImageDownload::LoadSpriteFromFile(const std::string& filePath) {
  return MakeSprite(LoadTextureFromFile(filePath));
}

void AsyncImageDownload::LoadSpriteFromFileAsync(const std::string& filePath,
                                                 Delegate<void(Ref<engine::Sprite>)> callback) {
  ReadThenDecode(filePath, [callback](Ref<engine::Texture2D> texture) {
    // MakeSprite passes null through, so the callback also runs after a failed load.
    if (callback) callback(MakeSprite(texture));
  });
}

void AsyncImageDownload::LoadSpriteFromFileAsync(const std::string& filePath,
                                                 Ref<lua::LuaFunction> callback) {
  ReadThenDecode(filePath, [callback](Ref<engine::Texture2D> texture) {
    if (callback) callback->Invoke(MakeSprite(texture));
  });
}

bool AsyncImageDownload::IsGif(std::span<const uint8_t> bytes) {
  // The length test comes first, so the three reads stay in range. The bytes "GIF" open both
  // GIF87a and GIF89a files.
  return bytes.size() > 3 && bytes[0] == 'G' && bytes[1] == 'I' && bytes[2] == 'F';
}

void AsyncImageDownload::SetDefaultTextureFormat(const std::string& format) {
  // Parsing into a local keeps the previous defaultFormat when the name is unknown.
  engine::TextureFormat parsed;
  if (!engine::Texture2D::TryParseFormat(format, parsed)) {
    ContentLog::Error("Unknown texture format: " + format);
    return;
  }
  defaultFormat = parsed;
}

void AsyncImageDownload::LoadGifTexturesFromFile(const std::string& filePath, Ref<lua::LuaFunction> callback,
                                                 bool isAtlas, int32_t maxSize) {
  // Wraps the script function in the delegate type GifTool expects; without a function the frames
  // are loaded and then dropped.
  GifTool::LoadGifTexturesFromFile(
      filePath, Delegate<void(Ref<GifSpriteList>)>::FromCallable([callback](Ref<GifSpriteList> frames) {
        if (callback) callback->Invoke(frames);
      }),
      isAtlas, maxSize);
}

Ref<engine::Sprite> AsyncImageDownload::MakeSprite(const Ref<engine::Texture2D>& texture) {
  if (!texture) return nullptr;
  // The rectangle spans the full width and height, so the sprite shows the entire texture.
  return engine::Sprite::Create(
      texture,
      engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      engine::Vector2(0, 0));
}

// Decides which files the loaders may delete, so it must not match anything outside the cache.
// With the data path "/data" the folder is "/data/ImageCache/", 17 characters; the folder itself
// fails the size test, and "/data/ImageCache/../save" has the right prefix but fails on "/../".
// The folders of all roles count as cache.
bool AsyncImageDownload::IsCacheFile(const std::string& path) {
  const std::string folder = GameConfig::persistentDataPath + std::string(kCacheFolder);
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path.find("/../") == std::string::npos;
}

}  // namespace quillon
