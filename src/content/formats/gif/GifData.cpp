#include "content/formats/gif/GifData.h"

#include <cstring>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

using engine::Debug::LogError;

/// Reads forward through the bytes; a read past the end throws, as a truncated file must fail.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return position_; }
  uint8_t Peek() const {
    if (position_ >= bytes_.size()) Overrun();
    return bytes_[position_];
  }
  uint8_t U8() {
    uint8_t value = Peek();
    ++position_;
    return value;
  }
  uint16_t U16() {
    uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
  }
  std::span<const uint8_t> Take(size_t count) {
    if (count > bytes_.size() - position_) Overrun();
    auto taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
  }
  /// Sub-blocks up to the zero-length terminator, appended to `out`; returns how many there were.
  int32_t SubBlocks(std::vector<uint8_t>& out) {
    int32_t count = 0;
    for (uint8_t size = U8(); size != 0; size = U8()) {
      auto block = Take(size);
      out.insert(out.end(), block.begin(), block.end());
      ++count;
    }
    return count;
  }
  void SubBlocks(std::vector<std::vector<uint8_t>>& out) {
    for (uint8_t size = U8(); size != 0; size = U8()) {
      auto block = Take(size);
      out.emplace_back(block.begin(), block.end());
    }
  }

 private:
  [[noreturn]] void Overrun() const {
    throw IndexError(Format("GIF data ends inside a structure at byte {0} of {1}", position_, bytes_.size()));
  }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
};

std::vector<GifColor> ColorTable(ByteReader& reader, int32_t size) {
  std::vector<GifColor> table(static_cast<size_t>(size));
  auto bytes = reader.Take(static_cast<size_t>(size) * 3);
  for (size_t i = 0; i < table.size(); ++i) table[i] = {bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2]};
  return table;
}

bool ReadHeader(ByteReader& reader, GifData& data) {
  data.m_sig0 = reader.U8();
  data.m_sig1 = reader.U8();
  data.m_sig2 = reader.U8();
  if (data.signature() != "GIF") {
    LogError("This is not GIF image.");
    return false;
  }
  data.m_ver0 = reader.U8();
  data.m_ver1 = reader.U8();
  data.m_ver2 = reader.U8();
  if (data.version() != "87a" && data.version() != "89a") {
    LogError("GIF version error.\nSupported only GIF87a or GIF89a.");
    return false;
  }
  data.m_logicalScreenWidth = reader.U16();
  data.m_logicalScreenHeight = reader.U16();
  uint8_t packed = reader.U8();
  data.m_globalColorTableFlag = (packed & 0x80) != 0;
  data.m_colorResolution = ((packed >> 4) & 0x07) + 1;
  data.m_sortFlag = (packed & 0x08) != 0;
  data.m_sizeOfGlobalColorTable = 1 << ((packed & 0x07) + 1);
  data.m_bgColorIndex = reader.U8();
  data.m_pixelAspectRatio = reader.U8();
  if (data.m_globalColorTableFlag)
    data.m_globalColorTable = ColorTable(reader, data.m_sizeOfGlobalColorTable);
  return true;
}

void ReadImageBlock(ByteReader& reader, GifData& data, int32_t control) {
  GifImageBlock& block = data.m_imageBlockList.emplace_back();
  block.m_graphicCtrlExIndex = control;
  block.m_imageSeparator = reader.U8();
  block.m_imageLeftPosition = reader.U16();
  block.m_imageTopPosition = reader.U16();
  block.m_imageWidth = reader.U16();
  block.m_imageHeight = reader.U16();
  uint8_t packed = reader.U8();
  block.m_localColorTableFlag = (packed & 0x80) != 0;
  block.m_interlaceFlag = (packed & 0x40) != 0;
  block.m_sortFlag = (packed & 0x20) != 0;
  block.m_sizeOfLocalColorTable = 1 << ((packed & 0x07) + 1);
  if (block.m_localColorTableFlag)
    block.m_localColorTable = ColorTable(reader, block.m_sizeOfLocalColorTable);
  block.m_lzwMinimumCodeSize = reader.U8();
  block.m_imageDataBlockCount = reader.SubBlocks(block.m_imageData);
}

