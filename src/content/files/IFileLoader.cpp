#include "content/files/IFileLoader.h"

#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"

namespace quillon {

namespace fs = std::filesystem;

namespace {

constexpr uintmax_t kMaxWholeFileSize = uintmax_t{1} << 31;

std::ios::openmode OpenModeFor(FileMode mode, FileAccess access) {
  std::ios::openmode flags = std::ios::binary;
  if (access != FileAccess::Write) flags |= std::ios::in;
  if (access != FileAccess::Read) flags |= std::ios::out;
  if (mode == FileMode::Create || mode == FileMode::Truncate) flags |= std::ios::trunc;
  if (mode == FileMode::Append) flags |= std::ios::app;
  return flags;
}

FileStream OpenReal(const std::string& path, FileMode mode, FileAccess access) {
  std::error_code error;
  const bool exists = fs::exists(path, error);
  if (mode == FileMode::CreateNew && exists) {
    ContentLog::Error("cannot create, the file exists: " + path);
    return nullptr;
  }
  if (!exists && !IsCreatingMode(mode) && mode != FileMode::Append) {
    ContentLog::Error("cannot open missing file: " + path);
    return nullptr;
  }
  if (!exists && access != FileAccess::Read) {
    std::ofstream(path, std::ios::binary | std::ios::app);  // makes the file that the stream opens next
  }
  auto stream = std::make_unique<std::fstream>(path, OpenModeFor(mode, access));
  if (!*stream) {
    ContentLog::Error("cannot open " + path);
    return nullptr;
  }
  return stream;
}

}  // namespace

const TypeInfo& IFileLoader::StaticType() {
  static const TypeInfo type = ClassBuilder<IFileLoader, Object>("Quillon.IFileLoader").Build();
  return type;
}

void IFileLoader::SetSearchPath(const std::string& path) {
  searchPath_ = FileTool::FormatPathWithSlash(path);
}

Ref<IAsyncHandler> IFileLoader::ExtractFileAsync(const std::string&, ExtractCallback) { return nullptr; }

FileStream IFileLoader::OpenFile(const std::string& relativePath) {
  return OpenFile(relativePath, FileMode::Open, FileAccess::Read, FileShare::ReadWrite);
}

bool IFileLoader::WriteAllBytes(const std::string&, std::string_view) { return false; }
bool IFileLoader::DeleteFile(const std::string&) { return false; }
bool IFileLoader::MoveFile(const std::string&, const std::string&) { return false; }
bool IFileLoader::CopyFile(const std::string&, const std::string&) { return false; }
bool IFileLoader::CreateDirectory(const std::string&) { return false; }
bool IFileLoader::DeleteDirectory(const std::string&) { return false; }
bool IFileLoader::CopyDirectory(const std::string&, const std::string&) { return false; }
bool IFileLoader::MoveDirectory(const std::string&, const std::string&) { return false; }

bool IFileLoader::WriteAllText(const std::string& relativePath, const NullableString& content) {
  if (!writable()) return false;
  return WriteAllBytes(relativePath, content ? std::string_view(*content) : std::string_view());
}

/// The real path of a relative path below the search path; none when it would leave it.
static NullableString Below(const std::string& searchPath, const std::string& relativePath) {
  if (searchPath.empty()) return relativePath;
  std::optional<fs::path> joined = JoinChecked(searchPath, relativePath);
  if (!joined) {
    ContentLog::Warning("path leaves its search path: " + relativePath);
    return std::nullopt;
  }
  return joined->generic_string();
}

const TypeInfo& ReadOnlyFileLoader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ReadOnlyFileLoader, IFileLoader>("Quillon.ReadOnlyFileLoader").Build();
  return type;
}

NullableString ReadOnlyFileLoader::FindFile(const std::string& relativePath) {
  NullableString path = Below(searchPath_, relativePath);
  return path && FileTool::IsFile(*path) ? path : std::nullopt;
}

FileStream ReadOnlyFileLoader::OpenFile(const std::string& relativePath, FileMode, FileAccess, FileShare) {
  const NullableString path = FindFile(relativePath);
  return path ? OpenReal(*path, FileMode::Open, FileAccess::Read) : nullptr;
}

NullableString ReadOnlyFileLoader::FindDirectory(const std::string& relativePath) {
  NullableString path = Below(searchPath_, relativePath);
  return path && FileTool::IsDirectory(*path) ? path : std::nullopt;
}

