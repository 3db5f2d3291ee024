#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"
#include "content/files/FileStream.h"
#include "content/package/IAsyncHandler.h"

namespace quillon {

/// Reports the end of an asynchronous extraction with its success, on the main thread.
using ExtractCallback = Delegate<void(bool success)>;

/// Serves the files of one search path to the layered file system. Paths given to a loader are already
/// mapped to storage names. Reads give null and writes false when they cannot be done; a loader logs why.
/// The base class reads nothing and writes nothing. Any thread, while the chain is unchanged.
class IFileLoader : public Extends<IFileLoader, Object> {
 public:
  static const TypeInfo& StaticType();

  virtual bool writable() const { return false; }
  /// Forward slashes and a trailing "/", unless empty.
  virtual void SetSearchPath(const std::string& path);
  const std::string& GetSearchPath() const { return searchPath_; }

  /// The real path or package location of a file; null when this loader has none.
  virtual NullableString FindFile(const std::string& relativePath) = 0;
  /// A real file path for the file, copying it out first when it is not a plain file.
  virtual NullableString ExtractFile(const std::string& relativePath) { return FindFile(relativePath); }
  /// A started asynchronous extraction; null when the loader cannot extract that way.
  virtual Ref<IAsyncHandler> ExtractFileAsync(const std::string& relativePath, ExtractCallback callback);
  virtual FileStream OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                              FileShare share) = 0;
  /// Opens for reading.
  virtual FileStream OpenFile(const std::string& relativePath);
  virtual NullableString FindDirectory(const std::string& relativePath) = 0;
  /// The full paths of the files and folders directly inside, sorted; null when it cannot list.
  virtual std::optional<std::vector<std::string>> ListDirectory(const std::string& relativePath) = 0;
  virtual std::optional<std::string> ReadAllBytes(const std::string& relativePath) = 0;
  /// ReadAllBytes as UTF-8 text; a byte-order mark is kept.
  virtual NullableString ReadAllText(const std::string& relativePath) { return ReadAllBytes(relativePath); }
  virtual bool WriteAllBytes(const std::string& relativePath, std::string_view bytes);
  virtual bool DeleteFile(const std::string& relativePath);
  virtual bool MoveFile(const std::string& source, const std::string& destination);
  virtual bool CopyFile(const std::string& source, const std::string& destination);
  virtual bool CreateDirectory(const std::string& relativePath);
  virtual bool DeleteDirectory(const std::string& relativePath);
  virtual bool CopyDirectory(const std::string& source, const std::string& destination);
  virtual bool MoveDirectory(const std::string& source, const std::string& destination);

  /// The text's UTF-8 bytes through WriteAllBytes; an empty or null text makes an empty file. False when
  /// the loader is not writable.
  bool WriteAllText(const std::string& relativePath, const NullableString& content);

  /// A label for FileSystem::FindLoaderByName: "cache" and "package" for the standard loaders.
  std::string name;

 protected:
  std::string searchPath_;
};

/// A plain folder, read only.
class ReadOnlyFileLoader : public Extends<ReadOnlyFileLoader, IFileLoader> {
 public:
  static const TypeInfo& StaticType();

  ReadOnlyFileLoader() = default;
  explicit ReadOnlyFileLoader(const std::string& searchPath) { SetSearchPath(searchPath); }

  NullableString FindFile(const std::string& relativePath) override;
  /// Opens an existing file for reading, whatever the arguments ask.
  FileStream OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                      FileShare share) override;
  using IFileLoader::OpenFile;
  NullableString FindDirectory(const std::string& relativePath) override;
  std::optional<std::vector<std::string>> ListDirectory(const std::string& relativePath) override;
  /// Fails for files of 2 GiB or more and for files that end before their length.
  std::optional<std::string> ReadAllBytes(const std::string& relativePath) override;
};

/// A plain writable folder: the cache.
class ReadWriteFileLoader : public Extends<ReadWriteFileLoader, ReadOnlyFileLoader> {
 public:
  static const TypeInfo& StaticType();

  ReadWriteFileLoader() = default;
  explicit ReadWriteFileLoader(const std::string& searchPath) { SetSearchPath(searchPath); }

  bool writable() const override { return true; }
  /// A creating mode makes the file and its folder; other modes need an existing file.
  FileStream OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                      FileShare share) override;
  using IFileLoader::OpenFile;
  /// Writes a temporary file and renames it over the old one, so a reader never sees a part.
  bool WriteAllBytes(const std::string& relativePath, std::string_view bytes) override;
  /// True also when the file was not there.
  bool DeleteFile(const std::string& relativePath) override;
  /// False when the source is missing or the destination exists.
  bool MoveFile(const std::string& source, const std::string& destination) override;
  /// False when the source is missing or the destination exists.
  bool CopyFile(const std::string& source, const std::string& destination) override;
  bool CreateDirectory(const std::string& relativePath) override;
  /// Removes an empty folder; a missing or non-empty one is false.
  bool DeleteDirectory(const std::string& relativePath) override;
  /// Merges the source tree into the destination, replacing files.
  bool CopyDirectory(const std::string& source, const std::string& destination) override;
  bool MoveDirectory(const std::string& source, const std::string& destination) override;
};

}  // namespace quillon
