/*
 * Copies rectangles of the screen into textures and writes whole screenshots as PNG files.
 * CaptureScreenshot leads through WritePng and CaptureScreenshotAsTexture to ReadScreenPixels,
 * which checks the rectangles and asks the installed reader, or the engine's own screen image when
 * none is installed. Errors are thrown up to WritePng, which turns them into log warnings. The
 * installed reader is the one piece of state shared between calls.
 */
#include "platform/engine/render/frame/ScreenCapture.h"

#include <filesystem>
#include <vector>

#include "base/Error.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/frame/RenderSystem.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon::engine::ScreenCapture {

namespace {

// A local static is built at its first use, so a reader can be installed without regard to the
// order in which globals are initialized. It starts empty, which selects ReadScreenImage.
ScreenReader& Reader() {
  static ScreenReader reader;
  return reader;
}

/// The engine's own picture of the screen: what image passes wrote, black where none did.
bool ReadScreenImage(int32_t x, int32_t y, int32_t width, int32_t height, std::span<Color32> into) {
  // Without a loop there is no picture; the false result becomes InvalidOperationError in
  // ReadScreenPixels.
  if (EngineLoop::TryCurrent() == nullptr) return false;
  const Ref<RenderTexture> screen = RenderSystem::Current().ScreenImage();
  const std::span<const Color> pixels = screen->Pixels();
  for (int32_t row = 0; row < height; ++row) {
    for (int32_t column = 0; column < width; ++column) {
      const int32_t sx = x + column, sy = y + row;
      // Only the upper bounds are tested, since ReadScreenPixels has already rejected negative
      // positions. The image may be smaller than the rectangle or hold no pixels yet, and such
      // places read as opaque black.
      const bool inside = sx < screen->width() && sy < screen->height() && !pixels.empty();
      Color color = inside ? pixels[static_cast<size_t>(sy) * screen->width() + sx] : Color(0, 0, 0, 1);
      // Image passes may leave any alpha behind; a picture of the screen is made opaque.
      color.a = 1;
      into[static_cast<size_t>(row) * width + column] = Color32(color);
    }
  }
  return true;
}

void WritePng(const std::string& path) {
  std::filesystem::path target(path);
  if (target.is_relative()) target = std::filesystem::path(Device::Facts().persistentDataPath) / target;
  // This may run as posted work, long after CaptureScreenshot has returned, so a failure is
  // reported in the log with its path instead of reaching the caller.
  try {
    const Ref<Texture2D> shot = CaptureScreenshotAsTexture();
    if (!WriteFileAtomic(target, ImageConversion::EncodeToPNG(*shot))) {
      Debug::LogWarning("cannot write the screenshot " + target.string());
    }
  } catch (const std::exception& error) {
    Debug::LogWarning("the screenshot " + target.string() + " failed: " + std::string(error.what()));
  }
}

}  // namespace

void SetScreenReader(ScreenReader reader) { Reader() = std::move(reader); }

void ReadScreenPixels(Texture2D& into, Rect source, int32_t destX, int32_t destY) {
  const DeviceFacts& facts = Device::Facts();
  const int32_t x = SaturatingCast<int32_t>(source.x), y = SaturatingCast<int32_t>(source.y);
  const int32_t width = SaturatingCast<int32_t>(source.width);
  const int32_t height = SaturatingCast<int32_t>(source.height);
  // The rectangle must fit whole and is not clipped: on a screen 1920 wide, x = 1900 with a width
  // of 30 ends at 1930 and is refused.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > facts.screenWidth ||
      y + height > facts.screenHeight) {
    throw ArgumentError("the rectangle " + ToText(x) + ", " + ToText(y) + ", " + ToText(width) + " x " +
                        ToText(height) + " is not inside the " + ToText(facts.screenWidth) + " x " +
                        ToText(facts.screenHeight) + " screen");
  }
  if (destX < 0 || destY < 0 || destX + width > into.width() || destY + height > into.height()) {
    throw ArgumentError("the screen rectangle does not fit the texture '" + into.Name() + "' at " +
                        ToText(destX) + ", " + ToText(destY));
  }
  std::vector<Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  const ScreenReader& reader = Reader();
  if (!(reader ? reader(x, y, width, height, pixels) : ReadScreenImage(x, y, width, height, pixels))) {
    throw InvalidOperationError("there is no drawn screen to read");
  }
  // Starts from the texture's present texels, so those outside the copied rectangle keep their
  // colours.
  std::vector<Color32> texels = into.GetPixels32();
  for (int32_t row = 0; row < height; ++row) {
    // Rows are contiguous in both arrays but differ in stride. In a texture 8 wide, with destX = 2
    // and destY = 1, row 0 starts at texel 1 * 8 + 2 = 10.
    std::copy_n(&pixels[static_cast<size_t>(row) * width], width,
                &texels[static_cast<size_t>(destY + row) * into.width() + destX]);
  }
  into.SetPixels32(texels);
}

Ref<Texture2D> CaptureScreenshotAsTexture() {
  const DeviceFacts& facts = Device::Facts();
  auto shot = MakeRef<Texture2D>(facts.screenWidth, facts.screenHeight, TextureFormat::RGB24, false);
  shot->SetName("Screenshot");
  ReadScreenPixels(*shot,
                   Rect(0, 0, static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)));
  // ReadScreenPixels sets the texels but does not call Apply, so that is done here; other callers
  // have to do it themselves.
  shot->Apply(false);
  return shot;
}

void CaptureScreenshot(const std::string& path) {
  const EngineLoop* loop = EngineLoop::TryCurrent();
  if (loop != nullptr && loop->InFrame()) {
    // The frame's picture is drawn in its present pass and stays until the next frame draws; the next
    // frame's first work reads it.
    MainThread::Post([path] { WritePng(path); });
    return;
  }
  WritePng(path);
}

}  // namespace quillon::engine::ScreenCapture