void ReadGraphicControl(ByteReader& reader, GifData& data) {
  GifGraphicControlExtension& extension = data.m_graphicCtrlExList.emplace_back();
  extension.m_extensionIntroducer = reader.U8();
  extension.m_graphicControlLabel = reader.U8();
  extension.m_blockSize = reader.U8();
  auto block = reader.Take(extension.m_blockSize);
  if (block.size() >= 4) {
    uint8_t disposal = (block[0] >> 2) & 0x07;
    extension.m_disposalMethod = disposal >= 1 && disposal <= 3 ? disposal : 0;
    extension.m_transparentColorFlag = (block[0] & 0x01) != 0;
    extension.m_delayTime = static_cast<uint16_t>(block[1] | (block[2] << 8));
    extension.m_transparentColorIndex = block[3];
  }
  // The terminator, and whatever sub-blocks a writer put before it.
  std::vector<uint8_t> rest;
  reader.SubBlocks(rest);
}

void ReadApplication(ByteReader& reader, GifData& data) {
  GifApplicationExtension& extension = data.m_appEx;
  extension.m_extensionIntroducer = reader.U8();
  extension.m_extensionLabel = reader.U8();
  extension.m_blockSize = reader.U8();
  auto block = reader.Take(extension.m_blockSize);
  if (block.size() >= 11) {
    std::memcpy(extension.m_appId, block.data(), 8);
    std::memcpy(extension.m_appAuthCode, block.data() + 8, 3);
  }
  reader.SubBlocks(extension.m_appDataList);
}

void ReadTextExtension(ByteReader& reader, std::vector<std::vector<uint8_t>>& list, bool withHeader) {
  reader.U8();
  reader.U8();
  std::vector<uint8_t>& text = list.emplace_back();
  if (withHeader) {
    auto header = reader.Take(reader.U8());
    text.assign(header.begin(), header.end());
  }
  reader.SubBlocks(text);
}

void DumpData(const GifData& data) {
  engine::Debug::Log(Format("GIF {0}{1} {2}x{3}, global table {4} ({5}), {6} images, {7} controls, loop {8}",
                            data.signature(), data.version(), data.m_logicalScreenWidth,
                            data.m_logicalScreenHeight, data.m_globalColorTableFlag,
                            data.m_sizeOfGlobalColorTable, data.m_imageBlockList.size(),
                            data.m_graphicCtrlExList.size(), data.m_appEx.loopCount()));
}

}  // namespace

int32_t GifApplicationExtension::loopCount() const {
  if (m_appDataList.empty() || m_appDataList[0].size() <= 2 || m_appDataList[0][0] != 1) return 0;
  return m_appDataList[0][1] | (m_appDataList[0][2] << 8);
}

bool SetGifData(std::span<const uint8_t> bytes, GifData& data, bool debugLog) {
  if (debugLog) engine::Debug::Log("SetGifData Start.");
  if (bytes.empty()) {
    LogError("bytes is nothing.");
    return false;
  }
  ByteReader reader(bytes);
  if (!ReadHeader(reader, data)) {
    LogError("GIF header set error.");
    return false;
  }
  size_t previous = SIZE_MAX;
  int32_t control = -1;  // the control extension read since the last image
  while (true) {
    if (reader.Position() == previous) {
      LogError("Infinite loop error.");
      LogError("GIF block set error.");
      return false;
    }
    previous = reader.Position();
    uint8_t kind = reader.Peek();
    if (kind == 0x2C) {
      ReadImageBlock(reader, data, control);
      control = -1;
    } else if (kind == 0x3B) {
      data.m_trailer = reader.U8();
      break;
    } else if (kind == 0x21) {
      // The label is looked at before anything is consumed, so an unknown one moves nothing.
      auto label = bytes.size() > reader.Position() + 1 ? bytes[reader.Position() + 1] : reader.Take(2)[1];
      if (label == 0xF9) {
        ReadGraphicControl(reader, data);
        control = static_cast<int32_t>(data.m_graphicCtrlExList.size() - 1);
      } else if (label == 0xFE) {
        ReadTextExtension(reader, data.m_commentExList, false);
      } else if (label == 0x01) {
        ReadTextExtension(reader, data.m_plainTextExList, true);
      } else if (label == 0xFF) {
        ReadApplication(reader, data);
      }
    }
  }
  if (debugLog) {
    DumpData(data);
    engine::Debug::Log("SetGifData Finish.");
  }
  return true;
}

}  // namespace quillon
