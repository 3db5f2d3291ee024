/*
 * Keeps an in-memory entry per permission name, with its grant and its count of requests. A
 * request only raises the count; SetGranted alone changes what HasUserAuthorizedPermission
 * answers.
 */
#include "platform/engine/device/Permission.h"

#include "base/OrderedMap.h"

namespace quillon::engine::Permission {

namespace {
struct Entry {
  bool granted = false;
  int requests = 0;
};
OrderedMap<std::string, Entry>& Entries() {
  static OrderedMap<std::string, Entry> entries;
  return entries;
}
}  // namespace

// Looks the name up without adding an entry, so a name never granted or requested reads as not
// authorized.
bool HasUserAuthorizedPermission(std::string_view permission) {
  auto found = Entries().find(std::string(permission));
  return found != Entries().end() && found->second.granted;
}

void RequestUserPermission(std::string_view permission) { ++Entries()[std::string(permission)].requests; }

int RequestCount(std::string_view permission) {
  auto found = Entries().find(std::string(permission));
  return found == Entries().end() ? 0 : found->second.requests;
}

void SetGranted(std::string_view permission, bool granted) {
  Entries()[std::string(permission)].granted = granted;
}

}  // namespace quillon::engine::Permission
