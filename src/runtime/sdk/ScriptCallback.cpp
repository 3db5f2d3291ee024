/*
 * Invokes an optional script function and catches std::exception, so failures other than Lua
 * errors are reported too.
 */
#include "runtime/sdk/ScriptCallback.h"

#include "core/report/BugReport.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

void CallScriptCallback(const Ref<lua::LuaFunction>& callback, std::string_view tag) {
  if (!callback) return;
  try {
    callback->Invoke();
  } catch (const std::exception& error) {
    BugReport::ReportException(error, tag);
  }
}

}  // namespace quillon
