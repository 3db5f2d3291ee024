/*
 * Enters the content types in the type registry, the classes as one template list and the modes
 * and device facts one by one through their type descriptions. A new content type needs an entry
 * in the matching list to be found by name through this call.
 */
#include "platform/engine/scene/ContentTypes.h"

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/DeviceFacts.h"
#include "platform/engine/scene/Scene.h"

namespace quillon::engine {

void RegisterContentTypes() {
  TypeRegistry::Register<Asset, TextAsset, DataAsset, Texture, Texture2D, Template, AssetBundle,
                         AsyncOperation, AssetBundleCreateRequest, AssetBundleRequest>();
  for (const TypeInfo* type :
       {&TypeOf<TextureFormat>(), &TypeOf<FilterMode>(), &TypeOf<TextureWrapMode>(), &TypeOf<LoadSceneMode>(),
        &TypeOf<RuntimePlatform>(), &TypeOf<SystemLanguage>(), &TypeOf<NetworkReachability>(),
        &TypeOf<ScreenOrientation>(), &TypeOf<OperatingSystemFamily>()}) {
    TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
