/*
 * Moves finished update content into the cache by renames, in an order that lets an interrupted
 * move be resumed. Seal writes the version and then the marker; FinishWaitingPatch looks for that
 * marker, runs MoveIntoCache and discards the folder. Every single file goes through
 * MoveReplacing, which falls back to a copy when the two folders are on different file systems.
 */
#include "update/StagedContent.h"

#include <filesystem>
#include <fstream>

#include "base/Files.h"
#include "base/Text.h"
#include "content/files/FileTool.h"
#include "content/package/HotUpdateFileParse.h"
#include "platform/engine/log/Debug.h"

namespace quillon::StagedContent {

namespace fs = std::filesystem;

namespace {

// A rename cannot cross file systems, so the bytes are first copied next to the target, "a.bin" as
// "a.bin.part". A copy that breaks off has touched only the .part file, and the old target is
// still whole.
bool CopyThenRename(const fs::path& source, const fs::path& target) {
  fs::path temporary = target;
  temporary += ".part";
  std::error_code error;
  fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, error);
  if (!error) fs::rename(temporary, target, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

bool MoveReplacing(const std::string& source, const std::string& target) {
  std::error_code error;
  // The error of this call is not examined: the rename resets it, and fails itself if the folder
  // is missing.
  fs::create_directories(fs::path(target).parent_path(), error);
  fs::rename(source, target, error);
  if (!error) return true;
  // Only a move between file systems is worth a copy. Any other error is returned as a failure.
  if (error != std::errc::cross_device_link) {
    engine::Debug::LogWarning(Format("Failed copy file {0}, exception {1}", target, error.message()));
    return false;
  }
  if (!CopyThenRename(source, target)) return false;
  // The target is already in place, so a source that cannot be removed does not turn the result
  // into a failure.
  fs::remove(source, error);
  return true;
}

// The && keeps the order: if the version cannot be written, the marker is not attempted and the
// folder does not count as sealed.
bool Seal(const std::string& staging, const VersionInfo& version) {
  return WriteFileAtomic(fs::path(staging) / kVersionFile, version.ToJson()) &&
         WriteFileAtomic(fs::path(staging) / kMarker, "waiting for apply patch");
}

bool IsSealed(const std::string& staging) { return FileTool::IsFile(staging + "/" + kMarker); }

// Can be called again after a stop or a failure. Files that were renamed have left the staging
// folder, so the new listing holds just the remainder, and the marker is still there because it is
// never moved.
bool MoveIntoCache(const std::string& staging, const std::string& cache, Progress& progress) {
  const std::optional<std::vector<std::string>> files = HotUpdateFileParse::ListDir(staging);
  if (!files) {
    engine::Debug::LogWarning("Failed to list the staged files: " + staging);
    return false;
  }
  std::vector<std::string> order;
  for (const std::string& file : *files)
    if (file != kMarker && file != kVersionFile) order.push_back(file);
  // The version goes last: until it moves, the cache names its old version, and the marker sends every
  // start back here.
  if (FileTool::IsFile(staging + "/" + kVersionFile)) order.emplace_back(kVersionFile);
  // Counts what will be moved, without the marker: a folder with a.bin, version.json and the
  // marker gives a total of 2.
  progress.total = static_cast<int32_t>(order.size());
  progress.done = 0;
  progress.failed = 0;
  for (const std::string& file : order) {
    if (progress.stop) return false;
    if (!MoveReplacing(staging + "/" + file, cache + "/" + file)) {
      ++progress.failed;
      // Nothing after a failed file may move: the version must not arrive over missing content.
      engine::Debug::LogWarning(Format("MergeDirectory Failed, total {0}, failed {1}", order.size(), 1));
      return false;
    }
    ++progress.done;
  }
  return true;
}

// An error while walking ends the loop and returns the sum up to that point; a folder that cannot
// be opened gives 0.
uint64_t SizeOf(const std::string& folder) {
  uint64_t bytes = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored)) bytes += it->file_size(ignored);
  }
  return bytes;
}

bool Discard(const std::string& staging) {
  if (!FileTool::IsDirectory(staging)) return true;
  std::error_code error;
  // The marker goes first because deleting a folder can break off halfway. With the marker still
  // there, the next start would take the remains for complete content and move them.
  fs::remove(fs::path(staging) / kMarker, error);
  return FileTool::DeleteDirectorySafe(staging);
}

// Without a marker there is nothing to finish, which counts as success. After a failed move the
// folder is discarded too, so the same move is not tried at every start.
bool FinishWaitingPatch(const std::string& staging, const std::string& cache) {
  if (!IsSealed(staging)) return true;
  engine::Debug::Log(
      "<color=green>NOTICE: GameEntry: waiting-patch.txt exist, try merge patch files</color>");
  // Nothing else sees this object, so its stop flag stays false and a false result below means a
  // real failure.
  Progress progress;
  const bool moved = MoveIntoCache(staging, cache, progress);
  if (!moved) {
    engine::Debug::LogError("Failed merge patch files");
    // The cache holds part of the new content under the old version; without a version file the next
    // start rebuilds it from the package and updates again.
    FileTool::DeleteFileSafe(cache + "/" + kVersionFile);
  }
  engine::Debug::Log("Delete patch folder");
  if (!Discard(staging)) engine::Debug::LogError("Failed delete patch folder");
  return moved;
}

}  // namespace quillon::StagedContent
