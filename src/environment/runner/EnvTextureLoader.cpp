/*
 * Asks the bundle manager for one texture and keeps the answer with a status that callers can
 * poll. StartLoad passes the stored texturePath, or an empty string when none is set, to
 * LoadTexture; the callback then fills texture and loadStatus, and Clear returns the loader to its
 * waiting state.
 */
#include "environment/runner/EnvTextureLoader.h"

#include "content/bundles/AssetBundleManager.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& EnvTextureLoader::StaticType() {
  using Self = EnvTextureLoader;
  // texture and loadStatus are left out of the registered fields: they are results of a load, not
  // inputs to it.
  static const TypeInfo type = ClassBuilder<Self, Object>("Quillon.Enviroment.EnvTextureLoader")
                                   .Field("id", &Self::id)
                                   .Field("texturePath", &Self::texturePath)
                                   .Field("assetBasePath", &Self::assetBasePath)
                                   .Build();
  return type;
}

EnvTextureLoader::EnvTextureLoader(const std::string& basePath) {
  if (!basePath.empty()) assetBasePath = basePath;
}

void EnvTextureLoader::LoadTexture(const std::string& path) {
  if (path.empty()) {
    engine::Debug::LogWarning("[EnvTextureLoader] LoadTexture fail , path is null or empty, id: " +
                              std::to_string(id));
    return;
  }
  const Ref<AssetBundleManager> bundles = AssetBundleManager::Instance();
  if (!bundles) return;
  // The pending answer holds the loader, so it always has one to report to.
  const Ref<EnvTextureLoader> held = RefTo(this);
  // The path is captured by value because the answer may come after the caller's string is gone.
  bundles->LoadAssetAsync(path, &engine::Texture::StaticType(),
                          AssetCallback::FromCallable([held, path](const Ref<Object>& asset) {
                            EnvTextureLoader* self = held.Get();
                            // An asset that does not convert to a texture takes the FAIL branch; a
                            // texture held from before then stays in place.
                            if (Ref<engine::Texture> loaded = asset.As<engine::Texture>()) {
                              self->texture = std::move(loaded);
                              self->loadStatus = LOADTEXTURESTATUS::SUCCESS;
                            } else {
                              self->loadStatus = LOADTEXTURESTATUS::FAIL;
                              engine::Debug::LogError("[EnvTextureLoader] AsyncLoadTexture fail , path : " +
                                                      path + " , id : " + std::to_string(self->id));
                            }
                          }),
                          TaskPriority::Normal);
}

void EnvTextureLoader::Clear() {
  id = 0;
  texturePath.reset();
  loadStatus = LOADTEXTURESTATUS::WAITFOR;
  texture = nullptr;
}

}  // namespace quillon
