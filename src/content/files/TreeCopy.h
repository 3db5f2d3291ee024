#pragma once
/// The copy step shared by the directory merges. Any thread.

#include <string>

namespace quillon {

/// Copies a file so that the destination holds its old content or the new, never a part: into a
/// temporary sibling first, then renamed over. Throws std::system_error, and with `replace` false when
/// the destination exists.
void CopyFileWhole(const std::string& source, const std::string& destination, bool replace);

/// One file of a merge: makes the destination's folder and copies. A failure is logged as "Failed copy
/// file {0}, exception {1}", as a warning or as an information line, and gives false.
bool CopyIntoTree(const std::string& source, const std::string& destination, bool replace, bool warn);

}  // namespace quillon
