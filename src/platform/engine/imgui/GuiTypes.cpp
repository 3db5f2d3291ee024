/*
 * Adds five type descriptions to the registry, looking each one up by its full name first so that
 * a repeated call adds nothing twice.
 */
#include "platform/engine/imgui/GuiTypes.h"

#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiStyle.h"

namespace quillon::engine {

void RegisterGuiTypes() {
  for (const TypeInfo* type : {&TypeOf<GuiEventType>(), &GuiEvent::StaticType(), &GuiStyle::StaticType(),
                               &GuiSkin::StaticType(), &GuiDriver::StaticType()}) {
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
