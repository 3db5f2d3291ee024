#include "platform/desktop/GlWindow.h"

#include <GLES3/gl3.h>

#include "base/Error.h"

namespace quillon::desktop {

std::unique_ptr<GlWindow> GlWindow::Open(const std::string& title, int32_t width, int32_t height,
                                         bool offscreen) {
  if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw InvalidOperationError(std::string("no video device: ") + SDL_GetError());
  }
  std::unique_ptr<GlWindow> window(new GlWindow());
  window->offscreen_ = offscreen;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // drawing goes to a picture of the renderer's own
  // No high-density drawable: the window's pixels are the screen's, so mouse positions need no scaling.
  const Uint32 flags = SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  window->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window->window_ == nullptr) {
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw InvalidOperationError("no window: " + why);
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    throw InvalidOperationError(std::string("no OpenGL ES 3 context: ") + SDL_GetError());
  }
  SDL_GL_MakeCurrent(window->window_, window->context_);
  if (!offscreen) SDL_GL_SetSwapInterval(1);
  return window;
}

GlWindow::~GlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  // The video system, and with it the graphics driver, stays up for the rest of the process: unloading
  // and reloading a driver for each window is slow.
}

void GlWindow::DrawableSize(int32_t& width, int32_t& height) const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  width = w;
  height = h;
}

void GlWindow::Present(unsigned framebuffer, int32_t width, int32_t height) {
  if (offscreen_) return;
  int32_t windowWidth = 0, windowHeight = 0;
  DrawableSize(windowWidth, windowHeight);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  SDL_GL_SwapWindow(window_);
}

std::string GlWindow::Renderer() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }
std::string GlWindow::Version() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

}  // namespace quillon::desktop
