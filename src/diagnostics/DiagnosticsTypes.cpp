/*
 * Enters the diagnostics types in the type registry in two steps: the classes as one list, then
 * two further types one by one, each looked up by full name first.
 */
#include "diagnostics/DiagnosticsTypes.h"

#include "core/profiling/ProfilerTool.h"
#include "diagnostics/devtools/BVHDebugInfo.h"
#include "diagnostics/devtools/DebugCommand.h"
#include "diagnostics/devtools/FpsDisplay.h"
#include "diagnostics/devtools/ParticleSystemProfiler.h"
#include "diagnostics/devtools/PlayAnimationForDebug.h"
#include "diagnostics/devtools/TestLog.h"
#include "diagnostics/devtools/TestUILinearSpace.h"
#include "diagnostics/devtools/TransformDebug.h"
#include "diagnostics/logview/LogErrorView.h"
#include "diagnostics/logview/LogView.h"
#include "diagnostics/logview/OutLog.h"
#include "diagnostics/report/SendEmail.h"

namespace quillon {

void RegisterDiagnosticsTypes() {
  TypeRegistry::Register<LogView, LogErrorView, OutLog, FpsDisplay, DebugCommand, DebugTimer,
                         ParticleSystemProfiler, TransformDebug, PlayAnimationForDebug, BVHDebugInfo, TestLog,
                         TestUILinearSpace, SendEmail>();
  for (const TypeInfo* type : {&TypeOf<LogFilter>(), &TypeOf<ProfilerType>()}) {
    // A type already registered under this full name stays as it is, and the second Add is
    // skipped. This lets other code register LogFilter or ProfilerType before this function runs.
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace quillon
