/*
 * Describes the two classes to the type system and gives a new skin its four default styles. Each
 * description is a function-local static, built on the first call and returned unchanged by later
 * ones. Of a style, the size, alignment, wrapping and rich text are described; the state colours
 * and padding are not.
 */
#include "platform/engine/imgui/GuiStyle.h"

namespace quillon::engine {

const TypeInfo& GuiStyle::StaticType() {
  static const TypeInfo type = ClassBuilder<GuiStyle, Object>("Engine.GUIStyle")
                                   .Field("fontSize", &GuiStyle::fontSize)
                                   .Field("alignment", &GuiStyle::alignment)
                                   .Field("wordWrap", &GuiStyle::wordWrap)
                                   .Field("richText", &GuiStyle::richText)
                                   .Build();
  return type;
}

const TypeInfo& GuiSkin::StaticType() {
  static const TypeInfo type = ClassBuilder<GuiSkin, Object>("Engine.GUISkin")
                                   .Field("label", &GuiSkin::label)
                                   .Field("button", &GuiSkin::button)
                                   .Field("box", &GuiSkin::box)
                                   .Field("window", &GuiSkin::window)
                                   .Build();
  return type;
}

// Each style is an object of its own, so changing one leaves the other three alone. What isn't set
// here keeps the GuiStyle defaults, such as white text.
GuiSkin::GuiSkin()
    : label(MakeRef<GuiStyle>()),
      button(MakeRef<GuiStyle>()),
      box(MakeRef<GuiStyle>()),
      window(MakeRef<GuiStyle>()) {
  label->wordWrap = true;
  button->alignment = TextAnchor::MiddleCenter;
  button->normal.background = Color(0.3f, 0.3f, 0.3f, 0.9f);
  // Darker than the normal 0.3, so a held button shows.
  button->active.background = Color(0.15f, 0.15f, 0.15f, 0.9f);
  box->alignment = TextAnchor::UpperCenter;
  box->normal.background = Color(0.1f, 0.1f, 0.1f, 0.7f);
  window->alignment = TextAnchor::UpperCenter;
  window->normal.background = Color(0.2f, 0.2f, 0.2f, 0.85f);
}

}  // namespace quillon::engine
