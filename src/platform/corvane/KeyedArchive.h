#pragma once
/// A keyed archive of named entries, opened and checked whole, read entry by entry.
///
/// The deciphered body starts with the index, one record an entry in storage order:
///   u16 name length, the name (UTF-8, not empty), u32 stored size, u32 original size, u8 method
///   (0 stored as is, 1 zlib)
/// and the entries' stored bytes follow the index in the same order, with nothing between or after them.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillon::corvane {

/// How an entry's bytes are stored.
enum class EntryMethod : uint8_t { Stored = 0, Zlib = 1 };

/// An opened archive. Immutable once opened, so any thread may read entries; shared by every handle and
/// Lua value that refers to it.
class KeyedArchive {
 public:
  /// Opens an archive file held in memory; null when it is damaged, of another archive text, sealed with
  /// another key, or its index does not describe its body exactly.
  static std::shared_ptr<const KeyedArchive> Open(std::span<const uint8_t> file, std::string_view archiveText,
                                                  std::span<const uint8_t> key);
  /// Reads and opens the file at `path`; null also when it cannot be read.
  static std::shared_ptr<const KeyedArchive> OpenFile(const std::string& path, std::string_view archiveText,
                                                      std::span<const uint8_t> key);

  /// The bytes of one entry (an empty entry gives an empty buffer); none when there is no such entry.
  std::optional<std::vector<uint8_t>> Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  /// The names in storage order.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  struct Entry {
    size_t offset = 0;  // into body_
    uint32_t storedSize = 0;
    uint32_t originalSize = 0;
    EntryMethod method = EntryMethod::Stored;
  };

  bool ParseIndex(uint32_t entryCount, uint32_t indexSize);

  std::vector<uint8_t> body_;
  std::vector<std::string> names_;
  std::unordered_map<std::string_view, Entry> entries_;  // views into names_
};

}  // namespace quillon::corvane
