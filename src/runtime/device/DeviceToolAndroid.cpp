/*
 * Answers the device questions through three Java objects taken from the game instance: one for
 * the device, one for the screen and one for the network. The constructor fetches them, and most
 * methods then just forward a call. The method names and the types given to Call must agree with
 * the Java side, which the C++ compiler cannot check. The notch height, the network type and
 * picture saving need extra steps here.
 */
#include "runtime/device/DeviceToolAndroid.h"

#include "base/Error.h"
#include "content/files/FileTool.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

using android::JavaObject;
using android::JavaValue;

const TypeInfo& DeviceToolAndroid::StaticType() {
  static const TypeInfo type =
      ClassBuilder<DeviceToolAndroid, DeviceTool>("Quillon.DeviceToolAndroid").Build();
  return type;
}

// The game instance must not be null, since the initialisers use it at once;
// DeviceTool::GetInstance tests it beforehand. They read the member because the parameter has been
// moved from, so gameInstance_ must be declared before the other three members.
DeviceToolAndroid::DeviceToolAndroid(Ref<JavaObject> gameInstance)
    : gameInstance_(std::move(gameInstance)),
      deviceTool_(gameInstance_->Get<Ref<JavaObject>>("deviceTool")),
      screenAdapter_(gameInstance_->Get<Ref<JavaObject>>("screenAdapter")),
      networkTool_(gameInstance_->Get<Ref<JavaObject>>("networkTool")) {
  // Making the tool thus has an effect on the Java side: the observer is asked to start before
  // this object can be asked for the network type.
  networkTool_->Call<void>("startNetworkObserver");
  const int32_t sdk = deviceTool_->GetJavaClass()->CallStatic<int32_t>("getAndroidSdkInt");
  engine::Debug::Log("android sdk verions:" + ToText(sdk));
  engine::Debug::Log("android target sdk version:" +
                     ToText(deviceTool_->Call<int32_t>("getTargetSdkVersion")));
}

std::string DeviceToolAndroid::GetModel() {
  // The model comes from a static Java method, so the call goes through the object's class and not
  // the object.
  return deviceTool_->GetJavaClass()->CallStatic<std::string>("getModel");
}
bool DeviceToolAndroid::IsNotchScreen() { return screenAdapter_->Call<bool>("isNotchScreen"); }
bool DeviceToolAndroid::IsHideNotch() { return screenAdapter_->Call<bool>("isHideNotch"); }

int32_t DeviceToolAndroid::GetNotchHeight() {
  const JavaValue::Ints size = screenAdapter_->Call<JavaValue::Ints>("getNotchSize");
  // Guards the index below against a short array; more than two elements are accepted.
  if (size.size() < 2) throw IndexError("the notch size has " + ToText(size.size()) + " elements, not 2");
  // The second element is the height: a size of {80, 96} gives 96.
  return size[1];
}

float DeviceToolAndroid::GetCurUsedMemory() { return deviceTool_->Call<float>("getCurrentUsedMemory"); }
float DeviceToolAndroid::GetCurUsedCPU() { return deviceTool_->Call<float>("getCurrentUsedCPU"); }
float DeviceToolAndroid::GetTotalMemorySize() { return deviceTool_->Call<float>("getTotalMemorySize"); }
float DeviceToolAndroid::GetFreeMemorySize() { return deviceTool_->Call<float>("getFreeMemorySize"); }
float DeviceToolAndroid::GetTotalDiskSize() { return deviceTool_->Call<float>("getTotalDiskSize"); }
float DeviceToolAndroid::GetFreeDiskSize() { return deviceTool_->Call<float>("getFreeDiskSize"); }

int32_t DeviceToolAndroid::GetNetworkType() {
  const int32_t type = networkTool_->Call<int32_t>("getNetworkType");
  engine::Debug::Log("DeviceToolAndroid GetNetworkType:" + ToText(type));
  // Only -1 leads to the engine's answer. A 0 from Java means no connection and is kept, so the
  // fallback does not override a known state. The log line above shows Java's number, which can
  // differ from the one returned.
  return type == static_cast<int32_t>(NetworkType::Unknown) ? ReachabilityNetworkType() : type;
}

std::string DeviceToolAndroid::GetNetOperator() { return networkTool_->Call<std::string>("getNetOperator"); }
void DeviceToolAndroid::EnableMonitor(bool enable) { deviceTool_->Call<void>("enableMonitor", enable); }

bool DeviceToolAndroid::HasPermission(const std::string& permission) {
  return deviceTool_->Call<bool>("hasPermission", permission);
}

int32_t DeviceToolAndroid::GetPermissionStatus(const std::string& permission) {
  return deviceTool_->Call<int32_t>("getPermissionStatus", permission);
}

bool DeviceToolAndroid::ShouldShowRequestPermissionRationale(const std::string& permission) {
  return deviceTool_->Call<bool>("shouldShowRequestPermissionRationale", permission);
}

void DeviceToolAndroid::RequestPermission(int32_t requestCode, const std::string& permission) {
  deviceTool_->Call<void>("requestPermission", requestCode, permission);
}

int32_t DeviceToolAndroid::SavePictureToLocal(const std::string& imagePath, const std::string& fileName,
                                              const std::string& folderName) {
  // Stays without a value when the picture cannot be read. The call below is made all the same, so
  // the result code still comes from Java. An empty file differs: it gives a present array of
  // length 0.
  std::optional<JavaValue::Bytes> bytes;
  if (std::optional<std::string> read = FileTool::ReadAllBytesSafe(imagePath)) {
    // The file arrives as a string of chars, so it is copied into the byte array type that the
    // Java call takes.
    bytes = JavaValue::Bytes(read->begin(), read->end());
  }
  return deviceTool_->Call<int32_t>("saveImage", bytes, fileName, folderName);
}

}  // namespace quillon
