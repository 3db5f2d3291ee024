#pragma once
/// The parts of an on-screen composition panel, held for the scripts.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon {

/// Hides its panel when it starts. Nothing here fills the panel: the platforms this runs on compose text
/// themselves, so the switch has no effect. Main thread only.
class IME : public Extends<IME, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::RectTransform> keyboard;
  Ref<engine::Text> textComposition;
  Ref<engine::Text> textTitle;
  Ref<engine::RectTransform> candidatePanel;
  Ref<engine::Text> textCandidate;

  void EnableIme(bool) {}
  /// Whether the operating system's description starts with "Windows 7".
  static bool CheckIfWin7();

  void Start() override;
  void OnDestroy() override;
};

}  // namespace quillon
