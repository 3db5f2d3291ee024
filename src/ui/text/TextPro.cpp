/*
 * Looks a key up, puts the result in the widget, then passes the widget's text through the space
 * replacement when that is switched on.
 */
#include "ui/text/TextPro.h"

#include "runtime/text/Language.h"
#include "ui/richtext/SpriteText.h"

namespace quillon {

const TypeInfo& TextPro::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TextPro, engine::Text>("Engine.UI.TextPro")
          .Field("text_key", &TextPro::text_key, FieldFlags::SerializeField)
          .Field("textWidth", &TextPro::textWidth, FieldFlags::SerializeField)
          .Field("isReplacSpace", &TextPro::isReplacSpace, FieldFlags::SerializeField)
          .Build();
  return type;
}

void TextPro::UpdateText() {
  setText(Language::GetText(text_key));
  OnTextChange();
}

void TextPro::OnTextChange() {
  // Works on whatever the widget holds, so text set without a key is covered too.
  if (isReplacSpace) setText(SpriteText::ReplaceSpaceKey(text()));
}

}  // namespace quillon
