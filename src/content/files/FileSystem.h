#pragma once
/// The one entry for reading and writing game files by logical path. It holds an ordered chain of
/// loaders, one a search path: on the device the writable cache first ("cache"), the package second
/// ("package"). A read takes the first loader's answer, so content placed in the cache hides the package's
/// copy; a write goes to the first writable loader that succeeds. Every logical path is mapped to its
/// storage name first. The chain is built on the main thread and only read afterwards, from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/files/IFileLoader.h"

namespace quillon {

class FileSystem {
 public:
  /// The standard cache loader, for the scripts; nothing here reads it.
  static inline Ref<IFileLoader> cacheFileLoader;
  /// The standard package loader, for the scripts; nothing here reads it.
  static inline Ref<IFileLoader> packageFileLoader;

  static const std::vector<Ref<IFileLoader>>& GetLoaders();
  static int32_t GetLoaderCount();
  /// Throws IndexError outside 0 .. count-1.
  static Ref<IFileLoader> GetLoader(int32_t index);
  static void AddFileLoader(Ref<IFileLoader> loader, bool front);
  /// Throws IndexError outside 0 .. count.
  static void InsertFileLoader(int32_t index, Ref<IFileLoader> loader);
  /// Throws IndexError outside 0 .. count-1.
  static void ReplaceFileLoader(int32_t index, Ref<IFileLoader> loader);
  static void RemoveFileLoader(const Ref<IFileLoader>& loader);
  /// The first loader of that name (exact), or null.
  static Ref<IFileLoader> FindLoaderByName(std::string_view name);
  /// The first loader of that search path, formatted first, or null.
  static Ref<IFileLoader> FindLoaderBySearchPath(std::string_view path);
  static void ClearLoaders();
  static void ClearSearchPath() { ClearLoaders(); }
  /// A new unnamed writable-folder loader on the path, added as AddFileLoader does.
  static Ref<IFileLoader> AddSearchPath(const std::string& path, bool front);
  static Ref<IFileLoader> InsertSearchPath(const std::string& path, int32_t index);
  /// Removes every loader of that search path.
  static void RemoveSearchPath(std::string_view path);

  static NullableString FindFile(const std::string& relativePath);
  /// With `encryptPath` false the path is taken as a storage name already.
  static NullableString FindFile(const std::string& relativePath, bool encryptPath);
  static NullableString ExtractFile(const std::string& relativePath, bool encryptPath = true);
  /// The first loader's started extraction. With none, a callback is told false in a later main-thread
  /// pass, never during this call, and the result is null.
  static Ref<IAsyncHandler> ExtractFileAsync(const std::string& relativePath, ExtractCallback callback,
                                             bool encryptPath = true);
  static FileStream OpenFile(const std::string& relativePath);
  static FileStream OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                             FileShare share);
  static std::optional<std::string> ReadAllBytes(const std::string& relativePath);
  static NullableString ReadAllText(const std::string& relativePath);
  /// A configuration file: with path hashing on, the entry `name` (the file name of the path when none)
  /// of the keyed archive stored under the path's storage name; else the plain text.
  static NullableString ReadEncryptText(const std::string& relativePath, const NullableString& name);
  static std::optional<std::string> ReadEncryptBytes(const std::string& relativePath,
                                                     const NullableString& name);
  static NullableString FindDirectory(const std::string& relativePath);
  static std::optional<std::vector<std::string>> ListDirectory(const std::string& relativePath);
  /// The first writable loader's search path followed by the path, unmapped; null when none is writable.
  static NullableString GetWritablePath(const std::string& relativePath);
  static bool WriteAllBytes(const std::string& relativePath, std::string_view bytes);
  static bool WriteAllText(const std::string& relativePath, const NullableString& content);
  static bool DeleteFile(const std::string& relativePath);
  static bool MoveFile(const std::string& source, const std::string& destination);
  static bool CopyFile(const std::string& source, const std::string& destination);
  /// Asks the first writable loader only.
  static bool CreateDirectory(const std::string& relativePath);
  static bool DeleteDirectory(const std::string& relativePath);
  static bool CopyDirectory(const std::string& source, const std::string& destination);
  static bool MoveDirectory(const std::string& source, const std::string& destination);
};

namespace SearchPath {
/// Builds the standard chain: the cache loader on GameConfig::cachedAssetPath, the package index, then
/// the package loader on "AssetBundles". A second call rebuilds the chain.
void Init();
}  // namespace SearchPath

}  // namespace quillon
