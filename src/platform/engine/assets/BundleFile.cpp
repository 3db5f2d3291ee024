/*
 * Writes bundle files and reads their tables back, refusing a file that breaks the layout.
 * BundleWriter collects entries and lays out header, table and data in one pass. ReadBundleIndex
 * checks the header, then the table's checksum, then the table's structure through ReadTable, and
 * last the checksum of each entry's bytes. Each step relies on the bounds the one before has
 * proved, so their order matters.
 */
#include "platform/engine/assets/BundleFile.h"

#include <zlib.h>

#include <algorithm>
#include <unordered_set>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Text.h"

namespace quillon::engine {
namespace {

constexpr std::string_view kMagic = "QLAB";
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 16;

uint32_t Checksum(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes lengths as uInt; feed large spans in pieces.
  while (!bytes.empty()) {
    // A piece is at most 2^30 bytes, which fits a 32-bit uInt; the running crc carries over, so
    // the result equals that of one call.
    const size_t piece = std::min<size_t>(bytes.size(), 1u << 30);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(piece));
    bytes.remove_prefix(piece);
  }
  return static_cast<uint32_t>(crc);
}

template <class Int>
void PutInt(std::string& out, Int value) {
  // Shifting gives the lowest byte first on any machine: a uint32_t of 0x01020304 is written as 04
  // 03 02 01.
  for (size_t i = 0; i < sizeof(Int); ++i)
    out += static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  PutInt<uint32_t>(out, static_cast<uint32_t>(text.size()));
  out += text;
}

/// Reads the table with every length checked against what is left.
class TableReader {
 public:
  explicit TableReader(std::string_view bytes) : bytes_(bytes) {}

  template <class Int>
  std::optional<Int> GetInt() {
    if (bytes_.size() < sizeof(Int)) return std::nullopt;
    uint64_t value = 0;
    // The cast to unsigned char stops a byte such as 0xFF from being sign-extended over the higher
    // bytes.
    for (size_t i = 0; i < sizeof(Int); ++i)
      value |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[i])) << (8 * i);
    bytes_.remove_prefix(sizeof(Int));
    return static_cast<Int>(value);
  }

  std::optional<std::string> GetText() {
    const auto size = GetInt<uint32_t>();
    // The length is compared with what is left before anything is copied, so a huge length
    // allocates nothing.
    if (!size || *size > bytes_.size()) return std::nullopt;
    std::string text(bytes_.substr(0, *size));
    bytes_.remove_prefix(*size);
    return text;
  }

  /// A count of records that each take at least `minimumSize` bytes; refuses counts the table cannot hold.
  std::optional<uint32_t> GetCount(size_t minimumSize) {
    const auto count = GetInt<uint32_t>();
    // Bounds the loop that follows: with 100 bytes left and records of at least 28, a count of 3
    // passes and 4 is refused.
    if (!count || *count > bytes_.size() / minimumSize) return std::nullopt;
    return count;
  }

  bool Done() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

std::optional<BundleIndex> ReadTable(std::string_view table, uint64_t dataStart, uint64_t fileSize) {
  TableReader reader(table);
  BundleIndex index;
  auto name = reader.GetText();
  if (!name) return std::nullopt;
  index.name = std::move(*name);
  // An empty name still takes its 4-byte length.
  const auto dependencyCount = reader.GetCount(4);
  if (!dependencyCount) return std::nullopt;
  for (uint32_t i = 0; i < *dependencyCount; ++i) {
    auto dependency = reader.GetText();
    if (!dependency) return std::nullopt;
    index.dependencies.push_back(std::move(*dependency));
  }
  // The smallest entry has two empty texts, so two lengths, then offset, size and checksum: 28
  // bytes.
  const auto entryCount = reader.GetCount(4 + 4 + 8 + 8 + 4);
  if (!entryCount) return std::nullopt;
  std::unordered_set<std::string> names;
  uint64_t expectedOffset = 0;  // the writer lays the entries end to end, in table order
  for (uint32_t i = 0; i < *entryCount; ++i) {
    auto entryName = reader.GetText();
    auto type = reader.GetText();
    const auto offset = reader.GetInt<uint64_t>();
    const auto size = reader.GetInt<uint64_t>();
    const auto crc = reader.GetInt<uint32_t>();
    if (!entryName || !type || !offset || !size || !crc) return std::nullopt;
    const uint64_t dataSize = fileSize - dataStart;
    // Testing the offset first keeps the subtraction from wrapping, since expectedOffset never
    // exceeds dataSize. With 100 data bytes and a first entry of 60, the second must start at 60
    // and hold at most 40.
    if (*offset != expectedOffset || *size > dataSize - *offset) return std::nullopt;
    expectedOffset += *size;
    // The set gets a copy, because the name itself is moved into the index below.
    if (!names.insert(*entryName).second) return std::nullopt;
    // Offsets in the file count from the start of the data; in the index they count from the start
    // of the file.
    index.entries.push_back(
        BundleEntryInfo{std::move(*entryName), std::move(*type), dataStart + *offset, *size, *crc});
  }
  // Neither the table nor the data may have bytes left over.
  if (!reader.Done() || dataStart + expectedOffset != fileSize) return std::nullopt;
  return index;
}

}  // namespace

