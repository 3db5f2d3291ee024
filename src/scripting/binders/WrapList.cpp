/*
 * Runs a group's registrations in list order, opening and closing a module around each entry that
 * names one.
 */
#include "scripting/binders/WrapList.h"

namespace quillon {

void RegisterWraps(lua::Binder& binder, std::span<const WrapEntry> entries) {
  for (const WrapEntry& entry : entries) {
    if (entry.module.empty()) {
      entry.registerWrap(binder);
      continue;
    }
    binder.OpenModule(entry.module);
    entry.registerWrap(binder);
    binder.CloseModule();
  }
}

}  // namespace quillon
