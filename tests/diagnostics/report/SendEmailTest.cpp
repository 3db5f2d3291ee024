#include "diagnostics/report/SendEmail.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Files.h"
#include "core/support/CoreTest.h"
#include "diagnostics/report/MailFeedBack.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/input/Input.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using engine::LogType;

/// The test component on screen, with its account and server set as a scene sets them, and its capture
/// going to a folder of the test's own.
class SendEmailTest : public testing::CoreTest {
 protected:
  SendEmailTest() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::DeviceFacts facts = engine::Device::Facts();
    previousFacts = facts;
    facts.persistentDataPath = folder.string();
    engine::Device::SetFacts(facts);
    engine::Device::SetScreenSize(320, 200);
    Loop();
  }
  ~SendEmailTest() override {
    MailFeedBack::certificateAuthorityFile.clear();
    engine::Device::SetFacts(previousFacts);
    fs::remove_all(folder);
  }

  Ref<SendEmail> Place(int port) {
    Ref<SendEmail> component = engine::GameObject::Create("mail test")->AddComponent<SendEmail>();
    component->emailAddres = "tester@game.test";
    component->emailPassword = "abcdefghijklmnop";
    component->destEmail = "team@game.test";
    component->smtpServer = "127.0.0.1";
    component->smtpPort = port;
    Step();  // the first pass makes the GUI driver
    return component;
  }
  /// A press and release at a point in GUI pixels, from the top left.
  void Click(float x, float y) {
    for (auto type : {engine::InputEvent::Type::MouseDown, engine::InputEvent::Type::MouseUp}) {
      engine::Input::Inject({.type = type, .button = 0, .position = {x, 200 - y}});
      Step();
    }
  }
  bool FramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  fs::path folder = fs::temp_directory_path() / ("send-email-" + std::to_string(::getpid()));
  engine::DeviceFacts previousFacts;
};

// Capture, then Send: the capture arrives attached to the test mail, the certificate check is logged with
// what it saw, and the account's password appears in no log line.
TEST_F(SendEmailTest, TheButtonsCaptureTheScreenAndMailItOverStartTls) {
  testing::PythonPeer server("smtp_peer.py",
                             {folder.string(), "tls", "tester@game.test", "abcdefghijklmnop"});
  MailFeedBack::certificateAuthorityFile = (folder / "ca.pem").string();
  Place(server.Port());

  Click(50, 70);  // "Capture"
  EXPECT_EQ(log.Count(LogType::Log, "Capture Screenshot"), 1);
  ASSERT_TRUE(FramesUntil([&] { return fs::exists(folder / SendEmail::kCapture); }));
  Click(50, 20);  // "Send"
  ASSERT_TRUE(FramesUntil([&] { return log.Count(LogType::Log, "email send finished: ") == 1; }));
  EXPECT_EQ(log.Count(LogType::Log, "email send finished: delivered"), 1);
  EXPECT_EQ(log.Count(LogType::Log,
                      "tester@game.test /CN=127.0.0.1 /CN=127.0.0.1 <- /CN=Quillon Test "
                      "Authority None"),
            1);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("abcdefghijklmnop"), std::string::npos);

  const std::string mail = ReadFile(folder / "mail-1.eml").value_or("");
  EXPECT_EQ(ReadFile(folder / "mail-1.json"), R"({"from": "tester@game.test", "to": ["team@game.test"]})");
  EXPECT_NE(mail.find("Subject: =?UTF-8?B?VGVzdCBNYWls?="), std::string::npos) << mail;  // "Test Mail"
  EXPECT_NE(mail.find("This is for testing SMTP mail from GMAIL"), std::string::npos);
  EXPECT_NE(mail.find("filename=\"screen.png\""), std::string::npos);
  EXPECT_NE(mail.find("iVBORw0KGgo"), std::string::npos);  // the PNG's signature in base64
}

// A server whose certificate does not validate is refused with the check's reason, before the login.
TEST_F(SendEmailTest, AnUntrustedServerIsRefusedAndTheCheckSaysWhy) {
  testing::PythonPeer server("smtp_peer.py",
                             {folder.string(), "untrusted", "tester@game.test", "abcdefghijklmnop"});
  MailFeedBack::certificateAuthorityFile = (folder / "ca.pem").string();
  Place(server.Port());
  ASSERT_TRUE(WriteFileAtomic(folder / SendEmail::kCapture, "not really a picture"));
  Click(50, 20);
  ASSERT_TRUE(FramesUntil([&] { return log.Count(LogType::Log, "email send finished: ") == 1; }));
  EXPECT_EQ(log.Count(LogType::Log, "email send finished: delivered"), 0);
  EXPECT_EQ(log.Count(LogType::Log, "tester@game.test /CN=127.0.0.1 "), 1);
  EXPECT_EQ(log.Count(LogType::Log, " None"), 0);
  while (server.Readable()) EXPECT_FALSE(server.ReadLine().value_or("").starts_with("auth "));
}

}  // namespace
}  // namespace quillon
