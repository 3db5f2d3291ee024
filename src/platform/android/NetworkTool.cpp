/*
 * Holds the network type, the operator name and whether an observer was started, all under one
 * mutex because setters and Java calls may come from different threads. A type set from outside is
 * stored first and then, if observed, posted to the scripts as an event.
 */
#include "platform/android/NetworkTool.h"

#include "platform/android/ScriptMessages.h"

namespace quillon::android {

const TypeInfo& NetworkTool::StaticType() {
  static const TypeInfo type = ClassBuilder<NetworkTool, JavaObject>("Android.NetworkTool").Build();
  return type;
}

Ref<JavaClass> NetworkTool::DescribeClass() {
  static const Ref<JavaClass> javaClass =
      JavaClassBuilder<NetworkTool>("com.vendrel.game.NetworkTool")
          .Method("startNetworkObserver", &NetworkTool::StartNetworkObserver)
          .Method("getNetworkType", &NetworkTool::GetNetworkType)
          .Method("getNetOperator", &NetworkTool::GetNetOperator)
          .Build();
  return javaClass;
}

NetworkTool::NetworkTool() : Extends(DescribeClass()) {}

void NetworkTool::StartNetworkObserver() {
  std::lock_guard lock(mutex_);
  observing_ = true;
}

int32_t NetworkTool::GetNetworkType() const {
  std::lock_guard lock(mutex_);
  return type_;
}

std::string NetworkTool::GetNetOperator() const {
  std::lock_guard lock(mutex_);
  return operator_;
}

void NetworkTool::SetNetworkType(int32_t type) {
  {
    std::lock_guard lock(mutex_);
    // Setting the same type again sends nothing. A change made before the observer starts is
    // stored silently, and starting the observer later does not report it.
    if (type_ == type) return;
    type_ = type;
    if (!observing_) return;
  }
  // Posted after the inner block has released mutex_, so the post never runs with the lock held.
  PostToScripts(EventMessage("networkChange", {{"networkType", type}}));
}

void NetworkTool::SetNetOperator(std::string name) {
  std::lock_guard lock(mutex_);
  operator_ = std::move(name);
}

bool NetworkTool::IsObserving() const {
  std::lock_guard lock(mutex_);
  return observing_;
}

}  // namespace quillon::android
