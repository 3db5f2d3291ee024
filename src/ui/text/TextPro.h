#pragma once
/// A text widget that shows the text of a language key.

#include <string>

#include "platform/engine/text/Text.h"

namespace quillon {

/// At start and at every UpdateText it shows Language.GetText(text_key); with `isReplacSpace` its spaces
/// become no-break spaces, and OnTextChange and valueChangeCheck apply that again. Main thread only.
class TextPro : public Extends<TextPro, engine::Text> {
 public:
  static const TypeInfo& StaticType();

  std::string text_key;
  /// Stored for the scripts only.
  float textWidth = 0;
  bool isReplacSpace = false;

  /// Shows the key's text.
  void UpdateText();
  /// Applies the space replacement to the text shown.
  void OnTextChange();
  void valueChangeCheck() { OnTextChange(); }

  void Start() override { UpdateText(); }
};

}  // namespace quillon
