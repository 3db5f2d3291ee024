/*
 * Links a section to its owning scene settings through a weak reference, so the section does not
 * keep its owner alive.
 */
#include "scene/settings/ISceneSerializer.h"

#include "base/Error.h"
#include "scene/settings/SceneSetting.h"

namespace quillon {

const TypeInfo& ISceneSerializer::StaticType() {
  static const TypeInfo type = ClassBuilder<ISceneSerializer, Object>("Quillon.ISceneSerializer").Build();
  return type;
}

void ISceneSerializer::SetEditor(const Ref<SceneSetting>& owner) {
  editor = owner;
  // Runs after the owner is stored, so an OnInit override can already call Editor().
  OnInit();
}

Ref<SceneSetting> ISceneSerializer::Editor() const {
  Ref<SceneSetting> owner = editor.Lock();
  if (!owner) throw InvalidOperationError("the scene-settings section has no scene settings");
  return owner;
}

}  // namespace quillon
