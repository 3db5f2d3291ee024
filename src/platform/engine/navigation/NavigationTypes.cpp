#include "platform/engine/navigation/NavigationTypes.h"

#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/navigation/NavigationSystem.h"

namespace quillon::engine {

void RegisterNavigationTypes() {
  TypeRegistry::Register<NavMeshData, NavMeshPath, NavigationSystem>();
  for (const TypeInfo* type :
       {&TypeOf<NavMeshPathStatus>(), &TypeOf<NavMeshHit>(), &TypeOf<NavMeshBuildSettings>()}) {
    TypeRegistry::Add(*type);
  }
  // Baked data is the library's own bytes; whether they read shows when the data is added.
  AssetLoaders::Register(NavMeshData::StaticType(), [](const AssetSource& source) -> Ref<Asset> {
    auto data = MakeRef<NavMeshData>(std::vector<uint8_t>(source.bytes.begin(), source.bytes.end()));
    data->SetName(AssetLoaders::NameOf(source.name));
    return data;
  });
}

}  // namespace quillon::engine
