#pragma once
/// The client on a desktop: a window (or an off-screen picture) that shows what the engine records,
/// input from mouse and keyboard, and sound from the engine's mixer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"

namespace quillon::engine {
class EngineLoop;
}

namespace quillon::desktop {

/// How a run shows itself.
struct DesktopOptions {
  std::string title = "Quillon";
  int32_t width = 1280;  ///< the window's size in landscape; a portrait size is turned
  int32_t height = 720;
  bool window = true;  ///< false: draw off screen and take no input
  bool sound = true;   ///< hand each frame's mix to the sound card
};

/// Opens what it can and goes on without the rest: with no graphics context nothing is drawn, with no
/// sound device nothing is heard; Problems() says what is missing, in words for the user. Once attached to
/// the running loop it draws every frame's draw list in the frame's present pass, so end-of-frame
/// routines and screen captures read the finished picture, and queues the frame's mix for the sound card.
/// One at a time. Main thread.
class Desktop {
 public:
  explicit Desktop(const DesktopOptions& options);
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;
  ~Desktop();

  /// Starts drawing and sounding the frames of `loop` and reading its screen from this picture; sets the
  /// device's screen size and graphics facts to the window's.
  void Attach(engine::EngineLoop& loop);
  /// Stops; the engine's screen reads its own image again. Done by the destructor too.
  void Detach();

  /// Hands the window's events to the engine's input, screen size, focus and pause. False once the user
  /// closed the window. Off screen it does nothing and returns true.
  bool PumpEvents();

  bool CanDraw() const;
  bool CanSound() const;
  const std::vector<std::string>& Problems() const;
  /// The graphics device as its driver names it, "" without one.
  std::string GraphicsDevice() const;

  /// Writes the last drawn picture to a PNG file; throws IOError or InvalidOperationError saying why.
  void SaveScreenshot(const std::filesystem::path& file) const;

 private:
  class Parts;
  Ref<Parts> parts_;
};

}  // namespace quillon::desktop
