#pragma once
/// The sealed envelope of a keyed archive: a header, a body enciphered with the key, and a seal over both
/// that proves the file whole and the key right before any of its bytes are believed.
///
/// Layout, integers little-endian:
///   0   3  the archive text: three ASCII letters naming the kind of archive
///   3   1  envelope version, 1
///   4   4  entry count
///   8   4  index size in bytes, at the start of the body
///   12  4  reserved, 0
///   16  16 nonce: derived from the key and the body, so the same input seals to the same bytes
///   32  .. body, enciphered (AES-128 in counter mode)
///   end 32 seal: HMAC-SHA256 over everything before it
/// Cipher and seal keys are derived from the archive key, which may be of any length, empty included.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quillon::corvane {

/// Bytes the archive key callback is asked for.
inline constexpr int32_t kArchiveKeySize = 16;

/// What the envelope carries besides the body.
struct ArchiveEnvelope {
  uint32_t entryCount = 0;
  uint32_t indexSize = 0;
  std::vector<uint8_t> body;  ///< deciphered: the index, then the entries' stored bytes
};

/// True for exactly three ASCII letters.
bool IsArchiveText(std::string_view text);

/// Seals a body; none when the text is no archive text or the body does not fit the header's counts.
std::optional<std::vector<uint8_t>> SealArchive(std::string_view archiveText, const ArchiveEnvelope& envelope,
                                                std::span<const uint8_t> key);

/// Opens a sealed file; none when it is cut, damaged, of another archive text, or sealed with another key.
std::optional<ArchiveEnvelope> OpenArchive(std::span<const uint8_t> file, std::string_view archiveText,
                                           std::span<const uint8_t> key);

}  // namespace quillon::corvane
