#pragma once
/// Swaps every UI graphic below an object to a grey material and back.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Graphic.h"

namespace quillon {

/// Takes the graphics below it once, when it is created (inactive ones included); graphics added later
/// are not affected. A grey state asked for before that is applied then. Main thread only.
class UIGray final : public Extends<UIGray, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Asset> grayMat;
  std::vector<Ref<engine::Graphic>> graphics;
  std::vector<Ref<engine::Asset>> originalMats;
  bool isInit = false;
  bool initState = false;
  bool saveState = false;

  void Init();
  void SetGray(bool state);
  bool GetIsInit() const { return isInit; }

  void Awake() override { Init(); }
};

}  // namespace quillon
