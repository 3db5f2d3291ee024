#include "platform/engine/input/InputTypes.h"

#include "platform/engine/input/EventSystem.h"
#include "platform/engine/input/GraphicRaycaster.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputDriver.h"

namespace quillon::engine {

void RegisterInputTypes() {
  for (const TypeInfo* type :
       {&TypeOf<KeyCode>(), &TypeOf<TouchPhase>(), &TypeOf<PointerButton>(), &BaseEventData::StaticType(),
        &PointerEventData::StaticType(), &EventSystem::StaticType(), &GraphicRaycaster::StaticType(),
        &InputDriver::StaticType()}) {
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace quillon::engine
