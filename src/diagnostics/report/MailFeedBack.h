#pragma once
/// Feedback by mail: the scripts capture the screen and send the player's text with any file attached,
/// over SMTP with STARTTLS required and the server's certificate checked. Each send runs on its own in
/// the background; its end reaches the scripts as the event they named, with whether the server took it.

#include <functional>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "platform/engine/ui/RawImage.h"

namespace quillon::MailFeedBack {

/// The scripts' mail settings; an absent text is none.
struct MailSettings {
  std::optional<std::string> smtp;  ///< the server's host name
  int32_t port = 0;
  std::optional<std::string> sendMail;  ///< the sender's address, also the login
  std::optional<std::string> sendMailPassword;
  std::optional<std::string> receiveMail;  ///< addresses separated by ";"
  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<std::string> attachment;  ///< a file path; "" for none
  std::optional<std::string> luaCallbackName;
};

/// Certificate authorities that validate the server, as a PEM file; empty uses the system's store. A
/// deployment setting, not the scripts'.
inline std::string certificateAuthorityFile;

/// The screen as a PNG file at the end of the frame; a relative path lies in the writable folder.
void CaptureScreenshotPng(const std::string& path);
/// The screen as a JPG file at the end of the frame, also shown in the raw image.
void CaptureScreenshotJpg(const std::string& path, Ref<engine::RawImage> rawImage);
/// Starts one send and returns at once. Settings that cannot make a mail (no server, a bad address, a line
/// break in an address or the subject, an unreadable attachment) are logged and send nothing, and no
/// event follows. Main thread.
void SendEmail(const MailSettings& settings);

/// What the check of the server's certificate saw: the certificate, its chain from the server up, and the
/// problems found, "None" when it validates (chain of trust and the server's name). Runs on the send's
/// worker, before the certificate is taken or refused.
using CertificateListener =
    std::function<void(const std::string& certificate, const std::string& chain, const std::string& errors)>;

/// The send behind SendEmail for callers that take its end themselves. Settings that cannot make a mail
/// throw, and nothing is sent; otherwise the send runs in the background and `onEnd` runs on the main
/// thread with the failure's text, or none when the server took the mail. Main thread.
void Send(const MailSettings& settings, std::function<void(const std::optional<std::string>& failure)> onEnd,
          CertificateListener onCertificate = {});

}  // namespace quillon::MailFeedBack
