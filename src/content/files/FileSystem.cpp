#include "content/files/FileSystem.h"

#include <algorithm>

#include "base/Error.h"
#include "content/ContentLog.h"
#include "content/files/ApkFileLoader.h"
#include "content/files/FileTool.h"
#include "content/files/KeyedArchiveFile.h"
#include "content/files/PathEncryption.h"
#include "content/package/PackageFiles.h"
#include "core/config/GameConfig.h"
#include "core/loop/GameLoop.h"

namespace quillon {

namespace {

std::vector<Ref<IFileLoader>>& Loaders() {
  static std::vector<Ref<IFileLoader>> loaders;
  return loaders;
}

void CheckIndex(int32_t index, size_t limit) {
  if (index < 0 || static_cast<size_t>(index) >= limit) {
    throw IndexError("loader index " + ToText(index) + " is outside the chain");
  }
}

/// The first non-null answer of the chain.
template <class Read>
auto FirstAnswer(Read read) -> decltype(read(std::declval<IFileLoader&>())) {
  for (const Ref<IFileLoader>& loader : std::vector(Loaders())) {
    if (auto answer = read(*loader)) return answer;
  }
  return {};
}

/// True when a writable loader of the chain succeeds.
template <class Write>
bool FirstSuccess(Write write) {
  for (const Ref<IFileLoader>& loader : std::vector(Loaders())) {
    if (loader->writable() && write(*loader)) return true;
  }
  return false;
}

std::string Mapped(const std::string& path) { return PathEncryption::TryEncryptPath(path); }

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

const std::vector<Ref<IFileLoader>>& FileSystem::GetLoaders() { return Loaders(); }

int32_t FileSystem::GetLoaderCount() { return static_cast<int32_t>(Loaders().size()); }

Ref<IFileLoader> FileSystem::GetLoader(int32_t index) {
  CheckIndex(index, Loaders().size());
  return Loaders()[static_cast<size_t>(index)];
}

void FileSystem::AddFileLoader(Ref<IFileLoader> loader, bool front) {
  if (front) {
    Loaders().insert(Loaders().begin(), std::move(loader));
  } else {
    Loaders().push_back(std::move(loader));
  }
}

void FileSystem::InsertFileLoader(int32_t index, Ref<IFileLoader> loader) {
  CheckIndex(index, Loaders().size() + 1);
  Loaders().insert(Loaders().begin() + index, std::move(loader));
}

void FileSystem::ReplaceFileLoader(int32_t index, Ref<IFileLoader> loader) {
  CheckIndex(index, Loaders().size());
  Loaders()[static_cast<size_t>(index)] = std::move(loader);
}

void FileSystem::RemoveFileLoader(const Ref<IFileLoader>& loader) {
  auto& loaders = Loaders();
  const auto found = std::find(loaders.begin(), loaders.end(), loader);
  if (found != loaders.end()) loaders.erase(found);
}

Ref<IFileLoader> FileSystem::FindLoaderByName(std::string_view name) {
  for (const Ref<IFileLoader>& loader : Loaders()) {
    if (loader->name == name) return loader;
  }
  return nullptr;
}

Ref<IFileLoader> FileSystem::FindLoaderBySearchPath(std::string_view path) {
  const std::string formatted = FileTool::FormatPathWithSlash(path);
  for (const Ref<IFileLoader>& loader : Loaders()) {
    if (loader->GetSearchPath() == formatted) return loader;
  }
  return nullptr;
}

void FileSystem::ClearLoaders() { Loaders().clear(); }

Ref<IFileLoader> FileSystem::AddSearchPath(const std::string& path, bool front) {
  Ref<IFileLoader> loader = MakeRef<ReadWriteFileLoader>(path);
  AddFileLoader(loader, front);
  return loader;
}

Ref<IFileLoader> FileSystem::InsertSearchPath(const std::string& path, int32_t index) {
  Ref<IFileLoader> loader = MakeRef<ReadWriteFileLoader>(path);
  InsertFileLoader(index, loader);
  return loader;
}

void FileSystem::RemoveSearchPath(std::string_view path) {
  const std::string formatted = FileTool::FormatPathWithSlash(path);
  auto& loaders = Loaders();
  for (size_t i = loaders.size(); i-- > 0;) {
    if (loaders[i]->GetSearchPath() == formatted)
      loaders.erase(loaders.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

NullableString FileSystem::FindFile(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.FindFile(path); });
}

NullableString FileSystem::FindFile(const std::string& relativePath, bool encryptPath) {
  const std::string path = encryptPath ? PathEncryption::EncryptPath(relativePath) : relativePath;
  return FirstAnswer([&](IFileLoader& loader) { return loader.FindFile(path); });
}

NullableString FileSystem::ExtractFile(const std::string& relativePath, bool encryptPath) {
  const std::string path = encryptPath ? Mapped(relativePath) : relativePath;
  return FirstAnswer([&](IFileLoader& loader) { return loader.ExtractFile(path); });
}

Ref<IAsyncHandler> FileSystem::ExtractFileAsync(const std::string& relativePath, ExtractCallback callback,
                                                bool encryptPath) {
  const std::string path = encryptPath ? Mapped(relativePath) : relativePath;
  Ref<IAsyncHandler> handler =
      FirstAnswer([&](IFileLoader& loader) { return loader.ExtractFileAsync(path, callback); });
  if (!handler && callback) GameLoop::SRunOnce([callback] { callback(false); });
  return handler;
}

FileStream FileSystem::OpenFile(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.OpenFile(path); });
}

FileStream FileSystem::OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                                FileShare share) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.OpenFile(path, mode, access, share); });
}

