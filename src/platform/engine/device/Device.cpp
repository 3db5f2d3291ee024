/*
 * Keeps one process-wide DeviceFacts record, which the setters change in place and Facts exposes
 * by reference, so a held reference sees later changes. Only a changed screen size raises an
 * event; the other setters change their fact silently.
 */
#include "platform/engine/device/Device.h"

#include <utility>

#include "base/Error.h"

namespace quillon::engine {
namespace {

DeviceFacts& Current() {
  static DeviceFacts facts;
  return facts;
}

}  // namespace

const DeviceFacts& Device::Facts() { return Current(); }

void Device::SetFacts(DeviceFacts facts) {
  // Compared before the assignment below overwrites the old size.
  const bool resized =
      facts.screenWidth != Current().screenWidth || facts.screenHeight != Current().screenHeight;
  Current() = std::move(facts);
  // Raised after the whole record is replaced, so handlers that read Facts see the new values.
  if (resized) ScreenResized().Invoke(Current().screenWidth, Current().screenHeight);
}

bool Device::IsMobilePlatform() {
  const RuntimePlatform platform = Facts().platform;
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

void Device::SetScreenSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) throw ArgumentError("a screen is at least one pixel wide and high");
  // Repeating the current size raises nothing, so handlers run only on real changes.
  if (width == Current().screenWidth && height == Current().screenHeight) return;
  Current().screenWidth = width;
  Current().screenHeight = height;
  ScreenResized().Invoke(width, height);
}

void Device::SetFullScreen(bool fullScreen) { Current().fullScreen = fullScreen; }

void Device::SetOrientation(ScreenOrientation orientation) { Current().orientation = orientation; }

void Device::SetInternetReachability(NetworkReachability reachability) {
  Current().internetReachability = reachability;
}

Event<int32_t, int32_t>& Device::ScreenResized() {
  static Event<int32_t, int32_t> event;
  return event;
}

}  // namespace quillon::engine
