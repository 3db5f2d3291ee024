#include "content/formats/gif/GifDecoder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Error.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "content/formats/gif/GifData.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

using engine::Color32;
using engine::Texture2D;
using engine::Debug::LogError;
using engine::Debug::LogWarning;

const TypeInfo& GifSpriteList::StaticType() {
  static const TypeInfo type = ClassBuilder<GifSpriteList, Object>("Quillon.GifSpriteList").Build();
  return type;
}

namespace GifDecoder {

namespace {

constexpr uint32_t kTableSize = 4096;
constexpr int kMaxCodeWidth = 12;

/// The LZW string table: each code is a prefix code and one index; strings are written back to front.
struct LzwTable {
  uint16_t prefix[kTableSize];
  uint16_t length[kTableSize];
  uint8_t suffix[kTableSize];
  uint8_t first[kTableSize];
};

/// Reads codes least significant bit first; bits past the data read as 0.
class CodeReader {
 public:
  explicit CodeReader(const std::vector<uint8_t>& data) : data_(data) {}
  uint32_t Read(int width) {
    while (count_ < width) {
      uint64_t byte = next_ < data_.size() ? data_[next_] : 0;
      ++next_;
      buffer_ |= byte << count_;
      count_ += 8;
    }
    auto code = static_cast<uint32_t>(buffer_ & ((uint64_t{1} << width) - 1));
    buffer_ >>= width;
    count_ -= width;
    position_ += width;
    return code;
  }
  /// The bit position after the last code read.
  int64_t Position() const { return position_; }

