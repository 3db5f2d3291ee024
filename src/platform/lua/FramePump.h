#pragma once
/// The frame pump: drives the scripts' per-frame, late and physics-step tables (UpdateBeat,
/// LateUpdateBeat, FixedUpdateBeat) and the script routines that wait across frames.

#include <string>

#include "base/Ref.h"

namespace quillon::lua {

class State;
class LuaTable;

/// Calls into the beat tables that the layer's own Lua code defines. A failing handler is logged and
/// the others still run. Main thread.
class FramePump {
 public:
  explicit FramePump(State& state);
  ~FramePump();

  /// Looks the three tables up; a missing one logs "Lua table {0} not exists" and leaves the pump
  /// stopped. Returns whether it runs.
  bool Start();
  void Stop();
  bool IsRunning() const { return running_; }

  /// One frame: waits for time and frames advance, then every per-frame handler runs.
  void Update(float deltaTime, float unscaledDeltaTime);
  /// After the frame: the late handlers, then routines waiting for the end of the frame.
  void LateUpdate();
  /// One physics step: the step handlers, then routines waiting for it.
  void FixedUpdate(float fixedDeltaTime);

 private:
  void Dispatch(const Ref<LuaTable>& beat, int argumentCount, double first, double second);

  State& state_;
  Ref<LuaTable> update_;
  Ref<LuaTable> lateUpdate_;
  Ref<LuaTable> fixedUpdate_;
  bool running_ = false;
};

}  // namespace quillon::lua
