/*
 * Holds one process-wide input state and moves it forward once a frame. Inject only queues;
 * BeginFrame clears what belonged to the last frame, runs the feeders, passes each queued event
 * through Apply and then updates the mouse movement and the smoothed axes. The query methods read
 * that state without changing it, so answers stay the same until the next BeginFrame or Reset.
 * Keys and mouse buttons share the same bitsets, and the first finger down also drives the primary
 * mouse button.
 */
#include "platform/engine/input/Input.h"

#include <bitset>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/input/InputDriver.h"
#include "platform/engine/math/Mathf.h"

namespace quillon::engine {

namespace {

constexpr size_t kCodes = 510;
constexpr float kAxisSpeed = 3.0f;       // sensitivity and gravity of the key axes, per second
constexpr float kMouseAxisScale = 0.1f;  // pixels (and wheel steps) to axis units

// `held` lives across frames, while `down`, `up`, `scroll`, `typed` and `applied` describe one
// frame and are cleared by BeginFrame. `queue` collects events for the next frame; `applied`
// records those of the current one.
struct State {
  std::bitset<kCodes> held, down, up;
  Vector2 mouse, mouseDelta, scroll;
  std::string typed;
  std::vector<Touch> touches;
  std::vector<InputEvent> queue, applied;
  std::vector<Delegate<void(int64_t)>> feeders;
  // -1 while no finger has the role.
  int32_t primaryFinger = -1;  // the touch that acts as the primary mouse button
  float horizontal = 0, vertical = 0;
};

State& S() {
  static State state;
  return state;
}

// Maps a code outside 0 to 509 to slot 0, so 510 or -1 cannot index past the bitsets. Slot 0 means
// no key: Press and Release leave it alone, so its bits stay false.
size_t Index(KeyCode key) {
  const auto value = static_cast<int32_t>(key);
  return value >= 0 && static_cast<size_t>(value) < kCodes ? static_cast<size_t>(value) : 0;
}

// A press of a key already held is ignored, so auto-repeat or a second source does not raise
// `down` again.
void Press(KeyCode key) {
  const size_t i = Index(key);
  if (i == 0 || S().held[i]) return;
  S().held[i] = true;
  S().down[i] = true;
}

// Only a held key can go up, so a stray release leaves `up` unset. The `down` bit is left as it
// is, which lets a short press show both edges in one frame.
void Release(KeyCode key) {
  const size_t i = Index(key);
  if (i == 0 || !S().held[i]) return;
  S().held[i] = false;
  S().up[i] = true;
}

struct ButtonKeys {
  std::string_view name;
  std::vector<KeyCode> keys;
};

const std::vector<ButtonKeys>& Buttons() {
  static const std::vector<ButtonKeys> buttons = {
      {"Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}},
      {"Fire2", {KeyCode::LeftAlt, KeyCodes::MouseButton(1)}},
      {"Fire3", {KeyCode::LeftShift, KeyCodes::MouseButton(2)}},
      {"Jump", {KeyCode::Space}},
      {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}},
      {"Cancel", {KeyCode::Escape}},
      {"Horizontal", {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D}},
      {"Vertical", {KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W}},
  };
  return buttons;
}

// Tests the keys of the named button until one passes. The keys count separately: with Return and
// KeypadEnter both held, letting go of Return already makes GetButtonUp("Submit") true while
// GetButton("Submit") stays true. An unknown name throws instead of reading as not pressed.
template <class Test>
bool AnyButtonKey(std::string_view name, Test&& test) {
  for (const ButtonKeys& button : Buttons()) {
    if (button.name != name) continue;
    for (KeyCode key : button.keys) {
      if (test(Index(key))) return true;
    }
    return false;
  }
  throw ArgumentError(Format("Input Button {0} is not setup.", std::string(name)));
}

// Opposite keys held together cancel to 0, and holding both keys of one side still gives 1, not 2.
float RawKeyAxis(KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
  const auto& held = S().held;
  const bool minus = held[Index(negative)] || held[Index(negativeAlt)];
  const bool plus = held[Index(positive)] || held[Index(positiveAlt)];
  return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

// Moves by at most 3 × deltaSeconds and does not overshoot `raw`. At 0.5 with raw -1 and a frame
// of 0.1 s, the value first snaps to 0 and ends at -0.3; without the snap it would end at 0.2,
// still on the old side.
float Smooth(float current, float raw, float deltaSeconds) {
  if (raw != 0.0f && current != 0.0f && Mathf::Sign(raw) != Mathf::Sign(current)) current = 0;  // snap
  return Mathf::MoveTowards(current, raw, kAxisSpeed * deltaSeconds);
}

// Adds a mouse event to the frame's record only. The caller has already set the position and the
// button state, so it is not sent through Apply.
void Synthesize(InputEvent::Type type, Vector2 position) {
  InputEvent mouse;
  mouse.type = type;
  mouse.button = 0;
  mouse.position = position;
  S().applied.push_back(mouse);
}

// Skips ended and canceled touches, which stay listed until the next BeginFrame. A finger that
// lifts and lands again within one frame therefore gets a second entry with the same id.
Touch* FindTouch(int32_t fingerId) {
  for (Touch& touch : S().touches) {
    if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
      return &touch;
  }
  return nullptr;
}

// The event is recorded before it is acted on, which places any synthesized mouse event right
// after its touch in `applied`.
void Apply(const InputEvent& event, float deltaSeconds) {
  State& s = S();
  s.applied.push_back(event);
  switch (event.type) {
    case InputEvent::Type::KeyDown:
      Press(event.key);
      break;
    case InputEvent::Type::KeyUp:
      Release(event.key);
      break;
    case InputEvent::Type::MouseMove:
      s.mouse = event.position;
      break;
    case InputEvent::Type::MouseDown:
      s.mouse = event.position;
      Press(KeyCodes::MouseButton(event.button));
      break;
    case InputEvent::Type::MouseUp:
      s.mouse = event.position;
      Release(KeyCodes::MouseButton(event.button));
      break;
    case InputEvent::Type::Scroll:
      s.scroll += event.delta;
      break;
    case InputEvent::Type::TouchBegin: {
      if (FindTouch(event.fingerId) != nullptr) break;  // already down
      s.touches.push_back(
          {event.fingerId, event.position, event.position, Vector2(), deltaSeconds, 1, TouchPhase::Began});
      // Only a finger that lands while the role is free takes it. With fingers 0 and 1 down,
      // lifting 0 frees the role but does not hand it to 1; the next touch to begin gets it.
      if (s.primaryFinger < 0) {
        s.primaryFinger = event.fingerId;
        s.mouse = event.position;
        Press(KeyCode::Mouse0);
        Synthesize(InputEvent::Type::MouseDown, event.position);
      }
      break;
    }
    case InputEvent::Type::TouchMove:
      if (Touch* touch = FindTouch(event.fingerId)) {
        // Adds up, because several moves can arrive in one frame: going from x 10 to 13 and then
        // to 20 gives a delta of 10, not 7.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        // A touch that moves in its first frame stays Began, otherwise readers would miss its
        // start.
        if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
        if (event.fingerId == s.primaryFinger) s.mouse = event.position;
      }
      break;
    case InputEvent::Type::TouchEnd:
    case InputEvent::Type::TouchCancel:
      if (Touch* touch = FindTouch(event.fingerId)) {
        // The final event may carry a last movement, so it is counted before the phase changes. A
        // touch that begins and ends in the same frame is seen only with its final phase.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        touch->phase = event.type == InputEvent::Type::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
        if (event.fingerId == s.primaryFinger) {
          s.primaryFinger = -1;
          s.mouse = event.position;
          Release(KeyCode::Mouse0);
          Synthesize(InputEvent::Type::MouseUp, event.position);
        }
      }
      break;
    case InputEvent::Type::Text:
      s.typed += event.text;
      break;
  }
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<TouchPhase>) {
  static const TypeInfo type = EnumBuilder<TouchPhase>("Engine.TouchPhase")
                                   .Value("Began", TouchPhase::Began)
                                   .Value("Moved", TouchPhase::Moved)
                                   .Value("Stationary", TouchPhase::Stationary)
                                   .Value("Ended", TouchPhase::Ended)
                                   .Value("Canceled", TouchPhase::Canceled)
                                   .Build();
  return type;
}

bool Input::GetKey(KeyCode key) { return Index(key) != 0 && S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Index(key) != 0 && S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Index(key) != 0 && S().up[Index(key)]; }

bool Input::GetButton(std::string_view name) {
  return AnyButtonKey(name, [](size_t i) { return S().held[i]; });
}
bool Input::GetButtonDown(std::string_view name) {
  return AnyButtonKey(name, [](size_t i) { return S().down[i]; });
}
bool Input::GetButtonUp(std::string_view name) {
  return AnyButtonKey(name, [](size_t i) { return S().up[i]; });
}

// The range is checked before the number becomes a key code, so another number reads as not
// pressed.
bool Input::GetMouseButton(int button) {
  return button >= 0 && button <= 6 && GetKey(KeyCodes::MouseButton(button));
}
bool Input::GetMouseButtonDown(int button) {
  return button >= 0 && button <= 6 && GetKeyDown(KeyCodes::MouseButton(button));
}
bool Input::GetMouseButtonUp(int button) {
  return button >= 0 && button <= 6 && GetKeyUp(KeyCodes::MouseButton(button));
}

bool Input::anyKey() { return S().held.any(); }
bool Input::anyKeyDown() { return S().down.any(); }

float Input::GetAxisRaw(std::string_view name) {
  if (name == "Horizontal")
    return RawKeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return RawKeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  if (name == "Mouse X") return S().mouseDelta.x * kMouseAxisScale;
  if (name == "Mouse Y") return S().mouseDelta.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return S().scroll.y * kMouseAxisScale;
  throw ArgumentError(Format("Input Axis {0} is not setup.", std::string(name)));
}

// Only the two key axes have a smoothed value; the rest, and the error for an unknown name, come
// from GetAxisRaw.
float Input::GetAxis(std::string_view name) {
  if (name == "Horizontal") return S().horizontal;
  if (name == "Vertical") return S().vertical;
  return GetAxisRaw(name);
}

Vector3 Input::mousePosition() { return Vector3(S().mouse.x, S().mouse.y, 0); }
Vector2 Input::mouseDelta() { return S().mouseDelta; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
const std::string& Input::inputString() { return S().typed; }

int32_t Input::touchCount() { return static_cast<int32_t>(S().touches.size()); }

Touch Input::GetTouch(int32_t index) {
  if (index < 0 || index >= touchCount())
    throw IndexError(Format("no touch {0} of {1}", index, touchCount()));
  return S().touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

void Input::Inject(InputEvent event) {
  InputDriver::Ensure();  // someone must apply it at the next frame
  S().queue.push_back(std::move(event));
}

const std::vector<InputEvent>& Input::FrameEvents() { return S().applied; }

void Input::AddFeeder(Delegate<void(int64_t)> feeder) {
  InputDriver::Ensure();
  S().feeders.push_back(std::move(feeder));
}

void Input::RemoveFeeder(const Delegate<void(int64_t)>& feeder) {
  std::erase_if(S().feeders, [&](const auto& known) { return known == feeder; });
}

// The order matters: edges are cleared before new ones are set, feeders run before the queue is
// taken so their events count in this same frame, and the axes come last because they read the
// keys just applied.
void Input::BeginFrame(int64_t frame, float deltaSeconds) {
  State& s = S();
  s.down.reset();
  s.up.reset();
  s.scroll = Vector2();
  s.typed.clear();
  s.applied.clear();
  // Finished touches were visible for the frame in which they ended and go now. The others start
  // out Stationary until a move arrives.
  std::erase_if(s.touches, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : s.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = Vector2();
    touch.deltaTime = deltaSeconds;
  }
  // Iterates over a copy, since a feeder may add or remove feeders while it runs.
  for (const auto& feeder : std::vector<Delegate<void(int64_t)>>(s.feeders)) feeder(frame);
  const Vector2 lastMouse = s.mouse;
  std::vector<InputEvent> queued;
  // Leaves the shared queue empty, so whatever is injected later waits for the next frame.
  queued.swap(s.queue);
  for (const InputEvent& event : queued) Apply(event, deltaSeconds);
  // The net movement over all events of the frame: from x 100 to 130 gives 30, and "Mouse X" reads
  // 3.
  s.mouseDelta = s.mouse - lastMouse;
  s.horizontal = Smooth(s.horizontal, GetAxisRaw("Horizontal"), deltaSeconds);
  s.vertical = Smooth(s.vertical, GetAxisRaw("Vertical"), deltaSeconds);
}

// Drops held keys without raising `up` for them.
void Input::Reset() { S() = State(); }

}  // namespace quillon::engine
