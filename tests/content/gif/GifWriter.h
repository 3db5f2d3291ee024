#pragma once
// Writes small GIF files for tests: every frame's table, rectangle, control extension and disposal as the
// test asks, with indexes stored as uncompressed LZW (a clear code before the table would widen).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::testing {

struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> indexes;      // rows top to bottom
  std::vector<uint32_t> localTable;  // 0xRRGGBB; empty for none
  bool interlace = false;
  /// A graphic control extension before the image, or none.
  bool control = true;
  int disposal = 0;
  int delay = 10;  // hundredths
  int transparent = -1;
};

struct GifFileSpec {
  std::string version = "89a";
  int width = 0, height = 0;
  std::vector<uint32_t> globalTable;
  int background = 0;
  std::vector<GifFrameSpec> frames;
  bool trailer = true;
};

inline void PutU16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

/// Table sizes are padded to a power of two of at least 2 entries.
inline void PutTable(std::vector<uint8_t>& out, const std::vector<uint32_t>& table, int entries) {
  for (int i = 0; i < entries; ++i) {
    uint32_t color = i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
    out.push_back(static_cast<uint8_t>(color >> 16));
    out.push_back(static_cast<uint8_t>(color >> 8));
    out.push_back(static_cast<uint8_t>(color));
  }
}

inline int TableExponent(size_t entries) {
  int exponent = 0;
  while ((size_t{2} << exponent) < entries) ++exponent;
  return exponent;
}

/// Literal codes of 9 bits (minimum code size 8), with a clear code every 254 literals so that the
/// decoder's table never widens the codes.
inline std::vector<uint8_t> UncompressedLzw(const std::vector<uint8_t>& indexes) {
  std::vector<uint8_t> bytes;
  uint32_t buffer = 0;
  int bits = 0;
  auto put = [&](uint32_t code) {
    buffer |= code << bits;
    bits += 9;
    while (bits >= 8) {
      bytes.push_back(static_cast<uint8_t>(buffer & 0xFF));
      buffer >>= 8;
      bits -= 8;
    }
  };
  put(256);
  for (size_t i = 0; i < indexes.size(); ++i) {
    if (i > 0 && i % 254 == 0) put(256);
    put(indexes[i]);
  }
  put(257);
  if (bits > 0) bytes.push_back(static_cast<uint8_t>(buffer & 0xFF));
  return bytes;
}

inline std::vector<uint8_t> InterlaceRows(const std::vector<uint8_t>& indexes, int width, int height) {
  std::vector<uint8_t> out;
  for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (int row = start; row < height; row += step) {
      out.insert(out.end(), indexes.begin() + row * width, indexes.begin() + (row + 1) * width);
    }
  }
  return out;
}

inline std::vector<uint8_t> WriteGif(const GifFileSpec& spec) {
  std::vector<uint8_t> out;
  for (char c : "GIF" + spec.version) out.push_back(static_cast<uint8_t>(c));
  PutU16(out, spec.width);
  PutU16(out, spec.height);
  int globalExponent = TableExponent(spec.globalTable.size());
  out.push_back(static_cast<uint8_t>((spec.globalTable.empty() ? 0 : 0x80) | 0x70 | globalExponent));
  out.push_back(static_cast<uint8_t>(spec.background));
  out.push_back(0);
  if (!spec.globalTable.empty()) PutTable(out, spec.globalTable, 2 << globalExponent);
  for (const GifFrameSpec& frame : spec.frames) {
    if (frame.control) {
      out.insert(out.end(), {0x21, 0xF9, 0x04});
      out.push_back(static_cast<uint8_t>((frame.disposal << 2) | (frame.transparent >= 0 ? 1 : 0)));
      PutU16(out, frame.delay);
      out.push_back(static_cast<uint8_t>(frame.transparent >= 0 ? frame.transparent : 0));
      out.push_back(0);
    }
    out.push_back(0x2C);
    PutU16(out, frame.left);
    PutU16(out, frame.top);
    PutU16(out, frame.width);
    PutU16(out, frame.height);
    int localExponent = TableExponent(frame.localTable.size());
    out.push_back(static_cast<uint8_t>((frame.localTable.empty() ? 0 : 0x80) | (frame.interlace ? 0x40 : 0) |
                                       (frame.localTable.empty() ? 0 : localExponent)));
    if (!frame.localTable.empty()) PutTable(out, frame.localTable, 2 << localExponent);
    out.push_back(8);
    std::vector<uint8_t> data = UncompressedLzw(
        frame.interlace ? InterlaceRows(frame.indexes, frame.width, frame.height) : frame.indexes);
    for (size_t at = 0; at < data.size(); at += 255) {
      size_t size = std::min<size_t>(255, data.size() - at);
      out.push_back(static_cast<uint8_t>(size));
      out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at),
                 data.begin() + static_cast<ptrdiff_t>(at + size));
    }
    out.push_back(0);
  }
  if (spec.trailer) out.push_back(0x3B);
  return out;
}

/// One frame of `width` × `height` filled with one index.
inline GifFrameSpec SolidFrame(int width, int height, uint8_t index) {
  GifFrameSpec frame;
  frame.width = width;
  frame.height = height;
  frame.indexes.assign(static_cast<size_t>(width * height), index);
  return frame;
}

}  // namespace quillon::testing
