#include "diagnostics/report/MailFeedBack.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "base/Error.h"
#include "base/Text.h"
#include "core/events/EventDispatcher.h"
#include "core/loop/GameLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/frame/ScreenCapture.h"
#include "platform/engine/threading/ThreadPool.h"
#include "runtime/root/GameRuntime.h"

namespace quillon::MailFeedBack {
namespace {

/// Everything one send needs, made on the main thread and handed whole to the worker.
struct Mail {
  std::string url;
  std::string sender;
  std::string password;
  std::vector<std::string> recipients;
  std::string subject;
  std::string body;
  std::string attachment;
  std::string caFile;
  std::string host;
  CertificateListener onCertificate;
};

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    uint32_t block = static_cast<uint8_t>(bytes[i]) << 16;
    if (left > 1) block |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (left > 2) block |= static_cast<uint8_t>(bytes[i + 2]);
    out += kDigits[block >> 18];
    out += kDigits[(block >> 12) & 63];
    out += left > 1 ? kDigits[(block >> 6) & 63] : '=';
    out += left > 2 ? kDigits[block & 63] : '=';
  }
  return out;
}

/// Text that goes into a command or a header: a line break or NUL would end it and start another.
void RequireOneLine(std::string_view text, std::string_view what) {
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
    throw FormatError(std::string(what) + " may not hold a line break");
}

std::string Address(std::string_view text, std::string_view what) {
  RequireOneLine(text, what);
  const std::string_view address = Trim(text);
  const size_t at = address.find('@');
  if (at == 0 || at == std::string_view::npos || at + 1 == address.size() ||
      address.find_first_of(" \t<>,;\"()[]\\") != std::string_view::npos)
    throw FormatError("The " + std::string(what) + " is not a mail address: " + std::string(address));
  return std::string(address);
}

/// Mail lines end in CR LF; a lone CR or LF becomes one, so that the text keeps its lines.
std::string MailLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      lines += text[i];
    }
  }
  return lines;
}

Mail MakeMail(const MailSettings& settings) {
  Mail mail;
  const std::string host = settings.smtp.value_or("");
  if (host.empty() || host.find_first_of(std::string_view("/\\@?#:% \t\r\n\0", 12)) != std::string::npos)
    throw FormatError("The SMTP server is missing or not a host name: " + host);
  if (settings.port <= 0 || settings.port > 65535) throw FormatError("The SMTP port is out of range");
  mail.url = Format("smtp://{0}:{1}", host, settings.port);
  mail.host = host;
  if (!settings.sendMail) throw FormatError("The sender is missing");
  mail.sender = Address(*settings.sendMail, "sender");
  mail.password = settings.sendMailPassword.value_or("");
  if (!settings.receiveMail) throw FormatError("The recipients are missing");
  for (std::string_view part : Split(*settings.receiveMail, ';'))
    if (!part.empty()) mail.recipients.push_back(Address(part, "recipient"));
  if (mail.recipients.empty()) throw FormatError("A recipient must be given");
  mail.subject = settings.title.value_or("");
  RequireOneLine(mail.subject, "The title");
  mail.body = MailLines(settings.content.value_or(""));
  if (!settings.attachment) throw FormatError("The attachment is missing");
  mail.attachment = *settings.attachment;
  if (!mail.attachment.empty() &&
      (std::filesystem::is_directory(mail.attachment) || !std::ifstream(mail.attachment, std::ios::binary)))
    throw IOError("The attachment could not be opened: " + mail.attachment);
  mail.caFile = certificateAuthorityFile;
  return mail;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using CurlList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;
using CurlMime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

void Append(CurlList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (!grown) throw IOError("Out of memory for the mail");
  (void)list.release();
  list.reset(grown);
}

/// The mail's MIME body: the text as quoted-printable UTF-8 (its line breaks stay lines, and libcurl
/// dot-stuffs a line that starts with a dot), then the attachment in base64 under its name.
CurlMime MakeBody(CURL* curl, const Mail& mail) {
  CurlMime mime(curl_mime_init(curl), &curl_mime_free);
  if (!mime) throw IOError("Out of memory for the mail");
  curl_mimepart* text = curl_mime_addpart(mime.get());
  curl_mime_data(text, mail.body.data(), mail.body.size());
  curl_mime_type(text, "text/plain; charset=UTF-8");
  curl_mime_encoder(text, "quoted-printable");
  if (!mail.attachment.empty()) {
    curl_mimepart* file = curl_mime_addpart(mime.get());
    if (curl_mime_filedata(file, mail.attachment.c_str()) != CURLE_OK)
      throw IOError("The attachment could not be opened: " + mail.attachment);
    curl_mime_type(file, "application/octet-stream");
    curl_mime_encoder(file, "base64");
  }
  return mime;
}

/// One connection's certificate check, as its listener is told of it once.
struct CertificateWatch {
  const Mail* mail;
  std::string errors;
  bool told = false;
};

int WatchIndex() {
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

std::string Subject(X509* certificate) {
  if (!certificate) return {};
  char* line = X509_NAME_oneline(X509_get_subject_name(certificate), nullptr, 0);
  std::string subject = line ? line : "";
  OPENSSL_free(line);
  return subject;
}

/// OpenSSL's verdict on each certificate, from the top of the chain down to the server's: it stays the
/// verdict, and the listener hears of the first refusal or of the server's certificate passing.
int WatchVerify(int verified, X509_STORE_CTX* store) {
  auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
  auto* watch =
      ssl ? static_cast<CertificateWatch*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), WatchIndex())) : nullptr;
  if (!watch || watch->told) return verified;
  if (!verified) watch->errors = X509_verify_cert_error_string(X509_STORE_CTX_get_error(store));
  if (verified && X509_STORE_CTX_get_error_depth(store) != 0) return verified;
  watch->told = true;
  std::string chain;
  if (STACK_OF(X509)* certificates = X509_STORE_CTX_get0_chain(store)) {
    for (int i = 0; i < sk_X509_num(certificates); ++i)
      chain += (i == 0 ? "" : " <- ") + Subject(sk_X509_value(certificates, i));
  }
  watch->mail->onCertificate(Subject(X509_STORE_CTX_get0_cert(store)), chain,
                             watch->errors.empty() ? "None" : watch->errors);
  return verified;
}

