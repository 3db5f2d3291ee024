#pragma once
/// The speed rule that the accelerating motions share.

#include "platform/engine/math/Mathf.h"

namespace quillon {

/// A speed that changes by `accelerate` per second between `startTime` and `endTime` seconds after
/// enable, and then keeps what it reached. Without reverse motion a speed that would change sign stops
/// at 0 and stays there until the scripts write `speed` or `accelerate`, or re-enable the component.
struct Acceleration {
  float speed = 0;
  float accelerate = 0;
  float startTime = 0;
  float endTime = 0;
  bool enableReverseMotion = true;
  float elapse = 0;

  void Restart() {
    elapse = 0;
    held_ = false;
  }

  /// Advances the clock by `dt` and returns the speed to move with.
  float Step(float dt) {
    if (held_ && (speed != 0 || accelerate != heldAccelerate_)) held_ = false;
    if (endTime > elapse) {
      elapse += dt;
      if (startTime <= elapse && engine::Mathf::Abs(accelerate) > engine::Mathf::Epsilon && !held_) {
        float v = speed + accelerate * dt;
        // Landing exactly on 0 counts as reaching it too; only a start from rest may pick a direction.
        if (!enableReverseMotion && (v * speed < 0 || (v == 0 && speed != 0))) {
          v = 0;
          held_ = true;
          heldAccelerate_ = accelerate;
        }
        speed = v;
      }
    }
    return engine::Mathf::Abs(speed) > engine::Mathf::Epsilon ? speed : 0.0f;
  }

 private:
  bool held_ = false;
  float heldAccelerate_ = 0;
};

}  // namespace quillon
