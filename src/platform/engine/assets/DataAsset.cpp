/*
 * Makes data assets by registered type and runs their load hook, OnEnable, at most once each.
 */
#include "platform/engine/assets/DataAsset.h"

namespace quillon::engine {

const TypeInfo& DataAsset::StaticType() {
  static const TypeInfo type = ClassBuilder<DataAsset, Asset>("Engine.DataAsset").Build();
  return type;
}

Ref<DataAsset> DataAsset::CreateInstance(const TypeInfo& type) {
  if (!type.DerivesFrom(StaticType()) || type.create == nullptr) return nullptr;
  Ref<DataAsset> asset = type.create().As<DataAsset>();
  if (asset) asset->FinishLoading();
  return asset;
}

void DataAsset::FinishLoading() {
  if (loaded_) return;
  // Set before the hook, so a FinishLoading call from inside OnEnable returns at once.
  loaded_ = true;
  OnEnable();
}

}  // namespace quillon::engine
