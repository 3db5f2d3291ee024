#pragma once
/// The base of the scene-settings sections: each reads its part of the document into the scene and can
/// write the scene's state back.

#include "base/Ref.h"
#include "base/TypeInfo.h"
#include "data/json/JsonData.h"

namespace quillon {

class SceneSetting;

/// Every operation takes the whole document, never the section. The base operations do nothing.
/// Main thread.
class ISceneSerializer : public Extends<ISceneSerializer, Object> {
 public:
  static const TypeInfo& StaticType();

  /// The owning scene settings.
  WeakRef<SceneSetting> editor;

  /// Stores the owner, then runs OnInit.
  void SetEditor(const Ref<SceneSetting>& owner);

  virtual void OnInit() {}
  virtual void OnDestroy() {}
  /// Finds the scene objects the section works on.
  virtual void Refresh() {}
  /// Forgets or removes what the section placed.
  virtual void Clear() {}
  virtual void Load(const Ref<JsonData>& sceneData) { (void)sceneData; }
  virtual void Save(const Ref<JsonData>& sceneData) { (void)sceneData; }
  /// Applies the section last read or written again.
  virtual void ReloadData() {}

 protected:
  /// The owner; throws InvalidOperationError when it is gone.
  Ref<SceneSetting> Editor() const;
};

}  // namespace quillon
