#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "runtime/sdk/ISDK.h"

namespace quillon {

/// Creates the SDK of the build's store platform (GameAppInfo::sdkName), steps it every frame and
/// finishes it at quit or when the component goes. The first manager stays in charge; a later one does
/// nothing. Start-up creates it and calls Init at the first start of the process. Main thread.
class SDKManager : public Extends<SDKManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  enum class SDKType : int32_t { test = 0, steam = 1, oriel = 2, steamtest = 3, pc = 4 };

  /// The manager in charge, or null.
  static Ref<SDKManager> instance();

  /// InitWithName(GameAppInfo::sdkName).
  bool Init();
  /// False when an SDK exists already; otherwise creates one and returns its InitSDK(), or true when no
  /// SDK serves the name.
  bool InitWithName(const std::string& sdkName);
  /// "googleplay" gives a FireBaseSDK; any other name a warning and null.
  Ref<ISDK> CreateSDK(const std::string& sdkName);
  /// The SDKType of that exact name; another name sets `test`, with a warning.
  void SetSDKName(const std::string& name);
  /// Finishes and drops the SDK.
  void Fini();
  bool isInitialized() const { return static_cast<bool>(sdk); }
  Ref<ISDK> getSDK() const { return sdk; }

  Ref<ISDK> sdk;
  SDKType sdkType = SDKType::test;

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override { Fini(); }
  void OnDestroy() override;

 private:
  bool inCharge_ = false;
};

const TypeInfo& DescribeType(TypeTag<SDKManager::SDKType>);

}  // namespace quillon
