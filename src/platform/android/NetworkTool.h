#pragma once

#include <mutex>
#include <string>

#include "platform/android/JavaObject.h"

namespace quillon::android {

/// The Java side's network observer. Types: -1 unknown, 0 no connection, 1 Wi-Fi, 2 mobile. A desktop
/// cannot tell, so the type starts unknown; tests and the desktop player set it. Once the observer runs,
/// every change of type is sent to the scripts as {"type":"networkChange","networkType":N}. Thread-safe.
class NetworkTool : public Extends<NetworkTool, JavaObject> {
 public:
  static const TypeInfo& StaticType();
  static Ref<JavaClass> DescribeClass();

  static constexpr int32_t kUnknown = -1;

  NetworkTool();

  void StartNetworkObserver();
  int32_t GetNetworkType() const;
  std::string GetNetOperator() const;

  /// The network the device is on now; reported to the scripts when it changed and the observer runs.
  void SetNetworkType(int32_t type);
  void SetNetOperator(std::string name);
  bool IsObserving() const;

 private:
  mutable std::mutex mutex_;
  int32_t type_ = kUnknown;
  std::string operator_;
  bool observing_ = false;
};

}  // namespace quillon::android
