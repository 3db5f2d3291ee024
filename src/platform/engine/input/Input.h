#pragma once
/// The state of the keyboard, mouse and touches in the current frame, and the way input gets in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Delegate.h"
#include "platform/engine/input/KeyCode.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"

namespace quillon::engine {

/// Where a touch is in its life.
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

/// One finger on the screen this frame; positions are pixels from the bottom left.
struct Touch {
  int32_t fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;
  Vector2 deltaPosition;  ///< since the last frame
  float deltaTime = 0;
  int32_t tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

/// One piece of input from the device, the player or a test; applied at the start of the next frame.
struct InputEvent {
  enum class Type : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Scroll,
    TouchBegin,
    TouchMove,
    TouchEnd,
    TouchCancel,
    Text
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int32_t button = 0;  ///< mouse button 0 to 6
  int32_t fingerId = 0;
  Vector2 position;  ///< mouse and touch events
  Vector2 delta;     ///< scroll events
  std::string text;  ///< typed text, UTF-8
};

/// Read from anywhere on the main thread; the frame's state changes only at the start of a frame, when
/// the input queued since the last one is applied in order. A key or button pressed and released between
/// two frames reads as down and up in the same frame. A touch also acts as the primary mouse button at
/// its position. Named buttons: "Fire1" (LeftControl, Mouse0), "Fire2" (LeftAlt, Mouse1), "Fire3"
/// (LeftShift, Mouse2), "Jump" (Space), "Submit" (Return, KeypadEnter), "Cancel" (Escape),
/// "Horizontal" and "Vertical" (their keys). Axes: "Horizontal" (Left/Right arrows, A/D), "Vertical"
/// (Down/Up arrows, S/W), both smoothed toward their raw -1, 0 or 1 at 3 per second (snapping through
/// zero when reversed), and "Mouse X", "Mouse Y", "Mouse ScrollWheel" (the frame's movement and wheel
/// × 0.1). Asking for another name throws ArgumentError. Main thread only.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  /// Mouse buttons 0 (left) to 6.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Whether any key or mouse button is held, or went down this frame.
  static bool anyKey();
  static bool anyKeyDown();
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  /// Pixels from the bottom left; z is 0.
  static Vector3 mousePosition();
  /// How far the pointer moved with this frame's input, in pixels.
  static Vector2 mouseDelta();
  static Vector2 mouseScrollDelta();
  /// Text typed this frame, UTF-8.
  static const std::string& inputString();

  static int32_t touchCount();
  /// Throws IndexError outside [0, touchCount()).
  static Touch GetTouch(int32_t index);
  static const std::vector<Touch>& touches();
  static bool touchSupported() { return true; }
  static bool multiTouchEnabled() { return true; }

  /// Queues input for the next frame.
  static void Inject(InputEvent event);
  /// What was applied at the start of this frame, in order; a touch's mouse events follow it.
  static const std::vector<InputEvent>& FrameEvents();
  /// A source of input asked at the start of every frame, before the queue is applied, with the frame's
  /// number: the player's input script feeds itself in this way.
  static void AddFeeder(Delegate<void(int64_t frame)> feeder);
  static void RemoveFeeder(const Delegate<void(int64_t frame)>& feeder);

  /// Starts the frame: asks the feeders, applies the queue and updates the axes over `deltaSeconds`. The
  /// input driver calls it.
  static void BeginFrame(int64_t frame, float deltaSeconds);
  /// Forgets all state, queued input and feeders.
  static void Reset();
};

const TypeInfo& DescribeType(TypeTag<TouchPhase>);

}  // namespace quillon::engine