/// Called as TLS starts: the check also covers the server's name, so that the listener sees that too.
CURLcode WatchCertificate(CURL*, void* context, void* watch) {
  auto* ssl = static_cast<SSL_CTX*>(context);
  const std::string& host = static_cast<CertificateWatch*>(watch)->mail->host;
  X509_VERIFY_PARAM* check = SSL_CTX_get0_param(ssl);
  if (X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) != 1 &&
      X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size()) != 1)
    return CURLE_SSL_CERTPROBLEM;
  SSL_CTX_set_ex_data(ssl, WatchIndex(), watch);
  SSL_CTX_set_verify(ssl, SSL_VERIFY_PEER, &WatchVerify);
  return CURLE_OK;
}

/// Runs the whole SMTP exchange; the server's refusal or a TLS failure throws IOError with the reason.
void Deliver(const Mail& mail) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  CurlHandle curl(initialised ? curl_easy_init() : nullptr, &curl_easy_cleanup);
  if (!curl) throw IOError("The mail client could not start");
  CURL* handle = curl.get();
  char errorBuffer[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(handle, CURLOPT_URL, mail.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  // STARTTLS or nothing: without it the exchange stops before the login is sent.
  curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!mail.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, mail.caFile.c_str());
  CertificateWatch watch{&mail, {}, false};
  if (mail.onCertificate) {
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, &WatchCertificate);
    curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, &watch);
  }
  curl_easy_setopt(handle, CURLOPT_USERNAME, mail.sender.c_str());
  curl_easy_setopt(handle, CURLOPT_PASSWORD, mail.password.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
  // A server that stalls ends the send with false instead of holding a worker for good.
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 100L);
  const std::string from = "<" + mail.sender + ">";
  curl_easy_setopt(handle, CURLOPT_MAIL_FROM, from.c_str());
  CurlList recipients(nullptr, &curl_slist_free_all);
  CurlList headers(nullptr, &curl_slist_free_all);
  Append(headers, "From: <" + mail.sender + ">");
  // One "To" field naming every recipient: a mail may hold only one, and strict servers refuse a second.
  std::string to = "To: ";
  for (const std::string& address : mail.recipients) {
    Append(recipients, "<" + address + ">");
    to += (to.size() > 4 ? ", <" : "<") + address + ">";
  }
  Append(headers, to);
  Append(headers, "Subject: =?UTF-8?B?" + Base64(mail.subject) + "?=");
  curl_easy_setopt(handle, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  const CurlMime body = MakeBody(handle, mail);
  curl_easy_setopt(handle, CURLOPT_MIMEPOST, body.get());
  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) throw IOError(errorBuffer[0] ? errorBuffer : curl_easy_strerror(code));
}

void Complete(const std::string& eventName, const std::optional<std::string>& failure) {
  if (failure) engine::Debug::Log(*failure);
  if (EventDispatcher::HasLuaDispatcher()) EventDispatcher::Emit(eventName, !failure);
}

}  // namespace

void CaptureScreenshotPng(const std::string& path) { engine::ScreenCapture::CaptureScreenshot(path); }

void CaptureScreenshotJpg(const std::string& path, Ref<engine::RawImage> rawImage) {
  const Ref<GameRuntime> runtime = GameRuntime::instance();
  if (!runtime) throw InvalidOperationError("The game runtime is not running");
  runtime->CaptureScreenshotJPG(path, std::move(rawImage));
}

void Send(const MailSettings& settings, std::function<void(const std::optional<std::string>& failure)> onEnd,
          CertificateListener onCertificate) {
  Mail made = MakeMail(settings);
  made.onCertificate = std::move(onCertificate);
  auto mail = std::make_shared<const Mail>(std::move(made));
  engine::ThreadPool::Shared().RunBlocking([mail, onEnd = std::move(onEnd)] {
    std::optional<std::string> failure;
    try {
      Deliver(*mail);
    } catch (const Error& error) {
      failure = error.Message();
    }
    GameLoop::SRunInMainThread([onEnd, failure] { onEnd(failure); });
  });
}

void SendEmail(const MailSettings& settings) {
  try {
    Send(settings, [eventName = settings.luaCallbackName.value_or("")](
                       const std::optional<std::string>& failure) { Complete(eventName, failure); });
  } catch (const Error& error) {
    engine::Debug::Log("邮件发送失败:" + error.Message());
  }
}

}  // namespace quillon::MailFeedBack
