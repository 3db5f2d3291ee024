#pragma once
/// Reads, writes and compares content file lists, "files.txt": three lines a file (path, lower-case MD5,
/// size in bytes), each ending with "\n", written in ascending order of path. Any thread; the package's
/// list is first read on the main thread at start-up.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/package/CachedFileInfo.h"

namespace quillon::HotUpdateFileParse {

/// The list in a text. A group cut short by the end of the text is logged and skipped; a size that is not
/// a number reads as 0; a later entry for a path replaces the earlier one.
CachedFileList ParseText(std::string_view content);
/// The list in a file; null when the file cannot be read.
std::optional<CachedFileList> ParseFile(const std::string& path);
/// Replaces the file with the list, whole: readers see the old list or the new one. Throws IOError when
/// it cannot be written.
void SaveFile(const std::string& path, const CachedFileList& files);
/// The package's list, read once per process; empty when it cannot be read.
const CachedFileList& GetPackageFiles();
/// The entries of `cachedFiles` that `packageFiles` lacks or holds with another hash, in the first's order.
std::vector<CachedFileInfo> GetDifferFiles(const CachedFileList& cachedFiles,
                                           const CachedFileList& packageFiles);
/// Every file below the folder as a path relative to it; null when the folder does not exist.
std::optional<std::vector<std::string>> ListDir(const std::string& path);

/// Forgets the package list so that it is read again; for tests.
void ResetPackageFilesForTests();

}  // namespace quillon::HotUpdateFileParse
