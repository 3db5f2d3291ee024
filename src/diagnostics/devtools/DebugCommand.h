#pragma once
/// The gate of the developer console: a hidden gesture of four corner presses and a sequence of short and
/// long presses in the top-left corner opens it, showing the overlays and a window whose button calls the
/// scripts' "toggle".

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/script/LuaBehaviour.h"

namespace quillon {

/// A corner of the screen, for the order of the corner presses.
enum class ScreenCorner : int32_t { BottomLeft, BottomRight, TopLeft, TopRight };

/// Placed by the scripts or a scene with the console's table bound. Presses are the pointer position in
/// screen pixels from the bottom left; a wrong press or timing only resets the recogniser. Only the
/// component that started last draws the window. Main thread only.
class DebugCommand final : public Extends<DebugCommand, LuaBehaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Settings: the code a new component starts with (1 a short press, 0 a long one) and the order of the
  /// corners. The first code value is a short press and the last corner is not the top-left one, so the
  /// fourth corner press never counts as a code press too.
  static inline std::vector<int32_t> defaultMorseCode{1, 0, 1, 1, 0, 1, 0};
  static inline std::array<ScreenCorner, 4> cornerOrder{ScreenCorner::TopLeft, ScreenCorner::TopRight,
                                                        ScreenCorner::BottomRight, ScreenCorner::BottomLeft};

  /// The component that started last; cleared when it is destroyed.
  static inline Ref<DebugCommand> Instance;

  DebugCommand();

  /// The code sequence; values other than 0 and 1 never match.
  std::vector<int32_t> morseCode = defaultMorseCode;
  /// Seconds: a short press comes sooner than this after the last one, a long one later.
  int32_t fastClickTime = 1;
  /// Seconds: later than this after the last press resets the gesture.
  int32_t slowClickTime = 3;
  /// Side of every tap square, in pixels.
  int32_t boxRange = 200;

  /// Opens or closes the console without the gesture; opening also shows the overlays, closing leaves
  /// them shown, and the code presses alone reopen it.
  void ShowConsoleView(bool isShow);
  /// Whether the console is open.
  bool isVisible() const { return isSucceed_; }

  /// The recogniser's state, for inspection.
  int32_t firstPlace() const { return firstPlace_; }
  int32_t succeedPlace() const { return succeedPlace_; }
  bool firstSucceed() const { return firstSucceed_; }
  const engine::Rect& windowRect() const { return windowRect_; }
  const std::array<int32_t, 4>& morseScopeCodeX() const { return morseScopeCodeX_; }
  const std::array<int32_t, 4>& morseScopeCodeY() const { return morseScopeCodeY_; }

  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The recogniser, once a frame.
  void Update() override;
  /// The window, in the overlay manager's pass.
  void OnCustomGUI();

 private:
  void RebuildCornersX();
  void RebuildCornersY();
  void ResetGesture();
  void OnPress(engine::Vector2 position);
  bool InCorner(int32_t index, engine::Vector2 position) const;
  bool InCodeSquare(engine::Vector2 position) const;
  void OnDrawWindow();

  engine::Rect windowRect_;
  double triggerTime_ = 0;
  int32_t succeedPlace_ = 0;
  bool startTime_ = false;
  bool isfailure_ = false;
  bool isSucceed_ = false;
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
  std::array<int32_t, 4> morseScopeCodeX_{};
  std::array<int32_t, 4> morseScopeCodeY_{};
  int32_t firstPlace_ = 0;
  bool firstSucceed_ = false;
};

/// Shows how long it has been enabled, as "2.50s" or "key - 2.50s", in every GUI pass.
class DebugTimer final : public Extends<DebugTimer, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  std::string key;
  /// GUI pixels from the top left.
  engine::Vector2 position{10, 30};
  /// Seconds since it was enabled.
  float elapse = 0;

  /// The text drawn.
  std::string Text() const;

  void OnEnable() override { elapse = 0; }
  void Update() override;
  void OnGUI() override;
};

}  // namespace quillon
