/*
 * Publishes the text widgets, the rectangle tools and the widget extension functions to Lua under
 * fixed names. Each Register opens a scope on the binder it is given, chains script names to C++
 * functions and fields, and closes the scope with End. Where a C++ signature cannot be bound as it
 * stands, a small adapter in an unnamed namespace stands between, to check for null, fix an
 * argument count or convert a widget to its Graphic base. No state is kept here, so the script
 * names and the signatures behind them are the whole contract.
 */
#include "scripting/wraps/UiTextWraps.h"

#include "platform/lua/MapForm.h"
#include "scripting/binders/EngineValueForms.h"
#include "ui/richtext/SpriteText.h"
#include "ui/text/TextPro.h"
#include "ui/widgets/UITool.h"
#include "ui/widgets/WidgetExtension.h"

namespace quillon {

using engine::PointerEventData;
namespace W = WidgetExtension;

// Scripts can reach the shared manager through Instance, which has a getter and no setter, or
// construct a separate one. The three dictionaries are bound as fields, so a script that writes to
// them bypasses LoadFromJson.
void Quillon_SpriteInfoManagerWrap::Register(lua::Binder& binder) {
  using M = SpriteInfoManager;
  binder.Class<M>("SpriteInfoManager")
      .Method("LoadFromJson", &M::LoadFromJson)
      .Method("GetSpriteInfoByID", &M::GetSpriteInfoByID)
      .Method("GetSprite", &M::GetSprite)
      .Method("ConvertShowText", &M::ConvertShowText)
      .Method("ConvertMatch", &M::ConvertMatch)
      .Constructor<>()
      .Variable("spriteInfoDict", &M::spriteInfoDict)
      .Variable("spriteDict", &M::spriteDict)
      .Variable("showDict", &M::showDict)
      .StaticProperty(
          "Instance", +[]() -> Ref<M> { return M::Instance(); })
      .End();
}

void Quillon_UIToolWrap::Register(lua::Binder& binder) {
  // A static library has no instance behind it: scripts call these functions on the UITool table
  // itself.
  binder.StaticLibrary("UITool")
      .Function("RectTransformToScreenSpace", &UITool::RectTransformToScreenSpace)
      .Function("RectTransformToTargetSpace", &UITool::RectTransformToTargetSpace)
      .Function("TransformRect", &UITool::TransformRect)
      .Function("RectTransformSetRect", &UITool::RectTransformSetRect)
      .Function("RectTransformAlignToRect", &UITool::RectTransformAlignToRect)
      .Function("RectTransformCopyRect", &UITool::RectTransformCopyRect)
      .Function("ParseHexColorString", &UITool::ParseHexColorString)
      .Function("CopyTextContent", &UITool::CopyTextContent)
      .End();
}

namespace {
// OnPointerClick takes a plain reference, so the event is tested before it is dereferenced. A nil
// event from a script makes the call do nothing.
void SpriteTextClick(SpriteText& self, Ref<PointerEventData> eventData) {
  if (eventData) self.OnPointerClick(*eventData);
}
}  // namespace

void Quillon_SpriteTextWrap::Register(lua::Binder& binder) {
  // Function entries take no widget and are called on the class, while Method entries need an
  // instance. OnPointerClick goes through the null-checking adapter above.
  binder.Class<SpriteText, engine::Text>("SpriteText")
      .Method("Update", &SpriteText::Update)
      .Function("GetTextNoHref", &SpriteText::GetTextNoHref)
      .Method("OnPointerClick", &SpriteTextClick)
      .Method("SetHrefClickEvent", &SpriteText::SetHrefClickEvent)
      .Function("TextLineFeed", &SpriteText::TextLineFeed)
      .Function("ReplaceSpaceKey", &SpriteText::ReplaceSpaceKey)
      .Variable("imageSize", &SpriteText::imageSize)
      .Variable("imageOffsetY", &SpriteText::imageOffsetY)
      .End();
}

void Engine_UI_TextProWrap::Register(lua::Binder& binder) {
  // The text property is bound with the accessors of engine::Text, so assigning it on a TextPro
  // runs Text::setText.
  binder.Class<TextPro, engine::Text>("TextPro")
      .Method("UpdateText", &TextPro::UpdateText)
      .Method("OnTextChange", &TextPro::OnTextChange)
      .Method("valueChangeCheck", &TextPro::valueChangeCheck)
      .Variable("text_key", &TextPro::text_key)
      .Variable("textWidth", &TextPro::textWidth)
      .Variable("isReplacSpace", &TextPro::isReplacSpace)
      .Property("text", &engine::Text::text, &engine::Text::setText)
      .End();
}

namespace {
// The overloads with their defaults, one branch per argument count.
void Ellipsis2(const Ref<engine::Text>& t, const std::string& s) { W::SetTextWithEllipsis(t, s); }
// A function pointer carries no default arguments, so each count needs a function of its own.
// Leaving replace out here lets SetTextWithEllipsis supply it.
void Ellipsis3(const Ref<engine::Text>& t, const std::string& s, int32_t cull) {
  W::SetTextWithEllipsis(t, s, cull);
}
void Ellipsis4(const Ref<engine::Text>& t, const std::string& s, int32_t cull, const std::string& replace) {
  W::SetTextWithEllipsis(t, s, cull, replace);
}
// The digit counts the widget too: a script calling label:SetDescWithSuffix(s, 5) passes two
// arguments and lands here. The text is a NullableString, so a missing string can be told apart
// from an empty one.
void Suffix3(const Ref<engine::Text>& t, const NullableString& s, int32_t show) {
  W::SetDescWithSuffix(t, s, show);
}
void Suffix4(const Ref<engine::Text>& t, const NullableString& s, int32_t show, const std::string& suffix) {
  W::SetDescWithSuffix(t, s, show, suffix);
}
void AddOption2(const Ref<engine::Dropdown>& d, const std::string& text) { W::AddOption(d, text); }
void AddOption3(const Ref<engine::Dropdown>& d, const std::string& text, const Ref<engine::Sprite>& image) {
  W::AddOption(d, text, image);
}
// The script method must take the exact widget type as self, while the alpha functions work on
// Graphic. Converting the reference first also selects the Graphic overload rather than the
// CanvasGroup one.
template <class T>
float GraphicAlpha(const Ref<T>& graphic) {
  return W::GetAlpha(Ref<engine::Graphic>(graphic));
}
template <class T>
float SetGraphicAlpha(const Ref<T>& graphic, float alpha) {
  return W::SetAlpha(Ref<engine::Graphic>(graphic), alpha);
}
// Ends the scope it receives, so nothing can be chained after it. Text needs further methods and
// therefore adds its alpha pair by hand.
template <class T>
void AlphaOf(lua::ClassScope<T> scope) {
  scope.Method("SetAlpha", &SetGraphicAlpha<T>).Method("GetAlpha", &GraphicAlpha<T>).End();
}
}  // namespace

void WidgetExtensionWrap::Register(lua::Binder& binder) {
  using namespace engine;
  // These are free functions whose first parameter is the RectTransform, which the binder fills
  // with self.
  binder.Class<RectTransform, Component>("RectTransform")
      .Method("SetHeight", &W::SetHeight)
      .Method("SetWidth", &W::SetWidth)
      .Method("GetHeight", &W::GetHeight)
      .Method("GetWidth", &W::GetWidth)
      .Method("SetCenterPos", &W::SetCenterPos)
      .Method("SetRightBottomPos", &W::SetRightBottomPos)
      .Method("SetRightTopPos", &W::SetRightTopPos)
      .Method("SetLeftBottomPos", &W::SetLeftBottomPos)
      .Method("SetLeftTopPos", &W::SetLeftTopPos)
      .Method("SetRect", &W::SetRect)
      .End();
  // CanvasGroup is bound as a Behaviour, not a Graphic, so the templates above do not serve it.
  // The casts pick its overloads, since the bare name of an overloaded function has no single
  // address.
  binder.Class<CanvasGroup, Behaviour>("CanvasGroup")
      .Method("SetAlpha", static_cast<float (*)(const Ref<CanvasGroup>&, float)>(&W::SetAlpha))
      .Method("GetAlpha", static_cast<float (*)(const Ref<CanvasGroup>&)>(&W::GetAlpha))
      .End();
  AlphaOf(binder.Class<Graphic, UIBehaviour>("Graphic"));
  AlphaOf(binder.Class<MaskableGraphic, Graphic>("MaskableGraphic"));
  // Overloads differ by argument count: SetTextWithEllipsis("abc") reaches Ellipsis2, and
  // SetTextWithEllipsis("abc", 5) reaches Ellipsis3.
  binder.Class<Text, MaskableGraphic>("Text")
      .Method("SetAlpha", &SetGraphicAlpha<Text>)
      .Method("GetAlpha", &GraphicAlpha<Text>)
      .Method("SetDescWithSuffix", &Suffix3, &Suffix4)
      .Method("SetTextWithEllipsis", &Ellipsis2, &Ellipsis3, &Ellipsis4)
      .End();
  // SetValueChangedListener is overloaded by widget type, so every widget that binds it must name
  // its own signature in the cast.
  binder.Class<Slider, Selectable>("Slider")
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<Slider>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .End();
  binder.Class<ScrollRect, UIBehaviour>("ScrollRect")
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<ScrollRect>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .End();
  binder.Class<Button, Selectable>("Button")
      .Method("GetTextComponent", &W::GetTextComponent)
      .Method("GetText", &W::GetText)
      .Method("SetMeshText", &W::SetMeshText)
      .Method("SetText", &W::SetText)
      .Method("SetClickListener", &W::SetClickListener)
      .End();
  binder.Class<Scrollbar, Selectable>("Scrollbar")
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<Scrollbar>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .End();
  binder.Class<InputField, Selectable>("InputField")
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<InputField>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .Method("SetEndEditListener", &W::SetEndEditListener)
      .End();
  // AddOption with text alone reaches AddOption2; adding a sprite reaches AddOption3.
  binder.Class<Dropdown, Selectable>("Dropdown")
      .Method("AddOption", &AddOption2, &AddOption3)
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<Dropdown>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .End();
  binder.Class<Toggle, Selectable>("Toggle")
      .Method("SetValueChangedListener",
              static_cast<void (*)(const Ref<Toggle>&, const Ref<lua::LuaFunction>&)>(
                  &W::SetValueChangedListener))
      .End();
}

}  // namespace quillon
