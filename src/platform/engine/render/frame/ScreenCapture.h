#pragma once
/// Reading back what the screen shows: into textures, and into image files.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/Ref.h"
#include "platform/engine/math/Color32.h"
#include "platform/engine/math/Rect.h"

namespace quillon::engine {

class Texture2D;

namespace ScreenCapture {

/// Fills `into` (width × height, bottom row first) with the screen's pixels of that rectangle, in pixels
/// from the bottom left and inside the screen; false when there is no picture to read.
using ScreenReader =
    std::function<bool(int32_t x, int32_t y, int32_t width, int32_t height, std::span<Color32> into)>;

/// The desktop player installs its renderer's reader; null goes back to the engine's own screen image,
/// which holds what image passes wrote. Main thread.
void SetScreenReader(ScreenReader reader);

/// Copies the screen's pixels in `source` (pixels from the bottom left, cut to whole pixels) into `into`
/// at (destX, destY), as reading back from the device does; both rectangles must lie inside, else
/// ArgumentError. Call it once the frame has been drawn: in an end-of-frame routine, or between frames.
void ReadScreenPixels(Texture2D& into, Rect source, int32_t destX = 0, int32_t destY = 0);

/// A new RGB24 texture without mipmaps, holding the whole screen as drawn last.
Ref<Texture2D> CaptureScreenshotAsTexture();

/// Writes the screen as a PNG file once the current frame has been drawn (at once between frames); a
/// relative path lies in the writable folder. A failed write is logged, never thrown.
void CaptureScreenshot(const std::string& path);

}  // namespace ScreenCapture

}  // namespace quillon::engine
