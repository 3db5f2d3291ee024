#pragma once
/// The log file's record scrambling: a key mask and a mirror exchange over blocks of 16 bytes.
/// It only hides records from a casual look; the log file's format fixes it, so it must stay as it is.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace quillon::corvane {

/// Bytes in one scrambling block; the last block of a range holds the rest.
inline constexpr size_t kScrambleBlock = 16;

/// XORs each byte of a block with the key, whose position restarts at 0 in every block.
inline void MaskBlock(std::span<uint8_t> block, std::span<const uint8_t> key) {
  for (size_t i = 0; i < block.size(); ++i) block[i] ^= key[i % key.size()];
}

/// Exchanges every second pair of a block's mirrored positions: (0, n-1), (2, n-3), ... below n/2.
inline void MirrorBlock(std::span<uint8_t> block) {
  const size_t n = block.size();
  for (size_t i = 0; i < n / 2; i += 2) std::swap(block[i], block[n - 1 - i]);
}

namespace detail {
/// Applies `step` to each block of bytes[start, start + count), cut at the end of `bytes`.
template <typename Step>
void ForEachBlock(std::span<uint8_t> bytes, size_t start, size_t count, Step step) {
  if (start >= bytes.size()) return;
  const size_t end = start + std::min(count, bytes.size() - start);
  for (size_t at = start; at < end; at += kScrambleBlock)
    step(bytes.subspan(at, std::min(kScrambleBlock, end - at)));
}
}  // namespace detail

/// Scrambles a range in place: mask, then mirror, per block. An empty key leaves the bytes as they are.
inline void ScrambleBytes(std::span<uint8_t> bytes, size_t start, size_t count,
                          std::span<const uint8_t> key) {
  if (key.empty()) return;
  detail::ForEachBlock(bytes, start, count, [key](std::span<uint8_t> block) {
    MaskBlock(block, key);
    MirrorBlock(block);
  });
}

/// Undoes `ScrambleBytes` with the same key: mirror, then mask, per block.
inline void UnscrambleBytes(std::span<uint8_t> bytes, size_t start, size_t count,
                            std::span<const uint8_t> key) {
  if (key.empty()) return;
  detail::ForEachBlock(bytes, start, count, [key](std::span<uint8_t> block) {
    MirrorBlock(block);
    MaskBlock(block, key);
  });
}

}  // namespace quillon::corvane
