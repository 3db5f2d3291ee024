#pragma once
/// A GIF file as one parse reads it: the header, the colour tables, the frames' image blocks and the
/// extensions, in file order.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillon {

/// One colour table entry.
struct GifColor {
  uint8_t r = 0, g = 0, b = 0;
};

/// One frame's picture: its rectangle on the canvas, its colour table and its LZW data.
struct GifImageBlock {
  uint8_t m_imageSeparator = 0x2C;
  uint16_t m_imageLeftPosition = 0;
  uint16_t m_imageTopPosition = 0;
  uint16_t m_imageWidth = 0;
  uint16_t m_imageHeight = 0;
  bool m_localColorTableFlag = false;
  bool m_interlaceFlag = false;
  bool m_sortFlag = false;
  int32_t m_sizeOfLocalColorTable = 0;
  std::vector<GifColor> m_localColorTable;
  uint8_t m_lzwMinimumCodeSize = 0;
  /// The data sub-blocks joined, as the LZW decoder reads them.
  std::vector<uint8_t> m_imageData;
  /// How many data sub-blocks there were.
  int32_t m_imageDataBlockCount = 0;
  /// The graphic control extension that governs this image, as an index into the file's list: the one
  /// written after the previous image and before this one (the last, should a writer put several); -1
  /// when there is none.
  int32_t m_graphicCtrlExIndex = -1;
};

/// Timing, disposal and transparency of the image that follows it.
struct GifGraphicControlExtension {
  uint8_t m_extensionIntroducer = 0x21;
  uint8_t m_graphicControlLabel = 0xF9;
  uint8_t m_blockSize = 0;
  /// 0 unspecified, 1 keep, 2 restore to background, 3 restore to previous; other values read as 0.
  uint16_t m_disposalMethod = 0;
  bool m_transparentColorFlag = false;
  /// Hundredths of a second.
  uint16_t m_delayTime = 0;
  uint8_t m_transparentColorIndex = 0;
  uint8_t m_blockTerminator = 0;
};

/// The application extensions: the first one's identifier, and every one's data sub-blocks.
struct GifApplicationExtension {
  uint8_t m_extensionIntroducer = 0x21;
  uint8_t m_extensionLabel = 0xFF;
  uint8_t m_blockSize = 0;
  uint8_t m_appId[8] = {};
  uint8_t m_appAuthCode[3] = {};
  std::vector<std::vector<uint8_t>> m_appDataList;

  /// Bytes 1 and 2 of the first sub-block, little-endian, when it has more than 2 bytes and starts with 1;
  /// otherwise 0. The identifier plays no part.
  int32_t loopCount() const;
};

/// Built by one parse and then only read.
struct GifData {
  uint8_t m_sig0 = 0, m_sig1 = 0, m_sig2 = 0;
  uint8_t m_ver0 = 0, m_ver1 = 0, m_ver2 = 0;
  uint16_t m_logicalScreenWidth = 0;
  uint16_t m_logicalScreenHeight = 0;
  bool m_globalColorTableFlag = false;
  int32_t m_colorResolution = 0;
  bool m_sortFlag = false;
  int32_t m_sizeOfGlobalColorTable = 0;
  uint8_t m_bgColorIndex = 0;
  uint8_t m_pixelAspectRatio = 0;
  std::vector<GifColor> m_globalColorTable;
  std::vector<GifImageBlock> m_imageBlockList;
  std::vector<GifGraphicControlExtension> m_graphicCtrlExList;
  std::vector<std::vector<uint8_t>> m_commentExList;
  std::vector<std::vector<uint8_t>> m_plainTextExList;
  GifApplicationExtension m_appEx;
  uint8_t m_trailer = 0;

  std::string signature() const { return {char(m_sig0), char(m_sig1), char(m_sig2)}; }
  std::string version() const { return {char(m_ver0), char(m_ver1), char(m_ver2)}; }
};

/// Reads the file into `data` in file order. False, with the error lines logged, for no bytes, a wrong
/// signature or version, an unknown block or extension; data that ends inside a structure throws
/// IndexError. Any thread.
bool SetGifData(std::span<const uint8_t> bytes, GifData& data, bool debugLog);

}  // namespace quillon