std::optional<BundleIndex> ReadBundleIndex(std::string_view file) {
  if (file.size() < kHeaderSize || file.substr(0, 4) != kMagic) return std::nullopt;
  TableReader header(file.substr(4, kHeaderSize - 4));
  const auto version = header.GetInt<uint32_t>();
  const auto tableSize = header.GetInt<uint32_t>();
  const auto tableCrc = header.GetInt<uint32_t>();
  // The three values can be used unchecked: the size test above leaves exactly 12 header bytes for
  // them. The table size is tested before substr, which would otherwise silently shorten the
  // table.
  if (*version != kVersion || *tableSize > file.size() - kHeaderSize) return std::nullopt;
  const std::string_view table = file.substr(kHeaderSize, *tableSize);
  if (Checksum(table) != *tableCrc) return std::nullopt;
  auto index = ReadTable(table, kHeaderSize + *tableSize, file.size());
  if (!index) return std::nullopt;
  // The table is sound; now each entry's bytes must match the checksum the table gives them.
  for (const BundleEntryInfo& entry : index->entries) {
    if (Checksum(file.substr(entry.offset, entry.size)) != entry.crc) return std::nullopt;
  }
  return index;
}

std::string NormalizeBundleEntryName(std::string_view name) {
  std::string normal = ToLowerAscii(name);
  std::replace(normal.begin(), normal.end(), '\\', '/');
  return normal;
}

void BundleWriter::Add(std::string_view name, std::string_view type, std::string_view bytes) {
  std::string normal = NormalizeBundleEntryName(name);
  // Names are compared after normalising, so UI\Icon.png and ui/icon.png count as the same entry.
  for (const Entry& entry : entries_) {
    if (entry.name == normal) throw ArgumentError("the bundle already holds " + normal);
  }
  entries_.push_back(Entry{std::move(normal), std::string(type), std::string(bytes)});
}

std::string BundleWriter::Bytes() const {
  // The table is built first because the header holds its size and checksum.
  std::string table;
  PutText(table, name_);
  PutInt<uint32_t>(table, static_cast<uint32_t>(dependencies_.size()));
  for (const std::string& dependency : dependencies_) PutText(table, dependency);
  PutInt<uint32_t>(table, static_cast<uint32_t>(entries_.size()));
  uint64_t offset = 0;
  for (const Entry& entry : entries_) {
    PutText(table, entry.name);
    PutText(table, entry.type);
    PutInt<uint64_t>(table, offset);
    PutInt<uint64_t>(table, entry.bytes.size());
    PutInt<uint32_t>(table, Checksum(entry.bytes));
    // The running sum gives the end-to-end offsets ReadTable insists on: entries of 10 and 5 bytes
    // start at 0 and 10.
    offset += entry.bytes.size();
  }
  std::string file(kMagic);
  PutInt<uint32_t>(file, kVersion);
  PutInt<uint32_t>(file, static_cast<uint32_t>(table.size()));
  PutInt<uint32_t>(file, Checksum(table));
  file += table;
  // The data must follow in the same order as the table's offsets.
  for (const Entry& entry : entries_) file += entry.bytes;
  return file;
}

bool BundleWriter::WriteTo(const std::filesystem::path& path) const { return WriteFileAtomic(path, Bytes()); }

}  // namespace quillon::engine
