#pragma once

#include "content/files/IFileLoader.h"

namespace quillon {

/// The application package's own files: the package loader. It answers from the package index, so it
/// asks the platform only for files the package holds. Keys are the search path followed by the
/// lower-cased relative path. Any thread, once the index is built.
class ApkFileLoader : public Extends<ApkFileLoader, IFileLoader> {
 public:
  static const TypeInfo& StaticType();

  /// The package loader of `searchPath` ("AssetBundles" for the standard one).
  explicit ApkFileLoader(const std::string& searchPath = {});

  /// The streaming-assets location followed by the key, which the engine's loaders accept.
  NullableString FindFile(const std::string& relativePath) override;
  /// Copies the file out to the same logical file's place in the writable folder.
  NullableString ExtractFile(const std::string& relativePath) override;
  Ref<IAsyncHandler> ExtractFileAsync(const std::string& relativePath, ExtractCallback callback) override;
  /// A read-only stream over the file's bytes, whatever the arguments ask.
  FileStream OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                      FileShare share) override;
  using IFileLoader::OpenFile;
  NullableString FindDirectory(const std::string& relativePath) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& relativePath) override;
  std::optional<std::string> ReadAllBytes(const std::string& relativePath) override;

  const std::string streamingAssetsPath;
  const std::string persistentDataPath;

 private:
  /// The package key of a path when the package holds it.
  NullableString FindFileInternal(const std::string& relativePath) const;
  std::string Key(const std::string& relativePath) const;
};

}  // namespace quillon