std::optional<std::string> FileSystem::ReadAllBytes(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.ReadAllBytes(path); });
}

NullableString FileSystem::ReadAllText(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.ReadAllText(path); });
}

std::optional<std::string> FileSystem::ReadEncryptBytes(const std::string& relativePath,
                                                        const NullableString& name) {
  if (!GameConfig::enableEncryptPath) return ReadAllBytes(relativePath);
  const NullableString realPath = ExtractFile(relativePath);
  if (!realPath) {
    ContentLog::Error("Failed to find file: " + relativePath);
    return std::nullopt;
  }
  return ReadKeyedArchiveEntry(*realPath, name ? *name : FileNameOf(relativePath));
}

NullableString FileSystem::ReadEncryptText(const std::string& relativePath, const NullableString& name) {
  if (!GameConfig::enableEncryptPath) return ReadAllText(relativePath);
  return ReadEncryptBytes(relativePath, name);
}

NullableString FileSystem::FindDirectory(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.FindDirectory(path); });
}

std::optional<std::vector<std::string>> FileSystem::ListDirectory(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstAnswer([&](IFileLoader& loader) { return loader.ListDirectory(path); });
}

NullableString FileSystem::GetWritablePath(const std::string& relativePath) {
  for (const Ref<IFileLoader>& loader : Loaders()) {
    if (loader->writable()) return loader->GetSearchPath() + relativePath;
  }
  return std::nullopt;
}

bool FileSystem::WriteAllBytes(const std::string& relativePath, std::string_view bytes) {
  const std::string path = Mapped(relativePath);
  return FirstSuccess([&](IFileLoader& loader) { return loader.WriteAllBytes(path, bytes); });
}

bool FileSystem::WriteAllText(const std::string& relativePath, const NullableString& content) {
  const std::string path = Mapped(relativePath);
  return FirstSuccess([&](IFileLoader& loader) { return loader.WriteAllText(path, content); });
}

bool FileSystem::DeleteFile(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstSuccess([&](IFileLoader& loader) { return loader.DeleteFile(path); });
}

bool FileSystem::MoveFile(const std::string& source, const std::string& destination) {
  const std::string from = Mapped(source), to = Mapped(destination);
  return FirstSuccess([&](IFileLoader& loader) { return loader.MoveFile(from, to); });
}

bool FileSystem::CopyFile(const std::string& source, const std::string& destination) {
  const std::string from = Mapped(source), to = Mapped(destination);
  return FirstSuccess([&](IFileLoader& loader) { return loader.CopyFile(from, to); });
}

bool FileSystem::CreateDirectory(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  for (const Ref<IFileLoader>& loader : std::vector(Loaders())) {
    if (loader->writable()) return loader->CreateDirectory(path);
  }
  return false;
}

bool FileSystem::DeleteDirectory(const std::string& relativePath) {
  const std::string path = Mapped(relativePath);
  return FirstSuccess([&](IFileLoader& loader) { return loader.DeleteDirectory(path); });
}

bool FileSystem::CopyDirectory(const std::string& source, const std::string& destination) {
  const std::string from = Mapped(source), to = Mapped(destination);
  return FirstSuccess([&](IFileLoader& loader) { return loader.CopyDirectory(from, to); });
}

bool FileSystem::MoveDirectory(const std::string& source, const std::string& destination) {
  const std::string from = Mapped(source), to = Mapped(destination);
  return FirstSuccess([&](IFileLoader& loader) { return loader.MoveDirectory(from, to); });
}

namespace SearchPath {

void Init() {
  FileSystem::ClearLoaders();
  Ref<IFileLoader> cache = MakeRef<ReadWriteFileLoader>(GameConfig::cachedAssetPath);
  cache->name = "cache";
  FileSystem::cacheFileLoader = cache;
  FileSystem::AddFileLoader(cache, false);
  PackageFiles::Init();
  Ref<IFileLoader> package = MakeRef<ApkFileLoader>(std::string(GameConfig::BUNDLE_FOLER));
  package->name = "package";
  FileSystem::packageFileLoader = package;
  FileSystem::AddFileLoader(package, false);
}

}  // namespace SearchPath

}  // namespace quillon
