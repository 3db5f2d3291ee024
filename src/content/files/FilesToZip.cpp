#include "content/files/FilesToZip.h"

#include <zip.h>

#include <filesystem>
#include <fstream>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Text.h"
#include "content/ContentLog.h"
#include "content/files/FileTool.h"

namespace quillon::FilesToZip {

namespace fs = std::filesystem;

namespace {

/// 1980-01-01, the earliest time a zip entry can hold: archives of the same files repeat byte for byte.
constexpr time_t kFixedEntryTime = 315532800;
constexpr size_t kCopyChunk = 2048;

/// An archive being written; discarded unless closed.
class ZipWriter {
 public:
  explicit ZipWriter(const std::string& path) {
    int error = 0;
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (zip_ == nullptr) throw IOError("cannot create zip archive " + path);
  }
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;
  ~ZipWriter() {
    if (zip_ != nullptr) zip_discard(zip_);
  }

  void Add(const std::string& entryName, const std::string& sourcePath, int level) {
    zip_source_t* source = zip_source_file(zip_, sourcePath.c_str(), 0, -1);
    if (source == nullptr) throw IOError("cannot read " + sourcePath + ": " + zip_strerror(zip_));
    const zip_int64_t index = zip_file_add(zip_, entryName.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      throw IOError("cannot add " + entryName + ": " + zip_strerror(zip_));
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    const bool stored = level <= 0;
    if (zip_set_file_compression(zip_, entry, stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 stored ? 0 : static_cast<zip_uint32_t>(std::min(level, 9))) != 0 ||
        zip_file_set_mtime(zip_, entry, kFixedEntryTime, 0) != 0) {
      throw IOError("cannot set up entry " + entryName + ": " + zip_strerror(zip_));
    }
    ++entries_;
  }

  void Close(const std::string& path) {
    if (entries_ == 0) {
      // The zip library writes no file for an archive without entries; an empty archive is its end record.
      zip_discard(zip_);
      zip_ = nullptr;
      const std::string endRecord = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
      if (!WriteFileAtomic(path, endRecord)) throw IOError("cannot write zip archive " + path);
      return;
    }
    if (zip_close(zip_) != 0) throw IOError("cannot write zip archive " + path + ": " + zip_strerror(zip_));
    zip_ = nullptr;
  }

 private:
  zip_t* zip_ = nullptr;
  int entries_ = 0;
};

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void RemoveExisting(const std::string& path) {
  if (FileTool::IsFile(path)) DeleteFile(path);
}

/// Whether an entry's attributes mark a symbolic link, which an archive must never create.
bool IsLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000;
}

/// The size the archive states for the entry, or none when it states none.
std::optional<uint64_t> StatedSize(zip_t* archive, zip_uint64_t index) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) return std::nullopt;
  return stat.size;
}

/// Hands the entry's bytes to `sink` piece by piece, at most `limit` of them, nor more than the archive
/// states: the library checks an entry's size only once it has unpacked all of it, which would let a
/// small archive fill the disk first. Throws IOError for a damaged entry or one that holds more.
template <class Sink>
void ReadEntryBytes(zip_t* archive, zip_uint64_t index, uint64_t limit, const std::string& name, Sink sink) {
  if (const std::optional<uint64_t> stated = StatedSize(archive, index)) limit = std::min(limit, *stated);
  zip_file_t* entry = zip_fopen_index(archive, index, 0);
  if (entry == nullptr) throw IOError(std::string("cannot open entry: ") + zip_strerror(archive));
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> closer(entry, &zip_fclose);
  char buffer[kCopyChunk];
  uint64_t total = 0;
  for (;;) {
    const zip_int64_t read = zip_fread(entry, buffer, sizeof buffer);
    if (read < 0) throw IOError("damaged entry " + name);
    if (read == 0) return;
    total += static_cast<uint64_t>(read);
    if (total > limit) throw IOError(Format("entry {0} unpacks to more than {1} bytes", name, limit));
    sink(buffer, static_cast<size_t>(read));
  }
}

/// Writes one entry to its file; an entry that fails deletes what it wrote.
void ExtractEntry(zip_t* archive, zip_uint64_t index, const fs::path& destination, uint64_t limit) {
  const std::string name = destination.generic_string();
  std::ofstream out(destination, std::ios::binary | std::ios::trunc);
  try {
    if (!out) throw IOError("cannot write " + name);
    ReadEntryBytes(archive, index, limit, name, [&](const char* bytes, size_t count) {
      if (!out.write(bytes, static_cast<std::streamsize>(count))) throw IOError("cannot write " + name);
    });
    if (!out.flush()) throw IOError("cannot write " + name);
  } catch (const std::exception&) {
    out.close();
    std::error_code ignored;
    fs::remove(destination, ignored);
    throw;
  }
}

