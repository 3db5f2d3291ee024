/*
 * Registers both log enums with the type system, pairing a text name with each enumerator. Each
 * description is built on the first call and shared by reference afterwards.
 */
#include "platform/engine/log/LogType.h"

namespace quillon::engine {

const TypeInfo& DescribeType(TypeTag<LogType>) {
  // The strings are independent of the C++ identifiers: renaming an enumerator leaves its
  // registered name alone, and a new one needs its own Value line.
  static const TypeInfo type = EnumBuilder<LogType>("Engine.LogType")
                                   .Value("Error", LogType::Error)
                                   .Value("Assert", LogType::Assert)
                                   .Value("Warning", LogType::Warning)
                                   .Value("Log", LogType::Log)
                                   .Value("Exception", LogType::Exception)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<StackTraceLogType>) {
  static const TypeInfo type = EnumBuilder<StackTraceLogType>("Engine.StackTraceLogType")
                                   .Value("None", StackTraceLogType::None)
                                   .Value("ScriptOnly", StackTraceLogType::ScriptOnly)
                                   .Value("Full", StackTraceLogType::Full)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
