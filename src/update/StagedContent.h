#pragma once
/// The staging folder of an update and how its content reaches the cache so that a kill or a full disk at
/// any moment leaves the cache wholly old or wholly new.
///
/// The staging folder is filled first; the cache is untouched meanwhile. It is then sealed: its own
/// "version.json" names the new version, and the marker "waiting-patch.txt" says that it is complete.
/// From the marker on, every start finishes the move before anything reads the cache: each file replaces
/// its cached copy by a rename, "version.json" comes last, and the marker goes before the folder. A move
/// that cannot finish deletes the cached "version.json", so the next start takes the cache as foreign and
/// rebuilds it from the package. A seal that fails (a full disk) leaves no marker and the cache untouched.

#include <atomic>
#include <cstdint>
#include <string>

#include "core/config/VersionInfo.h"

namespace quillon::StagedContent {

inline constexpr const char* kMarker = "waiting-patch.txt";
inline constexpr const char* kVersionFile = "version.json";

/// Counters the main thread reads for progress, and a stop request.
struct Progress {
  std::atomic<int32_t> total{0};
  std::atomic<int32_t> done{0};
  std::atomic<int32_t> failed{0};
  std::atomic<bool> stop{false};
};

/// Replaces `target` with `source`: renamed when both lie on one file system, else copied to a temporary
/// name beside the target and renamed. Missing parent folders are made. Any thread.
bool MoveReplacing(const std::string& source, const std::string& target);
/// Writes the new version and then the marker into the staging folder.
bool Seal(const std::string& staging, const VersionInfo& version);
bool IsSealed(const std::string& staging);
/// Moves every staged file over the cache, "version.json" last; true when all arrived. Stops early,
/// false, when asked to. Any thread.
bool MoveIntoCache(const std::string& staging, const std::string& cache, Progress& progress);
/// Bytes of every file under the folder; 0 when it cannot be read. Any thread.
uint64_t SizeOf(const std::string& folder);
/// Deletes the marker, then the folder.
bool Discard(const std::string& staging);
/// Finishes a sealed staging folder at start-up; false when the cache had to be given up.
bool FinishWaitingPatch(const std::string& staging, const std::string& cache);

}  // namespace quillon::StagedContent