using ArchiveHandle = std::unique_ptr<zip_t, decltype(&zip_discard)>;

ArchiveHandle OpenArchive(const std::string& zipFilePath) {
  int error = 0;
  zip_t* archive = zip_open(zipFilePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) throw IOError("cannot open zip archive " + zipFilePath);
  return ArchiveHandle(archive, &zip_discard);
}

void ExtractAll(const std::string& zipFilePath, const std::string& outputPath, const EntrySizeLimit& limit) {
  const ArchiveHandle handle = OpenArchive(zipFilePath);
  zip_t* archive = handle.get();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (rawName == nullptr) throw IOError("damaged entry name in " + zipFilePath);
    std::string name = rawName;
    for (char& c : name) {
      if (c == '\\') c = '/';
    }
    const std::optional<fs::path> destination = JoinChecked(outputPath, name);
    if (!destination) throw IOError("entry outside the output folder: " + name);
    if (IsLinkEntry(archive, index)) throw IOError("entry is a link: " + name);
    if (name.ends_with('/')) {
      fs::create_directories(*destination);
      continue;
    }
    fs::create_directories(destination->parent_path());
    ExtractEntry(archive, index, *destination, limit ? limit(name) : UINT64_MAX);
  }
}

}  // namespace

void ToZip(const std::vector<std::string>& files, const std::string& outputPathName, int compressionLevel) {
  RemoveExisting(outputPathName);
  ZipWriter writer(outputPathName);
  for (const std::string& path : files) {
    if (FileTool::IsFile(path)) writer.Add(FileNameOf(path), path, compressionLevel);
  }
  writer.Close(outputPathName);
}

bool MakeZip(const std::string& inputPath, const std::string& outputFileName, int compressionLevel) {
  std::vector<std::string> names;
  std::string folder = inputPath;
  if (FileTool::IsDirectory(inputPath)) {
    std::optional<std::vector<std::string>> listed =
        FileTool::ListDir(inputPath, "*", FileTool::SearchOption::AllDirectories);
    if (!listed || listed->empty()) {
      ContentLog::Warning("Direction is empty: " + inputPath);
      return false;
    }
    names = std::move(*listed);
  } else if (!FileTool::IsFile(inputPath)) {
    ContentLog::Warning("Path not exist: " + inputPath);
    return false;
  } else {
    names.push_back(FileNameOf(inputPath));
    folder = fs::path(inputPath).parent_path().generic_string();
  }
  RemoveExisting(outputFileName);
  const std::string base = FileTool::FormatPathWithSlash(folder);
  ZipWriter writer(outputFileName);
  for (const std::string& name : names) {
    if (FileTool::IsFile(base + name)) writer.Add(name, base + name, compressionLevel);
  }
  writer.Close(outputFileName);
  return true;
}

bool UnzipFile(const std::string& zipFilePath, const std::string& outputPath) {
  return UnzipFileWithLimits(zipFilePath, outputPath, nullptr);
}

bool UnzipFileWithLimits(const std::string& zipFilePath, const std::string& outputPath,
                         const EntrySizeLimit& limit) {
  try {
    ExtractAll(zipFilePath, outputPath, limit);
    return true;
  } catch (const std::exception& error) {
    ContentLog::Error(std::string("Failed unzip ") + zipFilePath + ": " + error.what());
    return false;
  }
}

std::optional<std::string> ReadEntry(const std::string& zipFilePath, const std::string& name,
                                     uint64_t maxBytes) {
  try {
    const ArchiveHandle handle = OpenArchive(zipFilePath);
    const zip_int64_t index = zip_name_locate(handle.get(), name.c_str(), 0);
    if (index < 0) return std::nullopt;
    std::string bytes;
    ReadEntryBytes(handle.get(), static_cast<zip_uint64_t>(index), maxBytes, name,
                   [&](const char* piece, size_t count) { bytes.append(piece, count); });
    return bytes;
  } catch (const std::exception& error) {
    ContentLog::Error("Failed read " + name + " from " + zipFilePath + ": " + error.what());
    return std::nullopt;
  }
}

void DeleteFile(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
  if (error) ContentLog::Error("Failed delete file: " + error.message());
}

}  // namespace quillon::FilesToZip
