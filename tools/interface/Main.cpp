// quillon-interface: prints the reference of the script interface, as the player registers it.
#include <cstdio>

#include "platform/lua/Log.h"
#include "scripting/binders/InterfaceReference.h"

int main() {
  // The binders' timing lines are not part of the reference.
  quillon::lua::SetLogSink([](quillon::lua::LogLevel, std::string_view) {});
  std::string reference = quillon::PlayerInterfaceReference();
  std::fwrite(reference.data(), 1, reference.size(), stdout);
  return 0;
}
