#pragma once
/// Pictures fetched by URL once and kept in a cache folder per role, and pictures read from files, turned
/// into textures and sprites on the main thread.

#include <cstdint>
#include <span>
#include <string>

#include "base/Delegate.h"
#include "content/download/HttpDownloader.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Files are read on pool threads; decoding, textures and every callback are on the main thread. A cached
/// image is named by the MD5 of its URL, without extension, directly in rootPath.
class AsyncImageDownload final : public Extends<AsyncImageDownload, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The downloader that fetches; set by the scripts.
  Ref<HttpDownloader> httpDownloader;
  /// "/ImageCache/" + role id + "/".
  std::string linkPath;
  /// The writable folder + linkPath: the current role's cache folder.
  std::string rootPath;
  /// Seconds given to each download when above 0.
  int32_t timeout = 0;
  /// A trace line for each URL.
  bool verbose = false;
  /// The format images are decoded into.
  static inline engine::TextureFormat defaultFormat = engine::TextureFormat::RGB565;

  /// Switches the cache folder to the role's, creating it when missing.
  void init(const std::string& roleId);
  /// Calls back with the sprite of the URL, from the cache or downloaded into it; null when the image
  /// cannot be had, no argument at all on the next task pass for an empty URL.
  void LoadSprite(const std::string& url, Ref<lua::LuaFunction> callback);

  /// The file's texture; an empty file is deleted when it is a cache entry. Main thread.
  static Ref<engine::Texture2D> LoadTextureFromFile(const std::string& filePath);
  /// GIF data gives the decoder's first frame; PNG or JPEG is decoded into defaultFormat, made linear when
  /// the engine renders in linear colour. Null for no data or bytes that do not decode. Main thread.
  static Ref<engine::Texture2D> LoadTextureFromData(std::span<const uint8_t> bytes,
                                                    const std::string& filePath);
  static void LoadTextureFromFileAsync(const std::string& filePath,
                                       Delegate<void(Ref<engine::Texture2D>)> callback);
  static void LoadTextureFromFileAsync(const std::string& filePath, Ref<lua::LuaFunction> callback);
  /// A sprite over the whole texture with its pivot at the lower-left corner; null without a texture.
  static Ref<engine::Sprite> LoadSpriteFromFile(const std::string& filePath);
  static void LoadSpriteFromFileAsync(const std::string& filePath,
                                      Delegate<void(Ref<engine::Sprite>)> callback);
  static void LoadSpriteFromFileAsync(const std::string& filePath, Ref<lua::LuaFunction> callback);
  /// Longer than 3 bytes and starting with "GIF".
  static bool IsGif(std::span<const uint8_t> bytes);
  /// Sets defaultFormat from a format's exact name; a name that does not parse is an error and changes
  /// nothing.
  static void SetDefaultTextureFormat(const std::string& format);
  /// The GIF file's frames, decoded off the main thread; the function receives the frame list.
  static void LoadGifTexturesFromFile(const std::string& filePath, Ref<lua::LuaFunction> callback,
                                      bool isAtlas, int32_t maxSize);

  /// The sprite of a whole texture, pivot (0, 0); null without a texture.
  static Ref<engine::Sprite> MakeSprite(const Ref<engine::Texture2D>& texture);
  /// Whether the path lies in an image cache folder, where files that do not load may be deleted.
  static bool IsCacheFile(const std::string& path);
};

}  // namespace quillon
