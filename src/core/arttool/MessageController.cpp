/*
 * Keeps an ordered list of handlers per message name, with one mutex guarding the whole map.
 * Registration, removal and clearing work under the lock, while a broadcast copies the list under
 * it and calls the handlers after releasing it.
 */
#include "core/arttool/MessageController.h"

#include <algorithm>

namespace quillon::ArtTool {

const TypeInfo& MessageController::StaticType() {
  static const TypeInfo type =
      ClassBuilder<MessageController, Object>("Quillon.ArtTool.MessageController").Build();
  return type;
}

void MessageController::Register(const std::string& name, MessageHandler handle) {
  std::lock_guard lock(syncRoot_);
  // Indexing creates the list on first use, which is what makes the name known.
  msgDics_[name].push_back(std::move(handle));
}

void MessageController::Remove(const std::string& name, const MessageHandler& handle) {
  std::lock_guard lock(syncRoot_);
  auto found = msgDics_.find(name);
  if (found == msgDics_.end()) return;
  auto& handlers = found->second;
  // Relies on delegate equality. Erasing the last handler leaves an empty list, so the name stays
  // known.
  auto first = std::find(handlers.begin(), handlers.end(), handle);
  if (first != handlers.end()) handlers.erase(first);
}

void MessageController::ClearByName(const std::string& name) {
  std::lock_guard lock(syncRoot_);
  auto found = msgDics_.find(name);
  if (found != msgDics_.end()) found->second.clear();
}

void MessageController::ClearAll() {
  std::lock_guard lock(syncRoot_);
  msgDics_.clear();
}

bool MessageController::IsKnown(const std::string& name) const {
  std::lock_guard lock(syncRoot_);
  return msgDics_.contains(name);
}

void MessageController::Broadcast(const std::string& name, const Variant& msg) {
  std::vector<MessageHandler> handlers;
  {
    std::lock_guard lock(syncRoot_);
    auto found = msgDics_.find(name);
    if (found == msgDics_.end()) return;
    // Copied because handlers may register or remove during the calls; one removed after this
    // point is still called in this broadcast.
    handlers = found->second;
  }
  for (const MessageHandler& handler : handlers) {
    if (handler) handler(std::vector<Variant>{msg});
  }
}

}  // namespace quillon::ArtTool
