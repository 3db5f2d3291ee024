#pragma once
/// A control that picks one of a list of options.

#include <string>
#include <vector>

#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiEvent.h"
#include "platform/engine/ui/controls/Selectable.h"

namespace quillon::engine {

/// One entry: a text and an optional image.
struct DropdownOption {
  std::string text;
  Ref<Sprite> image;
};

/// The chosen option's text and image show in the caption. A click opens or closes the list (shown
/// reports which). onValueChanged fires synchronously on every change, also when code sets the value.
/// Main thread only.
class Dropdown final : public Extends<Dropdown, Selectable>,
                       public IPointerClickHandler,
                       public ISubmitHandler {
 public:
  static const TypeInfo& StaticType();

  const std::vector<DropdownOption>& options() const { return options_; }
  void setOptions(std::vector<DropdownOption> options);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  /// The chosen index, kept within the options.
  int32_t value() const { return value_; }
  void setValue(int32_t value) { Set(value, true); }
  void SetValueWithoutNotify(int32_t value) { Set(value, false); }
  Ref<Text> captionText;
  Ref<Image> captionImage;
  UiEvent<int32_t> onValueChanged;

  void RefreshShownValue();
  void Show() { shown_ = true; }
  void Hide() { shown_ = false; }
  bool IsShown() const { return shown_; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 protected:
  void OnDestroyed() override;

 private:
  void Set(int32_t value, bool notify);

  std::vector<DropdownOption> options_;
  int32_t value_ = 0;
  bool shown_ = false;
};

}  // namespace quillon::engine
