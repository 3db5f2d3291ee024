#pragma once
/// Runs input at the start of every frame: applies what came in, then delivers the UI and mouse events.

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// Lives on the hidden UI host of the running world; made when input is first injected or an event
/// system is enabled. Ending with its world, it forgets all input state. Main thread only.
class InputDriver final : public Extends<InputDriver, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The running world's driver, made when missing; null when no world runs.
  static Ref<InputDriver> Ensure();

  void Awake() override;
  void OnDestroy() override;

 private:
  void BeginFrame();
};

}  // namespace quillon::engine
