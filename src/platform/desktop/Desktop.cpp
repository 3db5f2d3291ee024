/*
 * Joins a window, a frame renderer and a sound output to the engine loop. The constructor opens
 * the parts and turns failures into problem texts; after Attach, the loop calls Parts::Present to
 * queue sound, draw and show the picture. PumpEvents carries SDL events the other way, into the
 * loop, the device's screen size and the input. Parts is shared with the screen reader and can
 * outlive Desktop, so its pointers are tested before use there.
 */
#include "platform/desktop/Desktop.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Files.h"
#include "platform/desktop/FrameRenderer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/SoundOutput.h"
#include "platform/engine/assets/ImageConversion.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/audio/AudioSystem.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Cursor.h"
#include "platform/engine/render/frame/ScreenCapture.h"

namespace quillon::desktop {

/// What a desktop run holds: counted, so that the loop's present pass can hold it while it runs.
class Desktop::Parts final : public Object {
 public:
  // Must outlive the renderer. Being declared first, it is also destroyed after it when Parts
  // itself goes.
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<SoundOutput> sound;
  std::vector<std::string> problems;
  // Scratch space for the translation of one SDL event, kept to reuse its storage.
  std::vector<engine::InputEvent> events;
  engine::EngineLoop* loop = nullptr;  // while attached; the loop outlives the attachment

  void Present() {
    // Comes before the renderer test, so a run without graphics is still heard.
    if (sound) sound->Queue(engine::AudioSystem::LastMix());
    if (!renderer) return;
    const engine::DeviceFacts& facts = engine::Device::Facts();
    renderer->Draw(facts.screenWidth, facts.screenHeight);
    if (window) {
      window->Present(renderer->Framebuffer(), renderer->Width(), renderer->Height());
      const int shown = engine::Cursor::visible() ? SDL_ENABLE : SDL_DISABLE;
      if (SDL_ShowCursor(SDL_QUERY) != shown) SDL_ShowCursor(shown);
    }
  }
};

Desktop::Desktop(const DesktopOptions& options) : parts_(MakeRef<Parts>()) {
  // A portrait size is turned: 720 x 1280 opens as 1280 x 720.
  int32_t width = std::max(options.width, options.height), height = std::min(options.width, options.height);
  try {
    parts_->window = GlWindow::Open(options.title, width, height, !options.window);
    if (options.window && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
      parts_->problems.push_back("no display: the game is drawn off screen");
    }
    parts_->renderer = std::make_unique<FrameRenderer>();
  } catch (const std::exception& error) {
    parts_->problems.push_back(std::string(error.what()) + "; nothing is drawn");
    // Both are dropped even if just the renderer failed. Attach relies on this: it tests the
    // renderer alone and then uses the window.
    parts_->renderer.reset();
    parts_->window.reset();
  }
  if (options.sound) {
    // A separate try block, so a missing sound device leaves the opened window and renderer in
    // place.
    try {
      parts_->sound = SoundOutput::Open(engine::AudioSystem::OutputSampleRate());
    } catch (const std::exception& error) {
      parts_->problems.push_back(std::string(error.what()) + "; the game plays without sound");
    }
  }
}

Desktop::~Desktop() {
  Detach();
  // The renderer's objects belong to the window's context, so they go first.
  parts_->renderer.reset();
  parts_->window.reset();
  parts_->sound.reset();
}

void Desktop::Attach(engine::EngineLoop& loop) {
  // Takes Present off a former loop and keeps a repeated Attach from registering it twice.
  Detach();
  parts_->loop = &loop;
  loop.AddSystem(engine::FramePhase::Present, Delegate<void()>::Bind(parts_, &Parts::Present));
  // Without a renderer the present pass stays registered for the sound, while the device facts and
  // screen reader are left alone.
  if (!parts_->renderer) return;
  // A copy, so the facts not set below keep their values when the whole set is stored again.
  engine::DeviceFacts facts = engine::Device::Facts();
  parts_->window->DrawableSize(facts.screenWidth, facts.screenHeight);
  facts.graphicsDeviceName = parts_->window->Renderer();
  facts.graphicsDeviceVersion = parts_->window->Version();
  engine::Device::SetFacts(std::move(facts));
  engine::ScreenCapture::SetScreenReader(
      [parts = parts_](int32_t x, int32_t y, int32_t width, int32_t height, std::span<engine::Color32> into) {
        // The lambda holds its own reference to Parts; once the renderer is reset it answers false
        // instead of touching a dead object.
        return parts->renderer && parts->renderer->ReadPixels(x, y, width, height, into);
      });
}

void Desktop::Detach() {
  if (parts_->loop == nullptr) return;
  // Names the same object and method that Attach registered, since a different delegate would not
  // stand for that entry.
  parts_->loop->RemoveSystem(engine::FramePhase::Present, Delegate<void()>::Bind(parts_, &Parts::Present));
  parts_->loop = nullptr;
  engine::ScreenCapture::SetScreenReader(nullptr);
}

bool Desktop::PumpEvents() {
  if (!parts_->window || parts_->window->Offscreen()) return true;
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // The loop goes on after a quit, so events queued behind it are still handled.
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && parts_->loop != nullptr) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int32_t width = 0, height = 0;
          parts_->window->DrawableSize(width, height);
          // A window folded down to nothing keeps the screen it had.
          if (width > 0 && height > 0) engine::Device::SetScreenSize(width, height);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          parts_->loop->SetFocused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          parts_->loop->SetFocused(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          parts_->loop->SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          parts_->loop->SetPaused(false);
          break;
        default:
          break;
      }
    }
    parts_->events.clear();
    // The height is read again for each event, so input that follows a resize in the same batch is
    // translated against the new size.
    TranslateEvent(event, engine::Device::Facts().screenHeight, parts_->events);
    for (engine::InputEvent& input : parts_->events) engine::Input::Inject(std::move(input));
  }
  return open;
}

bool Desktop::CanDraw() const { return parts_->renderer != nullptr; }
bool Desktop::CanSound() const { return parts_->sound != nullptr; }
const std::vector<std::string>& Desktop::Problems() const { return parts_->problems; }
std::string Desktop::GraphicsDevice() const {
  return parts_->window ? parts_->window->Renderer() : std::string();
}

void Desktop::SaveScreenshot(const std::filesystem::path& file) const {
  if (!parts_->renderer || parts_->renderer->Width() == 0) {
    throw InvalidOperationError("there is no drawn picture to save");
  }
  const int32_t width = parts_->renderer->Width(), height = parts_->renderer->Height();
  // The factors are widened before they are multiplied, so the product is not formed in 32 bits.
  // ReadPixels refuses a span smaller than this.
  std::vector<engine::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  parts_->renderer->ReadPixels(0, 0, width, height, pixels);
  auto picture = MakeRef<engine::Texture2D>(width, height, engine::TextureFormat::RGB24, false);
  picture->SetPixels32(pixels);
  if (!WriteFileAtomic(file, engine::ImageConversion::EncodeToPNG(*picture))) {
    throw IOError("cannot write " + file.string());
  }
}

}  // namespace quillon::desktop
