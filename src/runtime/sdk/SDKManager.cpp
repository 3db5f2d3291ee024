/*
 * Owns the one platform SDK and drives it through its life. Awake claims the instance slot, Init
 * picks the SDK by name and starts it, Update steps it, and Fini releases it at quit or
 * destruction. The sdk reference itself is the state: null means not created or already finished.
 */
#include "runtime/sdk/SDKManager.h"

#include "core/config/GameAppInfo.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/GameObject.h"
#include "runtime/sdk/FireBaseSDK.h"

namespace quillon {

namespace {

WeakRef<SDKManager>& InstanceSlot() {
  // Held weakly, so the slot does not keep a manager alive; instance() gives null once it is gone.
  static WeakRef<SDKManager> instance;
  return instance;
}

}  // namespace

const TypeInfo& SDKManager::StaticType() {
  using Self = SDKManager;
  static const TypeInfo type =
      ClassBuilder<Self, engine::Behaviour>("Quillon.SDKManager")
          .Field("sdkType", &Self::sdkType, FieldFlags::Public | FieldFlags::NonSerialized)
          .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<SDKManager::SDKType>) {
  using SDKType = SDKManager::SDKType;
  static const TypeInfo type = EnumBuilder<SDKType>("Quillon.SDKManager.SDKType")
                                   .Value("test", SDKType::test)
                                   .Value("steam", SDKType::steam)
                                   .Value("oriel", SDKType::oriel)
                                   .Value("steamtest", SDKType::steamtest)
                                   .Value("pc", SDKType::pc)
                                   .Build();
  return type;
}

Ref<SDKManager> SDKManager::instance() { return InstanceSlot().Lock(); }

void SDKManager::Awake() {
  // A second manager leaves here with inCharge_ false and is not kept across scene loads.
  if (instance()) return;
  InstanceSlot() = RefTo(this);
  inCharge_ = true;
  engine::EngineObject::DontDestroyOnLoad(GetGameObject());
}

void SDKManager::Update() {
  if (sdk) sdk->UpdateSDK();
}

void SDKManager::OnDestroy() {
  // OnApplicationQuit may have finished the SDK already; Fini then finds null and returns.
  Fini();
  // Only the manager that owns the slot clears it, so destroying a duplicate leaves the first in
  // place.
  if (inCharge_ && instance().Get() == this) InstanceSlot() = nullptr;
}

bool SDKManager::Init() { return InitWithName(GameAppInfo::sdkName); }

bool SDKManager::InitWithName(const std::string& sdkName) {
  if (sdk) return false;
  sdk = CreateSDK(sdkName);
  // An unknown name counts as success, yet isInitialized() stays false because no SDK was made.
  return sdk ? sdk->InitSDK() : true;
}

Ref<ISDK> SDKManager::CreateSDK(const std::string& sdkName) {
  engine::Debug::Log("CreateSDK: " + sdkName);
  if (sdkName == "googleplay") return MakeRef<FireBaseSDK>();
  engine::Debug::LogWarning("Failed find sdk class for: " + sdkName);
  return nullptr;
}

void SDKManager::SetSDKName(const std::string& name) {
  // Looks the name up among those listed in DescribeType, so "steam" gives SDKType::steam. The
  // result does not affect which SDK CreateSDK makes.
  const std::optional<int64_t> value = TypeOf<SDKType>().EnumValueOf(name);
  if (!value) {
    engine::Debug::LogWarning("ArgumentError: no SDKType is named " + name);
    sdkType = SDKType::test;
    return;
  }
  sdkType = static_cast<SDKType>(*value);
}

void SDKManager::Fini() {
  if (!sdk) return;
  engine::Debug::Log("SDK fini: " + sdk->GetType().name);
  // The member is emptied before FiniSDK runs, so a nested Fini returns at once and getSDK()
  // already gives null.
  Ref<ISDK> finished = std::move(sdk);
  sdk = nullptr;
  finished->FiniSDK();
}

}  // namespace quillon
