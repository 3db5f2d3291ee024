#pragma once

#include <functional>
#include <string>

#include "base/Delegate.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/controls/Button.h"
#include "ui/forms/Form.h"

namespace quillon {

/// Which buttons a message box offers; AUTO is resolved by MessageBox::Create.
enum class MessageBoxType : int32_t { AUTO = 0, OK = 1, OK_CANCEL = 2 };

/// What a message box shows and does; passed and stored by value. Empty texts keep the template's.
struct MessageBoxInfo {
  MessageBoxType type = MessageBoxType::AUTO;
  std::string title;
  std::string content;
  std::string okText;
  std::string cancelText;
  Delegate<void()> okAction;      ///< run when the box closes through OK; may be empty
  Delegate<void()> cancelAction;  ///< run when the box closes through cancel; may be empty

  /// The body text under its other name.
  const std::string& text() const { return content; }
  void setText(std::string value) { content = std::move(value); }
};

/// The modal box of the system's own code: title, text, OK and optionally cancel and close buttons,
/// made from the launch bundle's template on the canvas layer "mbox/layer". A click runs the button's
/// action, then destroys the box; an action that throws leaves it open. Main thread.
class MessageBox : public Extends<MessageBox, Form> {
 public:
  static const TypeInfo& StaticType();

  /// The launch bundle's template of every box.
  static constexpr const char* templateName = "MessageBoxOKCancel.prefab";
  Ref<engine::Text> title;
  Ref<engine::Text> content;
  Ref<engine::Button> btnOK;
  Ref<engine::Button> btnCancel;
  Ref<engine::Button> btnFastClose;
  MessageBoxInfo messageboxInfo;

  /// Makes and shows a box, the last child of its layer. It reads messageboxInfo when it starts, before
  /// its first frame, so the caller may still change it. Throws when the layer or the template is missing.
  static Ref<MessageBox> Create(MessageBoxInfo info);

  /// Replaces messageboxInfo as given (AUTO stays); effective only before the box starts.
  void SetData(MessageBoxInfo info) { messageboxInfo = std::move(info); }
  /// Fills the widgets that were bound and wires the buttons.
  void Init();
  void OnOKBtnClick();
  void OnCancelBtnClick();
  /// Destroys the box's object at the end of the frame.
  void DestroySelf();

 protected:
  void Start() override;
  void OnDestroyed() override;

 private:
  static Ref<engine::Transform> Layer();
  static Ref<engine::GameObject> MakeFromTemplate(const Ref<engine::Transform>& layer);
  static void SetButtonLabel(const Ref<engine::Button>& button, const std::string& label);
};

/// Stands for the operating system's own message box; this platform has none, so Show does nothing.
namespace MessageBoxTool {
constexpr int MB_OK = 0;
constexpr int MB_OKCANCEL = 1;
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONQUESTION = 32;
constexpr int MB_ICONWARNING = 48;
constexpr int MB_ICONINFORMATION = 64;
constexpr int MB_IDOK = 1;
constexpr int MB_IDCANCEL = 2;

/// Shows nothing and never calls `callback`; callers go on with their own failure path.
void Show(const std::string& title, const std::string& content, int style,
          const std::function<void(int result)>& callback = nullptr);
}  // namespace MessageBoxTool

}  // namespace quillon
