#pragma once
/// An SDL window with an OpenGL ES 3 context, shown or off screen. Private to the desktop layer.

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quillon::desktop {

/// Made by Open, which throws InvalidOperationError saying why when there is no video device or no
/// OpenGL ES 3 context. Off screen it uses SDL's offscreen video driver, which Mesa serves without a
/// display. The context stays current on the main thread for the window's whole life.
class GlWindow {
 public:
  static std::unique_ptr<GlWindow> Open(const std::string& title, int32_t width, int32_t height,
                                        bool offscreen);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  /// The size that is drawn into, in pixels.
  void DrawableSize(int32_t& width, int32_t& height) const;
  /// Copies a framebuffer's picture of that size into the window and shows it.
  void Present(unsigned framebuffer, int32_t width, int32_t height);
  bool Offscreen() const { return offscreen_; }
  /// The graphics device's name and interface version, as the driver gives them.
  std::string Renderer() const;
  std::string Version() const;

 private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool offscreen_ = false;
};

}  // namespace quillon::desktop
