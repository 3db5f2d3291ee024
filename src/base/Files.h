#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

/// `root` joined with a name that came from outside (a package, a server, a script), or nullopt when the
/// name could reach beyond `root`: an absolute path, a drive or UNC form, a NUL byte, or a ".." that
/// climbs above `root`. Backslashes count as separators; "." and empty parts are dropped.
std::optional<std::filesystem::path> JoinChecked(const std::filesystem::path& root,
                                                 std::string_view relative);

/// Replaces the file's content as a whole: writes a temporary file beside it, flushes it to the disk and
/// renames it over the old one, creating missing parent folders first. On failure returns false, removes
/// the temporary file and leaves any old file as it was, so readers see the old content or the new,
/// never a part. Never throws.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// Deletes the temporary files that WriteFileAtomic left beside `path` when its process ended between
/// writing one and renaming it: those of processes that no longer run, and this process's own, which a
/// caller that alone writes the file knows to be none in flight. Temporaries of a running process stay.
/// Never throws.
void RemoveStaleTemporaries(const std::filesystem::path& path);

/// The whole content of a file, or nullopt when it cannot be opened or read. Never throws.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace quillon
