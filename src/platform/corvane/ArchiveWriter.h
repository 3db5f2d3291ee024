#pragma once
/// Builds keyed archives for `KeyedArchive` to open.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::corvane {

/// Collects named entries and seals them into archive bytes. The same entries in the same order with the
/// same key always give the same bytes.
class ArchiveWriter {
 public:
  /// Adds an entry; false (and nothing added) for an empty name, one longer than 65535 bytes, a name
  /// already added, or an entry of 4 GiB or more.
  bool Add(std::string_view name, std::span<const uint8_t> bytes);
  bool Add(std::string_view name, std::string_view text);

  /// The sealed archive; none when `archiveText` is not three ASCII letters or the archive would pass 2 GiB.
  std::optional<std::vector<uint8_t>> Seal(std::string_view archiveText, std::span<const uint8_t> key) const;

  size_t Count() const { return names_.size(); }

 private:
  struct Stored {
    std::vector<uint8_t> bytes;
    uint32_t originalSize = 0;
    bool compressed = false;
  };
  std::vector<std::string> names_;
  std::vector<Stored> entries_;
};

}  // namespace quillon::corvane
