/*
 * Binds the Android bridge, its message component, the device tool and the SDK classes to Lua.
 * Most entries point straight at native members, so argument and result types follow the native
 * signatures; the binary file read is the exception and goes through a lambda. Plain classes get a
 * Constructor entry, whereas the two components, SDKMessageCenter and SDKManager, have none and
 * are reached through their static instance property. Calls, callbacks and state pass to the
 * native objects, and these functions keep nothing themselves.
 */
#include "scripting/wraps/PlatformWraps.h"

#include "platform/android/JavaObject.h"
#include "platform/lua/LuaRef.h"
#include "runtime/android/AndroidInterface.h"
#include "runtime/android/SDKMessageCenter.h"
#include "runtime/device/DeviceTool.h"
#include "runtime/sdk/FireBaseSDK.h"
#include "runtime/sdk/SDKManager.h"

namespace quillon {

// A script can construct a bridge or use the shared one in instance. The streaming prefix is a
// writable field, while androidClass and gameInstance are getters, so the Java objects they hand
// out cannot be replaced from Lua through this list.
void Quillon_AndroidInterfaceWrap::Register(lua::Binder& binder) {
  using Bridge = AndroidInterface;
  binder.Class<Bridge>("AndroidInterface")
      .Method("Init", &Bridge::Init)
      .Method("ToAndroidPath", &Bridge::ToAndroidPath)
      // Bytes travel as a Lua string; nil when the package has no such file.
      .Method(
          "ReadAllBinary",
          +[](const Bridge& bridge, const std::string& path) -> NullableString {
            // The declared return type makes the result a NullableString, the form that can carry
            // both bytes and absence. The plus sign before the lambda turns it into an ordinary
            // function pointer, which works because it captures nothing.
            return bridge.ReadAllBinary(path);
          })
      .Method("ReadAllText", &Bridge::ReadAllText)
      .Method("ExtractFile", &Bridge::ExtractFile)
      .Method("SendMessageToLocal", &Bridge::SendMessageToLocal)
      .Method("InstallApk", &Bridge::InstallApk)
      .Method("EnableTemperatureMonitor", &Bridge::EnableTemperatureMonitor)
      .Method("JumpToPermissionPage", &Bridge::JumpToPermissionPage)
      .Constructor<>()
      .Static("instance", &Bridge::instance)
      .Variable("streamingPrefix", &Bridge::streamingPrefix)
      .Getter("androidClass", &Bridge::androidClass)
      .Getter("gameInstance", &Bridge::gameInstance)
      .Constant("ANDROID_ACTIVITY_CLASS", Bridge::ANDROID_ACTIVITY_CLASS)
      .End();
}

// Traffic runs both ways through this component: the two receive methods take messages in and
// SendMessageToLocal sends them out. Since onMessage is one variable and not an add and remove
// pair, assigning it replaces the handler that was there; code that wants to keep the old one must
// read it first.
void Quillon_SDKMessageCenterWrap::Register(lua::Binder& binder) {
  using Center = SDKMessageCenter;
  binder.Class<Center, engine::Behaviour>("SDKMessageCenter")
      .Method("ReceiveMessageFromLocal", &Center::ReceiveMessageFromLocal)
      .Method("ReceiveMessageFromLocalEx", &Center::ReceiveMessageFromLocalEx)
      .Method("SendMessageToLocal", &Center::SendMessageToLocal)
      .Variable("onMessage", &Center::onMessage)
      .StaticProperty("instance", &Center::instance)
      .End();
}

// GetInstance is a Function and needs no object, while the queries are Methods and must be called
// on one. OnDeviceNetworkChange is exposed as well, so scripts can raise that notification
// themselves.
void Quillon_DeviceToolWrap::Register(lua::Binder& binder) {
  using Tool = DeviceTool;
  // MB_SCALE is cast to double so that it is registered as a floating-point constant, whatever
  // numeric type the native class declares.
  binder.Class<Tool>("DeviceTool")
      .Function("GetInstance", &Tool::GetInstance)
      .Method("GetModel", &Tool::GetModel)
      .Method("IsNotchScreen", &Tool::IsNotchScreen)
      .Method("IsHideNotch", &Tool::IsHideNotch)
      .Method("GetNotchHeight", &Tool::GetNotchHeight)
      .Method("GetCurUsedMemory", &Tool::GetCurUsedMemory)
      .Method("GetCurUsedCPU", &Tool::GetCurUsedCPU)
      .Method("GetTotalMemorySize", &Tool::GetTotalMemorySize)
      .Method("GetFreeMemorySize", &Tool::GetFreeMemorySize)
      .Method("GetTotalDiskSize", &Tool::GetTotalDiskSize)
      .Method("GetFreeDiskSize", &Tool::GetFreeDiskSize)
      .Method("GetManagedUsedMemory", &Tool::GetManagedUsedMemory)
      .Method("GetManagedHeapMemory", &Tool::GetManagedHeapMemory)
      .Method("GetEngineUsedMemory", &Tool::GetEngineUsedMemory)
      .Method("GetEngineReservedMemory", &Tool::GetEngineReservedMemory)
      .Method("GetEngineUnusedReservedMemory", &Tool::GetEngineUnusedReservedMemory)
      .Method("OnDeviceNetworkChange", &Tool::OnDeviceNetworkChange)
      .Method("GetNetworkType", &Tool::GetNetworkType)
      .Method("GetNetOperator", &Tool::GetNetOperator)
      .Method("EnableMonitor", &Tool::EnableMonitor)
      .Method("HasPermission", &Tool::HasPermission)
      .Method("GetPermissionStatus", &Tool::GetPermissionStatus)
      .Method("ShouldShowRequestPermissionRationale", &Tool::ShouldShowRequestPermissionRationale)
      .Method("RequestPermission", &Tool::RequestPermission)
      .Method("SavePictureToLocal", &Tool::SavePictureToLocal)
      .Constructor<>()
      .Constant("MB_SCALE", static_cast<double>(Tool::MB_SCALE))
      .End();
}

// Init and InitWithName are registered under separate names and not as overloads, so a script
// picks one by name and not by its arguments. The getter isInitialized lets it check the state
// without being able to change it.
void Quillon_SDKManagerWrap::Register(lua::Binder& binder) {
  using Manager = SDKManager;
  binder.Class<Manager, engine::Behaviour>("SDKManager")
      .Method("SetSDKName", &Manager::SetSDKName)
      .Method("Init", &Manager::Init)
      .Method("InitWithName", &Manager::InitWithName)
      .Method("Fini", &Manager::Fini)
      .Method("getSDK", &Manager::getSDK)
      .StaticProperty("instance", &Manager::instance)
      .Getter("isInitialized", &Manager::isInitialized)
      .End();
}

// The life cycle is left to the caller: InitSDK, UpdateSDK and FiniSDK are plain methods and
// nothing in this binding calls them. Both nested SDK fields are writable, so an assignment from
// Lua swaps the object the native side holds.
void Quillon_FireBaseSDKWrap::Register(lua::Binder& binder) {
  using Sdk = FireBaseSDK;
  binder.Class<Sdk>("FireBaseSDK")
      .Method("InitSDK", &Sdk::InitSDK)
      .Method("UpdateSDK", &Sdk::UpdateSDK)
      .Method("FiniSDK", &Sdk::FiniSDK)
      .Method("LoginSDK", &Sdk::LoginSDK)
      .Method("LogoutSDK", &Sdk::LogoutSDK)
      .Method("GetToken", &Sdk::GetToken)
      .Constructor<>()
      .Variable("googlePlaySDK", &Sdk::googlePlaySDK)
      .Variable("admobSDK", &Sdk::admobSDK)
      .End();
}

// Loading and showing a rewarded ad are separate calls, and the outcome comes back through the
// four callback variables. Set them before showing an ad, since an event that fires earlier finds
// no script handler. FiniSDK is here, but there is no matching init entry.
void Quillon_AdmobSDKWrap::Register(lua::Binder& binder) {
  using Ads = AdmobSDK;
  binder.Class<Ads>("AdmobSDK")
      .Method("FiniSDK", &Ads::FiniSDK)
      .Method("LoadRewardedAd", &Ads::LoadRewardedAd)
      .Method("ShowRewardedAd", &Ads::ShowRewardedAd)
      .Constructor<>()
      .Variable("onAdPaidCallback", &Ads::onAdPaidCallback)
      .Variable("onAdOpenedCallback", &Ads::onAdOpenedCallback)
      .Variable("onAdClosedCallback", &Ads::onAdClosedCallback)
      .Variable("onAdOpenFailedCallback", &Ads::onAdOpenFailedCallback)
      .End();
}

}  // namespace quillon
