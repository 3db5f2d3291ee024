#pragma once
/// The index of the application package's content files, built once per process from the package's
/// "files.txt", so that the package loader can tell what the package holds without asking the platform.
/// Built on the main thread at start-up; read from any thread afterwards.

#include <optional>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "content/package/CachedFileInfo.h"

namespace quillon::PackageFiles {

/// One entry of a package folder.
struct DirectoryEntry {
  std::string name;  ///< one path segment
  bool folder = false;
};

/// Builds the index once: "AssetBundles/" + each path of the package list. Later calls do nothing.
void Init();
/// Whether the package key (exact, case-sensitive) is a file of the package.
bool IsFileExist(const std::string& filePath);
/// The entry of the key, or an empty one.
CachedFileInfo GetFileInfo(const std::string& filePath);
/// Folders are not indexed: false for every path.
bool IsDirectoryExist(const std::string& filePath);
/// Null for every path, as folders are not indexed.
const std::vector<DirectoryEntry>* GetDirectoryEntry(const std::string& path);
std::optional<std::vector<std::string>> ListDirectory(const std::string& path);

/// Forgets the index so that the next Init builds it again; for tests.
void ResetForTests();

}  // namespace quillon::PackageFiles
