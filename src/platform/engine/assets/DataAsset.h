#pragma once

#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// The base of the game's own data records that live as assets: a subclass declares its fields in the
/// type registry, and bundles and templates fill them from JSON. It can also be made in code. Main thread.
class DataAsset : public Extends<DataAsset, Asset> {
 public:
  static const TypeInfo& StaticType();

  /// A new asset of a registered DataAsset subclass, its load hook already run; null for a type that is
  /// not one or cannot be made.
  static Ref<DataAsset> CreateInstance(const TypeInfo& type);
  template <class T>
  static Ref<T> CreateInstance() {
    return CreateInstance(T::StaticType()).template As<T>();
  }

  /// Runs the load hook once; loaders call it after the fields are set.
  void FinishLoading();

 protected:
  /// Called once the asset is made and its fields are set, before anyone else sees it.
  virtual void OnEnable() {}

 private:
  bool loaded_ = false;
};

}  // namespace quillon::engine
