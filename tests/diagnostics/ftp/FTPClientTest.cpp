#include "diagnostics/ftp/FTPClient.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Error.h"
#include "base/Files.h"
#include "net/sockets/IPAddress.h"
#include "support/FtpPeer.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) { return ReadFile(path).value_or("<missing>"); }

void WriteAll(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// Every byte value, with line ends among them, so that a transfer in text mode shows.
std::string BinaryContent(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  bytes += "\r\n\n\r";
  return bytes;
}

/// A fresh folder of its own for each test, removed afterwards.
class Folder {
 public:
  explicit Folder(const std::string& name)
      : path_(fs::temp_directory_path() / ("ftp-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& operator*() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  fs::path path_;
};

class FtpPeer : public testing::FtpPeer {
 public:
  explicit FtpPeer(const Folder& root, std::vector<std::string> options = {})
      : testing::FtpPeer(root.str(), std::move(options)) {}
};

FTPClient Client(const FtpPeer& peer, std::string user = "tester", std::string path = "") {
  FTPClient client;
  client.SetRemoteHost("127.0.0.1");
  client.SetRemotePort(peer.Port());
  client.SetRemoteUser(std::move(user));
  client.SetRemotePass("secret");
  client.SetRemotePath(std::move(path));
  return client;
}

template <typename Call>
std::string IOErrorOf(Call&& call) {
  try {
    call();
  } catch (const IOError& error) {
    return error.Message();
  }
  return "<no error>";
}

TEST(FTPClientTest, ManagesATreeOnARealServer) {
  Folder server("server"), local("local");
  fs::create_directories(*server / "start");
  FtpPeer peer(server);
  FTPClient client = Client(peer, "tester", "start");
  // A fresh connection starts in the server's text mode: the first upload must switch to binary itself.
  const std::string content = BinaryContent(5000);
  WriteAll(*local / "data.bin", content);
  client.Put((*local / "data.bin").string());
  EXPECT_TRUE(client.Connected());
  EXPECT_EQ(ReadAll(*server / "start" / "data.bin"), content);
  EXPECT_EQ(client.GetFileSize("some/where/data.bin"), static_cast<int64_t>(content.size()));

  client.MkDir("sub");
  client.ChDir(".");
  EXPECT_EQ(client.RemotePath(), "start");
  client.ChDir("sub");
  EXPECT_EQ(client.RemotePath(), "sub");
  // Enough files that the listing spans many receives.
  for (int i = 0; i < 40; ++i) WriteAll(*local / ("part" + std::to_string(i) + ".txt"), std::to_string(i));
  WriteAll(*local / "skip.bin", "x");
  client.Put(local.str(), "part*.txt");
  EXPECT_FALSE(fs::exists(*server / "start" / "sub" / "skip.bin"));
  const std::vector<std::string> listing = client.Dir("");
  ASSERT_EQ(listing.size(), 41u);
  EXPECT_EQ(listing.back(), "");
  EXPECT_TRUE(listing.front().starts_with("-r"));
  EXPECT_TRUE(listing.front().ends_with("\r"));

  Folder downloads("downloads");
  client.Get("", downloads.str());
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(ReadAll(*downloads / ("part" + std::to_string(i) + ".txt")), std::to_string(i));

  client.ChDir("/start");
  client.Rename("data.bin", "sub/moved.bin");
  client.GetFile("sub/moved.bin", downloads.str(), "whole.bin");
  EXPECT_EQ(ReadAll(*downloads / "whole.bin"), content);
  WriteAll(*downloads / "partial.bin", content.substr(0, 1234));
  client.GetBrokenFile("sub/moved.bin", downloads.str(), "partial.bin", 1234);
  EXPECT_EQ(ReadAll(*downloads / "partial.bin"), content);

  for (int i = 0; i < 40; ++i) client.Delete("sub/part" + std::to_string(i) + ".txt");
  client.Delete("sub/moved.bin");
  client.RmDir("sub");
  EXPECT_FALSE(fs::exists(*server / "start" / "sub"));
  client.DisConnect();
  EXPECT_FALSE(client.Connected());
  // The next operation logs in again by itself, back in the folder it was in.
  WriteAll(*server / "start" / "last.txt", "last");
  EXPECT_EQ(client.GetFileSize("last.txt"), 4);
  EXPECT_TRUE(client.Connected());
}

TEST(FTPClientTest, FailuresLeaveFilesAsTheyWere) {
  Folder server("fail-server"), local("fail-local");
  WriteAll(*server / "keep.txt", "kept");
  FtpPeer peer(server);

  FTPClient wrongPassword = Client(peer);
  wrongPassword.SetRemotePass("wrong");
  EXPECT_NE(IOErrorOf([&] { wrongPassword.Connect(); }), "<no error>");
  EXPECT_FALSE(wrongPassword.Connected());

  FTPClient client = Client(peer);
  // A missing local file is found before "STOR", so the remote file of that name keeps its content.
  EXPECT_NE(IOErrorOf([&] { client.Put((*local / "keep.txt").string()); }), "<no error>");
  EXPECT_EQ(ReadAll(*server / "keep.txt"), "kept");
  // So is one that opens but cannot be read.
  fs::create_directories(*local / "keep.txt");
  EXPECT_NE(IOErrorOf([&] { client.Put((*local / "keep.txt").string()); }), "<no error>");
  EXPECT_EQ(ReadAll(*server / "keep.txt"), "kept");
  fs::remove(*local / "keep.txt");
  // A refused download leaves the local file alone.
  WriteAll(*local / "mine.txt", "mine");
  EXPECT_NE(IOErrorOf([&] { client.GetFile("absent.txt", local.str(), "mine.txt"); }), "<no error>");
  EXPECT_EQ(ReadAll(*local / "mine.txt"), "mine");
  // The connection stays usable after a refused command.
  EXPECT_TRUE(client.Connected());
  EXPECT_EQ(client.GetFileSize("keep.txt"), 4);

  // Line breaks and NUL in any text that enters a command fail before anything is sent.
  const std::string smuggled = std::string("x\r\nDELE keep.txt");
  for (const std::string& name : {smuggled, std::string("x\nDELE keep.txt"), std::string("x\0y", 3)}) {
    EXPECT_EQ(IOErrorOf([&] { client.Delete(name); }),
              "A line break or NUL is not allowed in an FTP command");
    EXPECT_NE(IOErrorOf([&] { client.MkDir(name); }), "<no error>");
    EXPECT_NE(IOErrorOf([&] { client.Rename("keep.txt", name); }), "<no error>");
    EXPECT_NE(IOErrorOf([&] { client.Dir(name); }), "<no error>");
  }
  EXPECT_EQ(ReadAll(*server / "keep.txt"), "kept");
  FTPClient badUser = Client(peer, smuggled);
  EXPECT_NE(IOErrorOf([&] { badUser.Connect(); }), "<no error>");

  // A user without write rights: "STOR" is refused with the server's text and nothing is stored.
  FTPClient reader = Client(peer, "reader");
  WriteAll(*local / "new.txt", "new");
  const std::string refusal = IOErrorOf([&] { reader.Put((*local / "new.txt").string()); });
  EXPECT_NE(refusal.find("privileges"), std::string::npos) << refusal;
  EXPECT_FALSE(fs::exists(*server / "new.txt"));

  FTPClient nowhere;
  nowhere.SetRemoteHost("127.0.0.1");
  nowhere.SetRemotePort(1);
  EXPECT_EQ(IOErrorOf([&] { nowhere.Dir(""); }), "Couldn't connect to remote server");
}

TEST(FTPClientTest, RefusedResumeAppendsNothing) {
  Folder server("rest-server"), local("rest-local");
  WriteAll(*server / "big.bin", "0123456789");
  FtpPeer peer(server, {"--refuse-rest"});
  FTPClient client = Client(peer);
  WriteAll(*local / "big.bin", "01234");
  EXPECT_EQ(IOErrorOf([&] { client.GetBrokenFile("big.bin", local.str(), "", 5); }),
            "Resuming is switched off.");
  EXPECT_EQ(ReadAll(*local / "big.bin"), "01234");
}

TEST(FTPClientTest, ListingInCodePage936IsDecodedWhole) {
  Folder server("gbk-server"), local("gbk-local");
  FtpPeer peer(server, {"--encoding", "gbk"});
  FTPClient client = Client(peer);
  // Two-byte names in a listing of several receives: some character straddles a 512-byte boundary.
  for (int i = 0; i < 30; ++i) WriteAll(*local / ("报告" + std::to_string(i) + "号.txt"), "z");
  client.Put(local.str(), "*.txt");
  EXPECT_TRUE(fs::exists(*server / "报告7号.txt"));
  const std::vector<std::string> listing = client.Dir("");
  ASSERT_EQ(listing.size(), 31u);
  for (size_t i = 0; i + 1 < listing.size(); ++i) {
    EXPECT_NE(listing[i].find("报告"), std::string::npos) << listing[i];
    EXPECT_TRUE(listing[i].ends_with("号.txt\r")) << listing[i];
  }
  Folder downloads("gbk-downloads");
  client.Get("", downloads.str());
  EXPECT_EQ(ReadAll(*downloads / "报告29号.txt"), "z");
}

/// A control connection that answers from a script: for each command it reads, it sends the next reply
/// in the given pieces, a little apart so that they arrive in separate receives.
class ScriptedServer {
 public:
  using Reply = std::vector<std::string>;
  /// `hangUp` closes the connection once the script is done instead of waiting for one more command.
  ScriptedServer(Reply greeting, std::vector<Reply> replies, bool hangUp = false)
      : listener_(Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream)) {
    listener_->Bind(IPEndPoint(IPAddress::Loopback(), 0));
    listener_->Listen(1);
    thread_ = std::thread([this, greeting = std::move(greeting), replies = std::move(replies), hangUp] {
      try {
        Ref<Socket> connection = listener_->Accept();
        Send(*connection, greeting);
        for (const Reply& reply : replies) {
          commands_.push_back(ReadCommand(*connection));
          Send(*connection, reply);
        }
        if (!hangUp) commands_.push_back(ReadCommand(*connection));
        connection->Close();
      } catch (const Error&) {
      }
    });
  }
  ~ScriptedServer() {
    listener_->Close();
    if (thread_.joinable()) thread_.join();
  }
  int32_t Port() { return listener_->LocalEndPoint()->port; }
  /// The commands received, without their line ends; call after the client is done.
  const std::vector<std::string>& Commands() {
    listener_->Close();
    if (thread_.joinable()) thread_.join();
    return commands_;
  }

 private:
  static void Send(Socket& socket, const Reply& pieces) {
    for (const std::string& piece : pieces) {
      socket.Send(std::span(reinterpret_cast<const uint8_t*>(piece.data()), piece.size()));
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
  }
  static std::string ReadCommand(Socket& socket) {
    std::string line;
    uint8_t byte = 0;
    while (socket.Receive(std::span(&byte, 1)) == 1 && byte != '\n') line.push_back(static_cast<char>(byte));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  Ref<Socket> listener_;
  std::thread thread_;
  std::vector<std::string> commands_;
};

FTPClient ScriptedClient(ScriptedServer& server) {
  FTPClient client;
  client.SetRemoteHost("127.0.0.1");
  client.SetRemotePort(server.Port());
  client.SetRemoteUser("u");
  client.SetRemotePass("p");
  return client;
}

TEST(FTPClientTest, ReadsRepliesHoweverTheyArrive) {
  const std::string longLine = "213 " + std::string(506, '9') + "\r\n";  // exactly 512 bytes
  ASSERT_EQ(longLine.size(), 512u);
  ScriptedServer server(
      {"220-Welcome\r\n", "no code on this line\r\n220-still", " going\r\n22", "0 Ready\r\n"},
      {{"331 Password please\r\n230 Logged in\r\n200 Binary\r\n"},  // three replies at once
       {},
       {},
       {"213 4\r\n"},
       {"2", "13 ", "77\r", "\n"},
       {longLine}});
  FTPClient client = ScriptedClient(server);
  client.Connect();  // USER takes the first reply; PASS takes the second, already received
  EXPECT_EQ(client.LastReply(), "230 Logged in\r");
  EXPECT_EQ(client.GetFileSize("a"), 4);   // TYPE takes the third, also already received
  EXPECT_EQ(client.GetFileSize("b"), 77);  // split across receives
  EXPECT_EQ(IOErrorOf([&] { client.GetFileSize("c"); }), std::string(506, '9'));  // too big for 64 bits
  client.DisConnect();
  EXPECT_EQ(server.Commands(),
            (std::vector<std::string>{"USER u", "PASS p", "TYPE I", "SIZE a", "SIZE b", "SIZE c", "QUIT"}));
}

TEST(FTPClientTest, RejectsBrokenReplies) {
  struct Case {
    const char* name;
    ScriptedServer::Reply greeting;
    std::vector<ScriptedServer::Reply> replies;
    std::string error;
    bool hangUp = false;
  };
  const std::vector<Case> cases = {
      {"space in PASV",
       {"220 Hi\r\n"},
       {{"230 In\r\n"}, {"227 Entering (127,0,0,1, 19,137)\r\n"}},
       "Malformed PASV strReply: 227 Entering (127,0,0,1, 19,137)\r"},
      {"empty PASV number",
       {"220 Hi\r\n"},
       {{"230 In\r\n"}, {"227 Entering (127,,0,1,19,137)\r\n"}},
       "Malformed PASV strReply: 227 Entering (127,,0,1,19,137)\r"},
      {"seven PASV numbers",
       {"220 Hi\r\n"},
       {{"230 In\r\n"}, {"227 (1,2,3,4,5,6,7)\r\n"}},
       "Malformed PASV strReply: 227 (1,2,3,4,5,6,7)\r"},
      {"refused greeting", {"421 Too busy\r\n"}, {{"221 Bye\r\n"}}, "Too busy"},
      {"letters for a code", {"22x Hi\r\n"}, {}, "Malformed reply from the server: 22x Hi\r"},
      {"short line", {"22\r\n"}, {}, "Malformed reply from the server: 22\r"},
      {"code alone", {"220\r\n"}, {}, "Malformed reply from the server: 220\r"},
      {"closed inside a reply", {"220-Hi\r\n"}, {}, "The server closed the control connection", true},
      {"refused login", {"220 Hi\r\n"}, {{"530 Not you\r\n"}}, "Not you"},
      {"202 to the user name", {"220 Hi\r\n"}, {{"202 Nothing to do\r\n"}}, "Nothing to do"},
  };
  for (const Case& c : cases) {
    ScriptedServer server(c.greeting, c.replies, c.hangUp);
    FTPClient client = ScriptedClient(server);
    EXPECT_EQ(IOErrorOf([&] { client.Dir(""); }), c.error) << c.name;
  }
}

TEST(FTPClientTest, PassiveAddressGivesTheDataConnection) {
  // The data listener's port split into the PASV reply's last two numbers.
  Ref<Socket> data = Socket::Create(AddressFamily::InterNetwork, SocketKind::Stream);
  data->Bind(IPEndPoint(IPAddress::Loopback(), 0));
  data->Listen(1);
  const int32_t port = data->LocalEndPoint()->port;
  const std::string pasv = "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
                           std::to_string(port % 256) + ").\r\n";
  const ScriptedServer::Reply transfer = {"150 Here\r\n", "226 Done\r\n"};
  ScriptedServer server(
      {"220 Hi\r\n"},
      {{"230 In\r\n"}, {pasv}, transfer, {pasv}, transfer, {"200 Binary\r\n"}, {"213 4\r\n"}});
  // A good listing, then one that is not text in the client's encoding.
  std::thread sender([&] {
    for (const std::string listing : {"-rw-r--r-- 1 a b 3 Jan 1 00:00 x.txt\r\n", "\xFF\xFF\r\n"}) {
      Ref<Socket> connection = data->Accept();
      connection->Send(std::span(reinterpret_cast<const uint8_t*>(listing.data()), listing.size()));
      connection->Close();
    }
  });
  FTPClient client = ScriptedClient(server);
  const std::vector<std::string> listing = client.Dir("*.txt");
  EXPECT_EQ(listing, (std::vector<std::string>{"-rw-r--r-- 1 a b 3 Jan 1 00:00 x.txt\r", ""}));
  EXPECT_EQ(IOErrorOf([&] { client.Dir(""); }), "The listing is not valid GB2312 text");
  sender.join();
  // The failed listing's closing reply was read with it: the next command gets its own answer.
  EXPECT_EQ(client.GetFileSize("a"), 4);
  client.DisConnect();
  EXPECT_EQ(server.Commands(), (std::vector<std::string>{"USER u", "PASV", "LIST *.txt", "PASV", "LIST ",
                                                         "TYPE I", "SIZE a", "QUIT"}));
}

TEST(FTPClientTest, ListingNamesStayInsideTheFolder) {
  Folder local("names");
  FTPClient client;  // never connects: these lines are refused or skipped before anything is sent
  for (const char* line : {"-rw-r--r-- 1 a b 3 Jan 1 00:00 ../evil.txt", "-rw-r--r-- 1 a b 3 Jan 1 00:00 ..",
                           "-rw-r--r-- 1 a b 3 Jan 1 00:00 a\\b.txt"})
    EXPECT_NE(IOErrorOf([&] { client.Get("", local.str(), line); }).find("Unsafe file name"),
              std::string::npos)
        << line;
  client.Get("", local.str(), "drwxr-xr-x 2 a b 4096 Jan 1 00:00 folder.d");
  EXPECT_FALSE(client.Connected());
}

}  // namespace
}  // namespace quillon
