#pragma once
/// The calls that behaviours receive repeatedly, every frame or every fixed step.

#include <cstdint>

namespace quillon::engine {

/// A repeated call. Each has its own list of the behaviours that want it.
enum class FrameCall : uint8_t { Update, LateUpdate, FixedUpdate, Gui };

inline constexpr int kFrameCallCount = 4;

}  // namespace quillon::engine
