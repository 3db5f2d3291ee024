#pragma once
/// A development component that tries the mail road: one button captures the screen, the other mails the
/// capture to the test recipient over STARTTLS, logging what the certificate check saw and how the send
/// ended.

#include <cstdint>
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// The account and its server are set on the scene object; the component holds no state between sends.
/// Main thread only.
class SendEmail final : public Extends<SendEmail, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The test account's address, also its login.
  std::string emailAddres;
  std::string emailPassword;
  /// The recipient of the test mail.
  std::string destEmail;
  /// The test account's SMTP server and port.
  std::string smtpServer;
  int32_t smtpPort = 25;

  /// The capture the buttons share, in the writable folder.
  static constexpr const char* kCapture = "screen.png";

  /// Mails the capture; settings that cannot make a mail throw.
  void Send();

  void OnGUI() override;
};

}  // namespace quillon
