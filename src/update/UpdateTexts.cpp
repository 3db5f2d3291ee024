/*
 * Gives the update stages their localized texts and message boxes by forwarding to Language and
 * MessageBox.
 */
#include "update/UpdateTexts.h"

#include <vector>

#include "base/Text.h"
#include "platform/engine/log/Debug.h"
#include "runtime/text/Language.h"

namespace quillon::UpdateTexts {

std::string Get(const std::string& key) { return Language::GetText(key); }

std::string Format(const std::string& key, std::initializer_list<Variant> args) {
  const std::vector<Variant> values(args);
  return Language::GetTextFormat(key, values);
}

// Divides by 1024 * 1024, so 1,572,864 bytes give "1.5". The qualified name is needed because this
// namespace's own Format, which takes a text key, hides the general one.
std::string Megabytes(double bytes) { return quillon::Format("{0:F1}", bytes / 1048576.0); }

void ShowBox(MessageBoxType type, std::string title, std::string content, std::string okText,
             std::function<void()> okAction, std::function<void()> cancelAction) {
  MessageBoxInfo info{
      .type = type, .title = std::move(title), .content = std::move(content), .okText = std::move(okText)};
  // An empty function is not wrapped, so the box's action stays unset and cannot call an empty
  // target.
  if (okAction) info.okAction = Delegate<void()>::FromCallable(std::move(okAction));
  if (cancelAction) info.cancelAction = Delegate<void()>::FromCallable(std::move(cancelAction));
  // A box that cannot be created is logged, and the exception does not reach the calling stage.
  try {
    MessageBox::Create(std::move(info));
  } catch (const std::exception& failure) {
    engine::Debug::LogError(failure.what());
  }
}

}  // namespace quillon::UpdateTexts
