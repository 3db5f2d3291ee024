#include "diagnostics/report/SendEmail.h"

#include <filesystem>

#include "base/Text.h"
#include "diagnostics/report/MailFeedBack.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/frame/ScreenCapture.h"

namespace quillon {

const TypeInfo& SendEmail::StaticType() {
  static const TypeInfo type = ClassBuilder<SendEmail, engine::Behaviour>("Quillon.SendEmail")
                                   .Field("emailAddres", &SendEmail::emailAddres)
                                   .Field("emailPassword", &SendEmail::emailPassword)
                                   .Field("destEmail", &SendEmail::destEmail)
                                   .Field("smtpServer", &SendEmail::smtpServer)
                                   .Field("smtpPort", &SendEmail::smtpPort)
                                   .Build();
  return type;
}

void SendEmail::Send() {
  MailFeedBack::MailSettings mail;
  mail.smtp = smtpServer;
  mail.port = smtpPort;
  mail.sendMail = emailAddres;
  mail.sendMailPassword = emailPassword;
  mail.receiveMail = destEmail;
  mail.title = "Test Mail";
  mail.content = "This is for testing SMTP mail from GMAIL";
  // The capture button's file, where the screen capture puts a relative path.
  mail.attachment = (std::filesystem::path(engine::Device::Facts().persistentDataPath) / kCapture).string();
  const std::string sender = emailAddres;
  MailFeedBack::Send(
      mail,
      [](const std::optional<std::string>& failure) {
        engine::Debug::Log("email send finished: " + failure.value_or("delivered"));
      },
      [sender](const std::string& certificate, const std::string& chain, const std::string& errors) {
        engine::Debug::Log(Format("{0} {1} {2} {3}", sender, certificate, chain, errors));
      });
}

void SendEmail::OnGUI() {
  if (engine::Gui::Button(engine::Rect(0, 0, 100, 40), "Send")) Send();
  if (engine::Gui::Button(engine::Rect(0, 50, 100, 40), "Capture")) {
    engine::Debug::Log("Capture Screenshot");
    engine::ScreenCapture::CaptureScreenshot(kCapture);
  }
}

}  // namespace quillon
