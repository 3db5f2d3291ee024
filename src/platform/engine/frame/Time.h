#pragma once
/// The running engine's clock, read from anywhere on the main thread; zeros when no engine runs.

#include <cstdint>

namespace quillon::engine::Time {

float DeltaTime();
float UnscaledDeltaTime();
float FixedDeltaTime();
void SetFixedDeltaTime(float seconds);
/// Scaled seconds since the first frame.
float TimeSinceStart();
float UnscaledTime();
float FixedTime();
float RealtimeSinceStartup();
double RealtimeSinceStartupAsDouble();
int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
float MaximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
bool InFixedTimeStep();

}  // namespace quillon::engine::Time
