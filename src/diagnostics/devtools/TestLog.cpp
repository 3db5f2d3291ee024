#include "diagnostics/devtools/TestLog.h"

#include "base/Error.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& TestLog::StaticType() {
  static const TypeInfo type = ClassBuilder<TestLog, engine::Behaviour>("Quillon.TestLog").Build();
  return type;
}

void TestLog::OnEnable() {
  engine::Debug::Log("Test Log");
  engine::Debug::LogWarning("Test Log Warnning");
  engine::Debug::LogError("Test Log Error");
  engine::Debug::LogException(Error("Exception", "Test Log Exception"));
  throw Error("Exception", "Test Throw Exception");
}

}  // namespace quillon