 private:
  const std::vector<uint8_t>& data_;
  uint64_t buffer_ = 0;
  int count_ = 0;
  size_t next_ = 0;
  int64_t position_ = 0;
};

void WarnCode(const char* what, const CodeReader& reader, int width, uint32_t code, uint32_t size) {
  LogWarning(Format("{0} bitDataIndex:{1} lzwCodeSize:{2} key:{3} dic.Count:{4}", what, reader.Position(),
                    width, code, size));
}

/// Rows in the order the four interlace passes stored them, put back top to bottom.
void Deinterlace(std::vector<uint8_t>& indexes, size_t width, size_t height) {
  std::vector<uint8_t> rows(indexes.size());
  size_t stored = 0;
  for (auto [start, step] : {std::pair<size_t, size_t>{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
    for (size_t row = start; row < height; row += step, ++stored) {
      std::copy_n(indexes.begin() + static_cast<ptrdiff_t>(stored * width), width,
                  rows.begin() + static_cast<ptrdiff_t>(row * width));
    }
  }
  indexes.swap(rows);
}

bool Fail(std::string_view message) {
  LogError(message);
  return false;
}

/// The limits that keep a hostile file from sizing allocations: checked before anything is decoded.
bool CheckLimits(const GifData& data, size_t frames) {
  int64_t canvas = int64_t{data.m_logicalScreenWidth} * data.m_logicalScreenHeight;
  if (canvas == 0) return Fail("GIF canvas is empty.");
  if (canvas * static_cast<int64_t>(std::max<size_t>(frames, 1)) > kMaxPixels) {
    return Fail(Format("GIF frames exceed the pixel budget: {0} frames of {1}x{2}.", frames,
                       data.m_logicalScreenWidth, data.m_logicalScreenHeight));
  }
  for (size_t i = 0; i < frames; ++i) {
    const GifImageBlock& image = data.m_imageBlockList[i];
    if (image.m_lzwMinimumCodeSize > 11) {
      return Fail(Format("GIF LZW minimum code size {0} is above 11.", image.m_lzwMinimumCodeSize));
    }
    if (int64_t{image.m_imageWidth} * image.m_imageHeight > kMaxPixels) {
      return Fail(
          Format("GIF image exceeds the pixel budget: {0}x{1}.", image.m_imageWidth, image.m_imageHeight));
    }
  }
  return true;
}

/// What composing one frame needs of the file.
struct FrameInfo {
  int32_t transparent = -1;
  uint16_t disposal = 2;
  float delay = 1.0f / 60.0f;
  const std::vector<GifColor>* table = nullptr;
  Color32 background{0, 0, 0, 255};
};

FrameInfo InfoOf(const GifData& data, size_t index) {
  FrameInfo info;
  const GifImageBlock& image = data.m_imageBlockList[index];
  // A control extension governs the image that follows it; an image without one takes the defaults.
  if (image.m_graphicCtrlExIndex >= 0) {
    const GifGraphicControlExtension& control =
        data.m_graphicCtrlExList[static_cast<size_t>(image.m_graphicCtrlExIndex)];
    if (control.m_transparentColorFlag) info.transparent = control.m_transparentColorIndex;
    info.disposal = control.m_disposalMethod;
    info.delay = static_cast<float>(control.m_delayTime) / 100.0f;
  }
  if (info.delay <= 0) info.delay = 0.1f;
  if (image.m_localColorTableFlag) {
    info.table = &image.m_localColorTable;
  } else if (data.m_globalColorTableFlag) {
    info.table = &data.m_globalColorTable;
  }
  if (info.table != nullptr && data.m_bgColorIndex < info.table->size()) {
    const GifColor& color = (*info.table)[data.m_bgColorIndex];
    uint8_t alpha = data.m_bgColorIndex == info.transparent ? 0 : 255;
    info.background = Color32(color.r, color.g, color.b, alpha);
  }
  return info;
}

/// Writes the image's indexes into the canvas. On a canvas that was not filled, every pixel the image
/// leaves (outside its rectangle, or with an index beyond its table) takes the background; on a filled
/// one those pixels, and transparent ones, keep what the canvas holds.
void DrawImage(std::vector<Color32>& canvas, int32_t width, int32_t height, const GifImageBlock& image,
               const FrameInfo& info, bool filled) {
  if (!filled) std::fill(canvas.begin(), canvas.end(), info.background);
  std::vector<uint8_t> indexes = GetDecodedData(image);
  const std::vector<GifColor>* table = info.table;
  size_t tableSize = table != nullptr ? table->size() : 0;
  int32_t top = image.m_imageTopPosition, left = image.m_imageLeftPosition;
  int32_t rowEnd = std::min<int32_t>(height, top + image.m_imageHeight);
  int32_t columnEnd = std::min<int32_t>(width, left + image.m_imageWidth);
  bool reported = false;
  for (int32_t row = top; row < rowEnd; ++row) {
    const uint8_t* source = indexes.data() + static_cast<size_t>(row - top) * image.m_imageWidth;
    Color32* target = canvas.data() + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width);
    for (int32_t column = left; column < columnEnd; ++column) {
      uint8_t index = source[column - left];
      if (index >= tableSize) {
        if (!filled && !reported) {
          // Once per frame: a damaged file would otherwise log every pixel.
          reported = true;
          LogError(
              table == nullptr
                  ? Format("colorIndex exceeded the size of colorTable. colorTable is null. colorIndex:{0}",
                           index)
                  : Format("colorIndex exceeded the size of colorTable. colorTable.Count:{0} colorIndex:{1}",
                           tableSize, index));
        }
        continue;
      }
      bool transparent = index == info.transparent;
      if (transparent && filled) continue;
      const GifColor& color = (*table)[index];
      target[column] = Color32(color.r, color.g, color.b, transparent ? 0 : 255);
    }
  }
}

Ref<Texture2D> MakeTexture(int32_t width, int32_t height, const std::vector<Color32>& colors,
                           engine::FilterMode filterMode, engine::TextureWrapMode wrapMode,
                           const char* name) {
  auto texture = MakeRef<Texture2D>(width, height, engine::TextureFormat::RGBA32, false, false);
  texture->SetName(name);
  texture->filterMode = filterMode;
  texture->wrapMode = wrapMode;
  texture->SetPixels32(colors);
  texture->Apply();
  return texture;
}

std::optional<GifData> Parse(std::span<const uint8_t> bytes, bool debugLog) {
  GifData data;
  if (!SetGifData(bytes, data, debugLog)) return std::nullopt;
  return data;
}

int32_t RoundHalfEven(float value) { return SaturatingCast<int32_t>(std::nearbyint(value)); }

/// The 3 × 3 block around each sampled source pixel, averaged per channel; row ends are not treated
/// specially, so a block at an edge takes pixels from the neighbouring row.
std::vector<Color32> ScaleDown(const DecodeTextureReturnData& atlas) {
  std::vector<Color32> out(static_cast<size_t>(atlas.finalWidth) * atlas.finalHeight);
  const int64_t total = static_cast<int64_t>(atlas.totalColors.size());
  const int64_t stride = atlas.totalWidth;
  for (int32_t y = 0; y < atlas.finalHeight; ++y) {
    int64_t row = RoundHalfEven(atlas.scale * static_cast<float>(y));
    for (int32_t x = 0; x < atlas.finalWidth; ++x) {
      int64_t s = row * stride + RoundHalfEven(atlas.scale * static_cast<float>(x));
      uint32_t sum[4] = {0, 0, 0, 0}, count = 0;
      for (int64_t offset : {s - stride - 1, s - stride, s - stride + 1, s - 1, s, s + 1, s + stride - 1,
                             s + stride, s + stride + 1}) {
        if (offset < 0 || offset >= total) continue;
        const Color32& c = atlas.totalColors[static_cast<size_t>(offset)];
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
        ++count;
      }
      if (count == 0) continue;
      out[static_cast<size_t>(y) * atlas.finalWidth + x] =
          Color32(static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                  static_cast<uint8_t>(sum[2] / count), static_cast<uint8_t>(sum[3] / count));
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> GetDecodedData(const GifImageBlock& image) {
  const size_t columns = image.m_imageWidth, rows = image.m_imageHeight;
  const size_t total = columns * rows;
  std::vector<uint8_t> out(total, 0);
  const int minimum = image.m_lzwMinimumCodeSize;
  if (total == 0 || minimum > 11) return out;

  auto table = std::make_unique<LzwTable>();
  const uint32_t clear = 1u << minimum, end = clear + 1;
  for (uint32_t code = 0; code < clear; ++code) {
    table->prefix[code] = 0;
    table->length[code] = 1;
    table->suffix[code] = table->first[code] = static_cast<uint8_t>(code);
  }
  uint32_t next = 0;
  int width = 0;
  auto reset = [&] {
    next = clear + 2;
    width = minimum + 1;
    while (next >= (1u << width) && width < kMaxCodeWidth) ++width;
  };
  reset();

  // Writes the string of `code` at the output position, cut at the end of the image.
  size_t position = 0;
  auto emit = [&](uint32_t code) {
    size_t length = table->length[code];
    size_t room = std::min(length, total - position);
    for (size_t k = length; k-- > 0;) {
      if (k < room) out[position + k] = table->suffix[code];
      code = table->prefix[code];
    }
    position += room;
  };
  auto add = [&](uint32_t prefix, uint8_t index) {
    // A full table waits for the encoder's clear code, keeping its 12-bit codes meanwhile.
    if (next >= kTableSize) return;
    table->prefix[next] = static_cast<uint16_t>(prefix);
    table->suffix[next] = index;
    table->length[next] = static_cast<uint16_t>(table->length[prefix] + 1);
    table->first[next] = table->first[prefix];
    ++next;
    if (next >= (1u << width) && width < kMaxCodeWidth) ++width;
  };

  CodeReader reader(image.m_imageData);
  int64_t previous = -1;
  bool warned = false;
  while (position < total) {
    uint32_t code = reader.Read(width);
    if (code == clear) {
      reset();
      previous = -1;
      continue;
    }
    if (code == end) {
      WarnCode("early stop code.", reader, width, code, next);
      break;
    }
    if (code < next) {
      if (previous >= 0) add(static_cast<uint32_t>(previous), table->first[code]);
      emit(code);
      previous = code;
    } else if (previous >= 0) {
      // A code not yet in the table: the previous string and its own first index.
      auto prior = static_cast<uint32_t>(previous);
      uint8_t first = table->first[prior];
      if (next < kTableSize) {
        uint32_t made = next;
        add(prior, first);
        emit(made);
        previous = made;
      } else {
        emit(prior);
        if (position < total) out[position++] = first;
      }
    } else if (!warned) {
      // Once per image: a damaged stream may hold many such codes.
      warned = true;
      WarnCode("It is strange that come here.", reader, width, code, next);
    }
  }
  if (image.m_interlaceFlag) Deinterlace(out, columns, rows);
  return out;
}

/// The part of the canvas an image covers, clipped to the canvas, in picture rows counted from the top.
struct Area {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

Area AreaOf(const GifImageBlock& image, int32_t width, int32_t height) {
  return {std::min<int32_t>(image.m_imageLeftPosition, width),
          std::min<int32_t>(image.m_imageTopPosition, height),
          std::min<int32_t>(width, image.m_imageLeftPosition + image.m_imageWidth),
          std::min<int32_t>(height, image.m_imageTopPosition + image.m_imageHeight)};
}

/// Calls `each(row start)` for the canvas offset of each of the area's rows; the rows run bottom first in
/// the canvas, top first in the picture.
template <class F>
void ForEachRow(const Area& area, int32_t width, int32_t height, F&& each) {
  for (int32_t row = area.top; row < area.bottom; ++row)
    each(static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width));
}

/// The colour "restore to background" leaves in a frame's rectangle: the frame's transparent colour when it
/// has one, else the file's background colour. An animation whose first frame is opaque stays opaque, as
/// common decoders show it: there the transparent colour is drawn as it is, without its transparency.
Color32 ClearColor(const GifData& data, const FrameInfo& info) {
  if (info.transparent < 0) return info.background;
  if (InfoOf(data, 0).transparent >= 0) return Color32(0, 0, 0, 0);
  if (info.table == nullptr || static_cast<size_t>(info.transparent) >= info.table->size())
    return info.background;
  const GifColor& color = (*info.table)[static_cast<size_t>(info.transparent)];
  return Color32(color.r, color.g, color.b, 255);
}

/// What disposing of frame `index`, once shown, leaves on its canvas `shown` for the next frame. `before`
/// is the canvas the frame was drawn on. Only the frame's own rectangle is disposed of: "restore to
/// background" clears it, "restore to previous" puts back what was under it, and every other method, the
/// unspecified one included, leaves the frame in place. The first frame has nothing under it to restore.
std::vector<Color32> Dispose(const GifData& data, size_t index, const std::vector<Color32>& before,
                             std::vector<Color32> shown, int32_t width, int32_t height) {
  const FrameInfo info = InfoOf(data, index);
  const Area area = AreaOf(data.m_imageBlockList[index], width, height);
  if (info.disposal == 2) {
    const Color32 clear = ClearColor(data, info);
    ForEachRow(area, width, height, [&](size_t row) {
      std::fill(shown.begin() + static_cast<ptrdiff_t>(row + area.left),
                shown.begin() + static_cast<ptrdiff_t>(row + area.right), clear);
    });
  } else if (info.disposal == 3 && index > 0) {
    ForEachRow(area, width, height, [&](size_t row) {
      std::copy(before.begin() + static_cast<ptrdiff_t>(row + area.left),
                before.begin() + static_cast<ptrdiff_t>(row + area.right),
                shown.begin() + static_cast<ptrdiff_t>(row + area.left));
    });
  }
  return shown;
}

std::optional<ComposedFrames> ComposeFrames(const GifData& data, size_t count) {
  count = std::min(count, data.m_imageBlockList.size());
  if (!CheckLimits(data, count)) return std::nullopt;
  ComposedFrames frames;
  frames.width = data.m_logicalScreenWidth;
  frames.height = data.m_logicalScreenHeight;
  const size_t pixels = static_cast<size_t>(frames.width) * frames.height;
  std::vector<Color32> before;  // the canvas the last frame was drawn on
  for (size_t i = 0; i < count; ++i) {
    FrameInfo info = InfoOf(data, i);
    std::vector<Color32> canvas =
        i == 0 ? std::vector<Color32>(pixels, Color32(0, 0, 0, 0))
               : Dispose(data, i - 1, before, frames.colors[i - 1], frames.width, frames.height);
    before = canvas;
    DrawImage(canvas, frames.width, frames.height, data.m_imageBlockList[i], info, true);
    frames.colors.push_back(std::move(canvas));
    frames.delays.push_back(info.delay);
  }
  return frames;
}

Ref<Texture2D> GetTexture(std::span<const uint8_t> bytes, engine::FilterMode filterMode,
                          engine::TextureWrapMode wrapMode, bool debugLog) {
  try {
    std::optional<GifData> data = Parse(bytes, debugLog);
    if (!data || data->m_imageBlockList.empty()) return nullptr;
    std::optional<ComposedFrames> frames = ComposeFrames(*data, 1);
    if (!frames) return nullptr;
    return MakeTexture(frames->width, frames->height, frames->colors[0], filterMode, wrapMode, "GifTexture");
  } catch (const IndexError& error) {
    LogError(Format("GIF data is truncated: {0}", error.Message()));
    return nullptr;
  }
}

Ref<GifSpriteList> GetGifTexturesList(std::span<const uint8_t> bytes, engine::FilterMode filterMode,
                                      engine::TextureWrapMode wrapMode, bool debugLog) {
  std::optional<GifData> data = Parse(bytes, debugLog);
  if (!data) return nullptr;
  std::optional<ComposedFrames> frames = ComposeFrames(*data, data->m_imageBlockList.size());
  if (!frames) return nullptr;
  auto list = MakeRef<GifSpriteList>();
  for (size_t i = 0; i < frames->colors.size(); ++i) {
    Ref<Texture2D> texture =
        MakeTexture(frames->width, frames->height, frames->colors[i], filterMode, wrapMode, "GifTexture");
    Ref<engine::Sprite> sprite = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(frames->width), static_cast<float>(frames->height)),
        engine::Vector2(0, 0));
    list->frames.push_back({texture, frames->delays[i], sprite});
  }
  return list;
}

std::optional<DecodeTextureReturnData> DecodePartInTaskThread(const DecodeTextureData& job) {
  std::optional<GifData> data = Parse(job.gifByteData, false);
  if (!data || data->m_imageBlockList.empty()) return std::nullopt;
  std::optional<ComposedFrames> frames = ComposeFrames(*data, data->m_imageBlockList.size());
  if (!frames) return std::nullopt;

  DecodeTextureReturnData result;
  result.width = frames->width;
  result.height = frames->height;
  result.gifCount = static_cast<int32_t>(frames->colors.size());
  int32_t grid = 1;
  while (grid * grid < result.gifCount) ++grid;
  result.sqrtNmb = grid;
  int64_t totalWidth = int64_t{grid} * result.width, totalHeight = int64_t{grid} * result.height;
  if (totalWidth * totalHeight > kMaxPixels) {
    LogError(Format("GIF atlas exceeds the pixel budget: {0}x{1}.", totalWidth, totalHeight));
    return std::nullopt;
  }
  result.totalWidth = static_cast<int32_t>(totalWidth);
  result.totalHeight = static_cast<int32_t>(totalHeight);
  result.totalSize = std::max(result.totalWidth, result.totalHeight);
  result.totalColors.assign(static_cast<size_t>(totalWidth * totalHeight), Color32());
  for (int32_t k = 0; k < result.gifCount; ++k) {
    const std::vector<Color32>& frame = frames->colors[static_cast<size_t>(k)];
    size_t x0 = static_cast<size_t>(k % grid) * result.width;
    size_t y0 = static_cast<size_t>(k / grid) * result.height;
    for (int32_t y = 0; y < result.height; ++y) {
      std::copy_n(frame.begin() + static_cast<ptrdiff_t>(y) * result.width, result.width,
                  result.totalColors.begin() + static_cast<ptrdiff_t>((y0 + y) * result.totalWidth + x0));
    }
  }
  result.delayList = std::move(frames->delays);
  result.colorList = std::move(frames->colors);

  result.finalWidth = result.totalWidth;
  result.finalHeight = result.totalHeight;
  if (job.maxSize > 0 && job.maxSize < result.totalSize) {
    result.scale = static_cast<float>(result.totalSize) / static_cast<float>(job.maxSize);
    // At least one pixel each way, however far a small maximum scales the atlas down.
    result.finalWidth = std::max(1, SaturatingCast<int32_t>(std::floor(result.totalWidth / result.scale)));
    result.finalHeight = std::max(1, SaturatingCast<int32_t>(std::floor(result.totalHeight / result.scale)));
    result.finalColors = ScaleDown(result);
  }
  return result;
}

Ref<GifSpriteList> DecodePartInMainThread(const DecodeTextureData& job,
                                          const DecodeTextureReturnData& result) {
  Ref<Texture2D> atlas = MakeTexture(result.finalWidth, result.finalHeight, result.Atlas(), job.filterMode,
                                     job.wrapMode, "GifTextureAtlas");
  int32_t cellWidth = std::max(1, RoundHalfEven(static_cast<float>(result.width) / result.scale));
  int32_t cellHeight = std::max(1, RoundHalfEven(static_cast<float>(result.height) / result.scale));
  auto list = MakeRef<GifSpriteList>();
  for (int32_t k = 0; k < result.gifCount; ++k) {
    int32_t x = std::min(cellWidth * (k % result.sqrtNmb), result.finalWidth - 1);
    int32_t y = std::min(cellHeight * (k / result.sqrtNmb), result.finalHeight - 1);
    int32_t w = std::min(cellWidth, result.finalWidth - x);
    int32_t h = std::min(cellHeight, result.finalHeight - y);
    Ref<engine::Sprite> sprite =
        engine::Sprite::Create(atlas,
                               engine::Rect(static_cast<float>(x), static_cast<float>(y),
                                            static_cast<float>(w), static_cast<float>(h)),
                               engine::Vector2(0, 0));
    list->frames.push_back({atlas, result.delayList[static_cast<size_t>(k)], sprite});
  }
  return list;
}

}  // namespace GifDecoder

}  // namespace quillon
