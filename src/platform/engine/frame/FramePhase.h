#pragma once
/// Points in the frame where engine systems hook in beside the behaviour calls.

#include <cstdint>

namespace quillon::engine {

/// Where a system's pass runs, as EngineLoop::Step orders them.
enum class FramePhase : uint8_t {
  FrameStart,       ///< after the clock advanced and queued work ran, before Start calls: input
  FixedStep,        ///< in each fixed step, after FixedUpdate: physics and its contacts
  AfterUpdate,      ///< after Update, timed calls and routines: animation
  AfterLateUpdate,  ///< after LateUpdate: layout and visibility
  Gui,              ///< the immediate-mode GUI pass
  Render,           ///< cameras and the frame's draw list
  Present,          ///< the desktop player draws the list, before the end-of-frame routines read the screen
};

inline constexpr int kFramePhaseCount = 7;

}  // namespace quillon::engine
