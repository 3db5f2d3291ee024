// Feeds the rich text its markup: links, placeholders and tokens of any shape go through the sprite
// table's conversion, the widget's parse, its pooled images and a full layout and mesh fill in one frame.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/richtext/SpriteText.h"

using namespace quillon;

namespace {
struct Screen {
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<SpriteText> text;
  Screen() {
    engine::RegisterCoreTypes();
    Ref<engine::GameObject> canvas = engine::GameObject::Create("canvas");
    canvas->AddComponent<engine::Canvas>();
    Ref<engine::GameObject> object = engine::GameObject::Create("text");
    object->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform::Of(object)->SetSizeDelta({200, 60});
    text = object->AddComponent<SpriteText>();
    SpriteInfoManager& table = *SpriteInfoManager::Instance();
    table.showDict.insert_or_assign("a", 1);
    table.spriteInfoDict.insert_or_assign(1,
                                          MakeRef<SpriteInfo>(SpriteInfoRecord{1, "a", "a", 3, 0.1f, true}));
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Screen screen;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string converted = SpriteInfoManager::Instance()->ConvertShowText(input, size % 40);
  SpriteText::GetTextNoHref(input);
  screen.text->setText(converted);
  screen.loop->Step(0.05f);
  screen.text->setText(input);
  screen.loop->Step(0.05f);
  return 0;
}
