#pragma once
/// Runs the immediate-mode GUI pass once for each GUI event of a frame.

#include <vector>

#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/UiDrawList.h"

namespace quillon::engine {

/// Lives on the hidden UI host; made when a GUI control is first used. After the late calls it turns the
/// frame's input into GUI events (mouse down, up, move or drag, wheel, key down and up, one key down for
/// each typed character) followed by a repaint. The engine's own GUI call handles the first; this driver
/// then runs OnGUI of every enabled behaviour again for each of the others. The repaint's draws replace
/// the last frame's in the draw list's GUI part. A script or control may keep an event past its frame: it
/// is then never reused. Main thread only.
class GuiDriver final : public Extends<GuiDriver, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The running world's driver, made when missing; null when no world runs.
  static Ref<GuiDriver> Ensure();

  /// The events of this frame, in the order the pass runs them.
  const std::vector<Ref<GuiEvent>>& FrameEvents() const { return events_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void PrepareEvents();
  void RunRemainingEvents();
  /// An event of this type at this position, otherwise blank: a spare from an earlier frame that nobody
  /// else holds any longer, or a new one.
  Ref<GuiEvent> Take(GuiEventType type, Vector2 mouse);

  std::vector<Ref<GuiEvent>> events_;
  /// Events of earlier frames, reused so that a steady frame allocates none.
  std::vector<Ref<GuiEvent>> spare_;
};

}  // namespace quillon::engine
