#pragma once
/// Reads named entries of the service library's keyed archives, with the archive key in force. Until the
/// host binding to the service library is in place, the archives are read through its format code
/// directly. Any thread.

#include <optional>
#include <string>
#include <string_view>

#include "core/native/CorvaneDLL.h"

namespace quillon {

/// The text of every keyed archive of the content (configuration files, the manifest, the exclude list).
inline constexpr std::string_view kContentArchiveText = CorvaneDLL::kArchiveText;

/// The bytes of one entry of the archive at a real path; null for a missing entry, a missing file or a
/// damaged archive.
std::optional<std::string> ReadKeyedArchiveEntry(const std::string& path, std::string_view entry);

}  // namespace quillon
