#pragma once

#include <string_view>

#include "base/Ref.h"

namespace quillon {

namespace lua {
class LuaFunction;
}

/// Calls a script callback with no arguments when it is set; a script error goes to BugReport with
/// `tag`, so that a service's report never throws into the service. Main thread.
void CallScriptCallback(const Ref<lua::LuaFunction>& callback, std::string_view tag);

}  // namespace quillon
