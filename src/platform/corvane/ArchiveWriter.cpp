#include "platform/corvane/ArchiveWriter.h"

#include <algorithm>
#include <limits>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/Zlib.h"

namespace quillon::corvane {
namespace {

template <typename T>
void PutLittleEndian(std::vector<uint8_t>& out, T value) {
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool ArchiveWriter::Add(std::string_view name, std::span<const uint8_t> bytes) {
  if (name.empty() || name.size() > std::numeric_limits<uint16_t>::max() ||
      bytes.size() > std::numeric_limits<uint32_t>::max() ||
      std::find(names_.begin(), names_.end(), name) != names_.end()) {
    return false;
  }
  Stored stored{.originalSize = static_cast<uint32_t>(bytes.size())};
  std::optional<std::vector<uint8_t>> packed = Compress(bytes, 9);
  // Kept compressed only where that saves bytes; tiny and already-packed entries are stored as they are.
  if (packed && packed->size() < bytes.size()) {
    stored.bytes = std::move(*packed);
    stored.compressed = true;
  } else {
    stored.bytes.assign(bytes.begin(), bytes.end());
  }
  names_.emplace_back(name);
  entries_.push_back(std::move(stored));
  return true;
}

bool ArchiveWriter::Add(std::string_view name, std::string_view text) {
  return Add(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<std::vector<uint8_t>> ArchiveWriter::Seal(std::string_view archiveText,
                                                        std::span<const uint8_t> key) const {
  ArchiveEnvelope envelope;
  envelope.entryCount = static_cast<uint32_t>(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    PutLittleEndian(envelope.body, static_cast<uint16_t>(names_[i].size()));
    envelope.body.insert(envelope.body.end(), names_[i].begin(), names_[i].end());
    PutLittleEndian(envelope.body, static_cast<uint32_t>(entries_[i].bytes.size()));
    PutLittleEndian(envelope.body, entries_[i].originalSize);
    const EntryMethod method = entries_[i].compressed ? EntryMethod::Zlib : EntryMethod::Stored;
    envelope.body.push_back(static_cast<uint8_t>(method));
  }
  envelope.indexSize = static_cast<uint32_t>(envelope.body.size());
  size_t total = envelope.body.size();
  for (const Stored& entry : entries_) total += entry.bytes.size();
  if (total > std::numeric_limits<int32_t>::max()) return std::nullopt;
  envelope.body.reserve(total);
  for (const Stored& entry : entries_)
    envelope.body.insert(envelope.body.end(), entry.bytes.begin(), entry.bytes.end());
  return SealArchive(archiveText, envelope, key);
}

}  // namespace quillon::corvane
