#pragma once
/// A scene component that holds the values a developer tries an environment process with.

#include <cstdint>
#include <string>

#include "environment/process/EnviromentManager.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Values only; it does nothing by itself. Main thread.
class EnviromentTestComp final : public Extends<EnviromentTestComp, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  int32_t id = 0;
  std::string fileName = "enviroment.json";
  std::string key = "TestEnviroment";
  Ref<EnviromentManager> manager;
};

}  // namespace quillon
