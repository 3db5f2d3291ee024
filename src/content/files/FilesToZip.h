#pragma once
/// Packs files into zip archives and unpacks them. Entry names are UTF-8; every entry of an archive gets
/// the same deflate level (0 stores). Archives we write carry a fixed time stamp, so the same files give
/// the same bytes. No shared state; any thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillon::FilesToZip {

/// Replaces the archive with one entry a listed file, named by its file name alone (folders flattened);
/// missing files are skipped. Errors of reading, writing and packing throw IOError, and so do two files
/// of the same name, which an archive could not tell apart when unpacked.
void ToZip(const std::vector<std::string>& files, const std::string& outputPathName, int compressionLevel);
/// Packs a folder's whole tree under names relative to it, or one file under its name. False, with a
/// warning and the output untouched, when there is nothing to pack; other errors throw IOError.
bool MakeZip(const std::string& inputPath, const std::string& outputFileName, int compressionLevel);
/// Extracts every entry below the output folder; "\" in names counts as "/". An entry that would land
/// outside the folder, a link entry, a damaged archive or a write failure (a full disk) logs an error and
/// gives false, with the remaining entries left out; so does an entry that unpacks to more bytes than the
/// archive says it holds. The entry that failed leaves no file behind. Never throws.
bool UnzipFile(const std::string& zipFilePath, const std::string& outputPath);
/// The most bytes an entry may unpack to, given its name with "\" made "/".
using EntrySizeLimit = std::function<uint64_t(const std::string& name)>;
/// UnzipFile, where an entry that unpacks to more bytes than its limit also fails: it stops there, so a
/// small archive never fills the disk.
bool UnzipFileWithLimits(const std::string& zipFilePath, const std::string& outputPath,
                         const EntrySizeLimit& limit);
/// One entry's bytes, unpacked in memory; none, with an error logged, when the archive or the entry is
/// damaged or the entry unpacks to more than `maxBytes`; none, quietly, when there is no such entry.
/// Never throws.
std::optional<std::string> ReadEntry(const std::string& zipFilePath, const std::string& name,
                                     uint64_t maxBytes);
/// Deletes a file; a failure is logged ("Failed delete file: ").
void DeleteFile(const std::string& path);

}  // namespace quillon::FilesToZip
