#include "platform/engine/text/Text.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::Text;

namespace {

std::string TextOf(const Text& text) { return text.text(); }
void SetText(Text& text, std::string value) { text.setText(std::move(value)); }
int32_t VisibleCount(Text& text, std::string value, engine::Vector2 extents) {
  return text.VisibleCharacterCount(value, extents);
}

}  // namespace

void Engine_UI_TextWrap::Register(lua::Binder& binder) {
  binder.Class<Text, engine::MaskableGraphic>("Text")
      .Method("VisibleCharacterCount", &VisibleCount)
      .Property("text", &TextOf, &SetText)
      .Property("font", &Text::font, &Text::setFont)
      .Property("fontSize", &Text::fontSize, &Text::setFontSize)
      .Property("fontStyle", &Text::fontStyle, &Text::setFontStyle)
      .Property("lineSpacing", &Text::lineSpacing, &Text::setLineSpacing)
      .Property("supportRichText", &Text::supportRichText, &Text::setSupportRichText)
      .Property("alignment", &Text::alignment, &Text::setAlignment)
      .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::setHorizontalOverflow)
      .Property("verticalOverflow", &Text::verticalOverflow, &Text::setVerticalOverflow)
      .Property("resizeTextForBestFit", &Text::resizeTextForBestFit, &Text::setResizeTextForBestFit)
      .Property("resizeTextMinSize", &Text::resizeTextMinSize, &Text::setResizeTextMinSize)
      .Property("resizeTextMaxSize", &Text::resizeTextMaxSize, &Text::setResizeTextMaxSize)
      .Getter("preferredWidth", &Text::preferredWidth)
      .Getter("preferredHeight", &Text::preferredHeight)
      .Getter("pixelsPerUnit", &Text::pixelsPerUnit)
      .End();
}

}  // namespace quillon::wraps
