#pragma once

#include <cstdint>

#include "base/Event.h"
#include "platform/engine/device/DeviceFacts.h"

namespace quillon::engine {

/// The facts of the device the game runs on right now. The desktop player and tests inject them; the
/// game reads them and may change the few a real device lets it change (orientation). Main thread: set
/// the paths before other threads start reading them.
class Device {
 public:
  /// The current facts.
  static const DeviceFacts& Facts();
  /// The platform is a phone's (Android or iOS).
  static bool IsMobilePlatform();

  /// Replaces every fact; raises ScreenResized when the screen size changed.
  static void SetFacts(DeviceFacts facts);
  /// A new screen size in pixels, as a window resize or rotation gives; raises ScreenResized on a change.
  static void SetScreenSize(int32_t width, int32_t height);
  static void SetFullScreen(bool fullScreen);
  /// The orientation the game asks for.
  static void SetOrientation(ScreenOrientation orientation);
  static void SetInternetReachability(NetworkReachability reachability);

  /// Raised with the new width and height after the screen size changed.
  static Event<int32_t, int32_t>& ScreenResized();
};

}  // namespace quillon::engine
