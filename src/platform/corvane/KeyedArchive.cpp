#include "platform/corvane/KeyedArchive.h"

#include <fstream>
#include <iterator>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/Zlib.h"

namespace quillon::corvane {
namespace {

// u16 name length, at least one name byte, u32, u32, u8.
constexpr size_t kSmallestIndexRecord = 2 + 1 + 4 + 4 + 1;

/// A bounds-checked cursor over the index.
class IndexCursor {
 public:
  explicit IndexCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Take(size_t count, std::span<const uint8_t>& out) {
    if (bytes_.size() - at_ < count) return false;
    out = bytes_.subspan(at_, count);
    at_ += count;
    return true;
  }
  template <typename T>
  bool Read(T& value) {
    std::span<const uint8_t> raw;
    if (!Take(sizeof(T), raw)) return false;
    value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | T(raw[i]) << (8 * i));
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

std::shared_ptr<const KeyedArchive> KeyedArchive::Open(std::span<const uint8_t> file,
                                                       std::string_view archiveText,
                                                       std::span<const uint8_t> key) {
  std::optional<ArchiveEnvelope> envelope = OpenArchive(file, archiveText, key);
  if (!envelope) return nullptr;
  auto archive = std::shared_ptr<KeyedArchive>(new KeyedArchive());
  archive->body_ = std::move(envelope->body);
  if (!archive->ParseIndex(envelope->entryCount, envelope->indexSize)) return nullptr;
  return archive;
}

std::shared_ptr<const KeyedArchive> KeyedArchive::OpenFile(const std::string& path,
                                                           std::string_view archiveText,
                                                           std::span<const uint8_t> key) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return nullptr;
  return Open(file, archiveText, key);
}

bool KeyedArchive::ParseIndex(uint32_t entryCount, uint32_t indexSize) {
  if (indexSize > body_.size() || entryCount > indexSize / kSmallestIndexRecord) return false;
  IndexCursor cursor{std::span(body_).first(indexSize)};
  std::vector<Entry> records;
  names_.reserve(entryCount);
  records.reserve(entryCount);
  size_t offset = indexSize;
  for (uint32_t i = 0; i < entryCount; ++i) {
    uint16_t nameLength = 0;
    std::span<const uint8_t> name;
    Entry entry;
    uint8_t method = 0;
    if (!cursor.Read(nameLength) || nameLength == 0 || !cursor.Take(nameLength, name) ||
        !cursor.Read(entry.storedSize) || !cursor.Read(entry.originalSize) || !cursor.Read(method) ||
        method > static_cast<uint8_t>(EntryMethod::Zlib) || body_.size() - offset < entry.storedSize) {
      return false;
    }
    entry.method = static_cast<EntryMethod>(method);
    if (entry.method == EntryMethod::Stored && entry.storedSize != entry.originalSize) return false;
    entry.offset = offset;
    offset += entry.storedSize;
    names_.emplace_back(name.begin(), name.end());
    records.push_back(entry);
  }
  if (!cursor.AtEnd() || offset != body_.size()) return false;
  // Built only now: names_ no longer moves, so the keys may view into it. A repeated name is damage.
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!entries_.emplace(names_[i], records[i]).second) return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> KeyedArchive::Find(std::string_view name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  const std::span<const uint8_t> stored = std::span(body_).subspan(entry.offset, entry.storedSize);
  if (entry.method == EntryMethod::Stored) return std::vector<uint8_t>(stored.begin(), stored.end());
  std::optional<std::vector<uint8_t>> restored = Uncompress(stored, entry.originalSize);
  if (!restored || restored->size() != entry.originalSize) return std::nullopt;
  return restored;
}

bool KeyedArchive::Contains(std::string_view name) const { return entries_.contains(name); }

}  // namespace quillon::corvane
