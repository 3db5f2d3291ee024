#include "content/files/KeyedArchiveFile.h"

#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/ServiceKeys.h"

namespace quillon {

std::optional<std::string> ReadKeyedArchiveEntry(const std::string& path, std::string_view entry) {
  const std::vector<uint8_t> key = corvane::ServiceKeys::ArchiveKey();
  const auto archive = corvane::KeyedArchive::OpenFile(path, kContentArchiveText, key);
  if (!archive) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = archive->Find(entry);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

}  // namespace quillon
