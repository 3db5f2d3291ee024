#pragma once
/// Download tasks whose result is a picture: a texture, or a sprite over the whole texture.

#include <string>

#include "content/download/DownloadTask.h"
#include "platform/engine/assets/Texture2D.h"

namespace quillon {

/// A finished download as a texture. With a cache path the body is written under a temporary name and
/// renamed into place only once it arrived whole, so a cut transfer never leaves a cache entry.
class DownloadTaskTexture : public Extends<DownloadTaskTexture, DownloadTask> {
 public:
  static const TypeInfo& StaticType();

  /// Where a whole download is kept; empty keeps the output file where it was written.
  std::string cachePath;

  /// The texture of the output file, or of the bytes received in memory; null when there are none or
  /// they do not decode. Main thread.
  Ref<Object> GetResult() override;
  void OnFinished(const Ref<Object>& resource) override;

 protected:
  Ref<engine::Texture2D> LoadTexture();
};

/// A finished download as a sprite over the whole texture, pivot at the lower-left corner.
class DownloadTaskImage final : public Extends<DownloadTaskImage, DownloadTaskTexture> {
 public:
  static const TypeInfo& StaticType();

  Ref<Object> GetResult() override;
};

}  // namespace quillon
