#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bundle file: a name, the names of the bundles it depends on, and named assets with their type and
// bytes. All numbers are little-endian; a text is a u32 length and its UTF-8 bytes.
//
//   "QLAB"  u32 version (1)  u32 table size  u32 CRC-32 of the table
//   table:  text bundle name
//           u32 dependency count, then each dependency's bundle name as a text
//           u32 entry count, then for each: text name, text type, u64 offset, u64 size, u32 CRC-32
//   data:   the entries' bytes; an entry's offset counts from the start of the data
//
// Entry names are lower case, with folders separated by '/', and carry their extension
// ("ui/updater.prefab"); the type is the registered full name of the asset's class ("Engine.TextAsset").

namespace quillon::engine {

/// Where one asset's bytes lie in a bundle file.
struct BundleEntryInfo {
  std::string name;
  std::string type;
  uint64_t offset = 0;  ///< from the start of the file
  uint64_t size = 0;
  uint32_t crc = 0;  ///< CRC-32 of the bytes
};

/// The table of a bundle file.
struct BundleIndex {
  std::string name;
  std::vector<std::string> dependencies;
  std::vector<BundleEntryInfo> entries;
};

/// The table of a whole bundle file, or nullopt when the bytes are not one: a wrong magic or version, a
/// table or an entry that runs past the end, two entries of one name, or a checksum that does not match.
/// Any thread.
std::optional<BundleIndex> ReadBundleIndex(std::string_view file);

/// An entry name as bundles store it: ASCII letters made small, '\\' made '/'.
std::string NormalizeBundleEntryName(std::string_view name);

/// Builds a bundle file; for tools and tests. The same entries in the same order give the same bytes.
class BundleWriter {
 public:
  explicit BundleWriter(std::string bundleName) : name_(std::move(bundleName)) {}

  void AddDependency(std::string bundleName) { dependencies_.push_back(std::move(bundleName)); }
  /// Adds an asset; the name is normalised, and a name already added throws ArgumentError.
  void Add(std::string_view name, std::string_view type, std::string_view bytes);

  /// The whole file.
  std::string Bytes() const;
  /// Writes the file atomically; false when that fails.
  bool WriteTo(const std::filesystem::path& path) const;

 private:
  struct Entry {
    std::string name;
    std::string type;
    std::string bytes;
  };

  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<Entry> entries_;
};

}  // namespace quillon::engine
