/*
 * Enabling adds a delegate bound to OnCustomGUI to the manager's list, and disabling binds an
 * equal one, matched by object and method, to remove it.
 */
#include "ui/overlays/IMUIBase.h"

#include "ui/overlays/IMUIManager.h"

namespace quillon {

const TypeInfo& IMUIBase::StaticType() {
  static const TypeInfo type = ClassBuilder<IMUIBase, engine::Behaviour>("Quillon.IMUIBase").Build();
  return type;
}

void IMUIBase::OnEnable() {
  IMUIManager::Add(IMUIManager::OnGUIDelegate::Bind(this, &IMUIBase::OnCustomGUI));
}

void IMUIBase::OnDisable() {
  IMUIManager::Remove(IMUIManager::OnGUIDelegate::Bind(this, &IMUIBase::OnCustomGUI));
}

}  // namespace quillon
