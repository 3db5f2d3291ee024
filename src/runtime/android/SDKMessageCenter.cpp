/*
 * Relays strings between the Java side and the scripts through a single live component. Awake
 * claims a process-wide slot that instance reads, and OnDestroy gives it up. Incoming text goes to
 * onMessage, outgoing text to the Android bridge.
 */
#include "runtime/android/SDKMessageCenter.h"

#include "base/Error.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "runtime/android/AndroidInterface.h"

namespace quillon {

namespace {

// Holds a weak reference, so the slot does not keep the component alive.
WeakRef<SDKMessageCenter>& InstanceSlot() {
  static WeakRef<SDKMessageCenter> instance;
  return instance;
}

}  // namespace

const TypeInfo& SDKMessageCenter::StaticType() {
  using Self = SDKMessageCenter;
  static const TypeInfo type = ClassBuilder<Self, engine::Behaviour>("Quillon.SDKMessageCenter")
                                   .Method("ReceiveMessageFromLocal", &Self::ReceiveMessageFromLocal)
                                   .Method("ReceiveMessageFromLocalEx", &Self::ReceiveMessageFromLocalEx)
                                   .Method("SendMessageToLocal", &Self::SendMessageToLocal)
                                   .Build();
  return type;
}

Ref<SDKMessageCenter> SDKMessageCenter::instance() { return InstanceSlot().Lock(); }

void SDKMessageCenter::Awake() {
  if (Ref<SDKMessageCenter> current = instance(); current && current.Get() != this) {
    throw InvalidOperationError("SDKMessageCenter has been initialized.");
  }
  InstanceSlot() = RefTo(this);
}

void SDKMessageCenter::OnDestroy() {
  // A second component refused by Awake is destroyed too; the test keeps it from clearing the slot
  // of the one that holds it.
  if (instance().Get() == this) InstanceSlot() = nullptr;
  onMessage = nullptr;
}

void SDKMessageCenter::ReceiveMessageFromLocal(const std::string& message) {
  if (onMessage) onMessage->Invoke(message);
}

void SDKMessageCenter::ReceiveMessageFromLocalEx(const std::string&) {}

void SDKMessageCenter::SendMessageToLocal(const std::string& message) {
  if (AndroidInterface::instance) AndroidInterface::instance->SendMessageToLocal(message);
}

}  // namespace quillon
