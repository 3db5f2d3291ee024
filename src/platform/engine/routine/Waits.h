#pragma once
/// What a routine can wait for: `co_await WaitForSeconds{0.5f};`. A plain `co_yield nullptr;` waits for
/// the next frame.

namespace quillon::engine {

/// Resumes after the Update calls of the next frame.
struct NextFrame {};
/// Resumes after the Update calls of the first later frame at which this much scaled time has passed.
struct WaitForSeconds {
  float seconds = 0;
};
/// As WaitForSeconds, in real time since start-up, unaffected by the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0;
};
/// Resumes after the next fixed step.
struct WaitForFixedUpdate {};
/// Resumes at the end of the current frame, after rendering and before deferred destruction.
struct WaitForEndOfFrame {};

}  // namespace quillon::engine
