/*
 * Registers the panel's parts as serialized fields, hides the keyboard object on start and answers
 * a check on the operating system's name.
 */
#include "ui/text/IME.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

const TypeInfo& IME::StaticType() {
  static const TypeInfo type =
      ClassBuilder<IME, engine::Behaviour>("Quillon.IME")
          .Field("keyboard", &IME::keyboard, FieldFlags::SerializeField)
          .Field("textComposition", &IME::textComposition, FieldFlags::SerializeField)
          .Field("textTitle", &IME::textTitle, FieldFlags::SerializeField)
          .Field("candidatePanel", &IME::candidatePanel, FieldFlags::SerializeField)
          .Field("textCandidate", &IME::textCandidate, FieldFlags::SerializeField)
          .Build();
  return type;
}

// Only the start is compared, so any edition or build text after it still matches.
bool IME::CheckIfWin7() { return engine::Device::Facts().operatingSystem.starts_with("Windows 7"); }

void IME::Start() {
  // Deactivating the object also hides its children; with no keyboard assigned, nothing happens.
  if (keyboard) keyboard->GetGameObject()->SetActive(false);
}

void IME::OnDestroy() { engine::Debug::Log("IME behaviour destroy."); }

}  // namespace quillon