std::optional<std::vector<std::string>> ReadOnlyFileLoader::ListDirectory(const std::string& relativePath) {
  const NullableString folder = Below(searchPath_, relativePath);
  if (!folder) return std::nullopt;
  std::vector<std::string> entries;
  std::error_code error;
  for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path().generic_string());
  }
  if (error) {
    ContentLog::Failure("", "cannot list " + *folder + ": " + error.message());
    return std::nullopt;
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::optional<std::string> ReadOnlyFileLoader::ReadAllBytes(const std::string& relativePath) {
  FileStream stream = OpenFile(relativePath);
  if (!stream) return std::nullopt;
  stream->seekg(0, std::ios::end);
  const std::streamoff length = stream->tellg();
  stream->seekg(0, std::ios::beg);
  if (length < 0) {
    ContentLog::Error("cannot read " + relativePath);
    return std::nullopt;
  }
  if (static_cast<uintmax_t>(length) >= kMaxWholeFileSize) {
    ContentLog::Error("File size is too large: " + ToText(static_cast<int64_t>(length)));
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  stream->read(bytes.data(), length);
  if (stream->gcount() < length) {
    ContentLog::Error(Format("Read size {0} < file total size {1}", static_cast<int64_t>(stream->gcount()),
                             static_cast<int64_t>(length)));
    return std::nullopt;
  }
  return bytes;
}

const TypeInfo& ReadWriteFileLoader::StaticType() {
  static const TypeInfo type =
      ClassBuilder<ReadWriteFileLoader, ReadOnlyFileLoader>("Quillon.ReadWriteFileLoader").Build();
  return type;
}

FileStream ReadWriteFileLoader::OpenFile(const std::string& relativePath, FileMode mode, FileAccess access,
                                         FileShare) {
  if (!IsCreatingMode(mode)) {
    const NullableString path = FindFile(relativePath);
    return path ? OpenReal(*path, mode, access) : nullptr;
  }
  const NullableString path = Below(searchPath_, relativePath);
  if (!path || !FileTool::EnsureParentPathExist(*path)) return nullptr;
  return OpenReal(*path, mode, access);
}

bool ReadWriteFileLoader::WriteAllBytes(const std::string& relativePath, std::string_view bytes) {
  const NullableString path = Below(searchPath_, relativePath);
  if (!path) return false;
  if (!WriteFileAtomic(*path, bytes)) {
    ContentLog::Warning("cannot write " + *path);
    return false;
  }
  return true;
}

bool ReadWriteFileLoader::DeleteFile(const std::string& relativePath) {
  const NullableString path = Below(searchPath_, relativePath);
  return path && FileTool::DeleteFileSafe(*path);
}

/// Moves or copies a file inside one folder: the source must exist and the destination must not.
static bool TransferFile(const std::string& searchPath, const std::string& source,
                         const std::string& destination, bool move) {
  const NullableString from = Below(searchPath, source);
  const NullableString to = Below(searchPath, destination);
  if (!from || !to || !FileTool::IsFile(*from)) return false;
  std::error_code error;
  if (fs::exists(*to, error)) {
    ContentLog::Warning("destination exists: " + *to);
    return false;
  }
  if (!FileTool::EnsureParentPathExist(*to)) return false;
  if (move) {
    fs::rename(*from, *to, error);
  } else {
    fs::copy_file(*from, *to, fs::copy_options::none, error);
  }
  if (error) {
    ContentLog::Warning((move ? "cannot move " : "cannot copy ") + *from + ": " + error.message());
    return false;
  }
  return true;
}

bool ReadWriteFileLoader::MoveFile(const std::string& source, const std::string& destination) {
  return TransferFile(searchPath_, source, destination, true);
}

bool ReadWriteFileLoader::CopyFile(const std::string& source, const std::string& destination) {
  return TransferFile(searchPath_, source, destination, false);
}

bool ReadWriteFileLoader::CreateDirectory(const std::string& relativePath) {
  const NullableString path = Below(searchPath_, relativePath);
  return path && FileTool::CreateDirectorySafe(*path);
}

bool ReadWriteFileLoader::DeleteDirectory(const std::string& relativePath) {
  const NullableString path = Below(searchPath_, relativePath);
  if (!path) return false;
  std::error_code error;
  if (!fs::is_directory(*path, error) || !fs::remove(*path, error) || error) {
    ContentLog::Warning("cannot delete folder " + *path + (error ? ": " + error.message() : ": missing"));
    return false;
  }
  return true;
}

bool ReadWriteFileLoader::CopyDirectory(const std::string& source, const std::string& destination) {
  const NullableString from = Below(searchPath_, source);
  const NullableString to = Below(searchPath_, destination);
  return from && to && FileTool::MergeDirectory(*from, *to, true);
}

bool ReadWriteFileLoader::MoveDirectory(const std::string& source, const std::string& destination) {
  const NullableString from = Below(searchPath_, source);
  const NullableString to = Below(searchPath_, destination);
  if (!from || !to || !FileTool::IsDirectory(*from)) return false;
  std::error_code error;
  if (fs::exists(*to, error)) {
    ContentLog::Warning("destination exists: " + *to);
    return false;
  }
  if (!FileTool::EnsureParentPathExist(*to)) return false;
  fs::rename(*from, *to, error);
  if (error) {
    ContentLog::Warning("cannot move folder " + *from + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace quillon
