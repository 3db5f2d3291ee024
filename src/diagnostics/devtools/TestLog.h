#pragma once
/// Emits one log line of each level and two exceptions when enabled, to try the log road.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// The second exception leaves the enable call, for the engine's unhandled-exception road. Main thread.
class TestLog final : public Extends<TestLog, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  void OnEnable() override;
};

}  // namespace quillon
