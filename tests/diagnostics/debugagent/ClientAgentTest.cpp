#include "diagnostics/debugagent/ClientAgent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/Error.h"
#include "net/client/TcpSocketClient.h"
#include "net/support/NetLogCapture.h"

namespace quillon::NetworkDebug {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("agent-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

Ref<GenericMessage> Message(int16_t cmd, std::string payload = "", int16_t serial = 0) {
  Ref<GenericMessage> message = MakeRef<GenericMessage>();
  message->setMessageType(cmd);
  message->setSerial(serial);
  if (!payload.empty())
    message->setProtobuf(std::vector<uint8_t>(payload.begin(), payload.end()),
                         static_cast<int32_t>(payload.size()));
  return message;
}

TEST(FileManager, HandlesStartAtTenAreReusedAndAPeerCannotGrowTheTable) {
  testing::NetLogCapture log;
  Folder folder;
  FileManager files;
  files.setCurrentDirectoy(folder.path.string());
  std::ofstream(folder.path / "in.bin") << "bytes";
  ASSERT_NE(files.GetFile(9), nullptr) << "1 to 9 hold the placeholder";
  EXPECT_EQ(files.GetFile(9)->file, nullptr);
  EXPECT_EQ(files.GetFile(0), nullptr);
  EXPECT_EQ(files.OpenFile("a.bin", true, 0), 10);
  EXPECT_EQ(files.OpenFile("b.bin", true, 0), 11);
  files.CloseFile(10);
  EXPECT_EQ(files.OpenFile("c.bin", true, 0), 10) << "the lowest free handle";
  // The handle a peer names is taken as it is, however large, without a slot for every number below.
  EXPECT_EQ(files.OpenFile("in.bin", false, INT32_MAX), INT32_MAX);
  EXPECT_EQ(files.GetFile(INT32_MAX)->path, (folder.path / "in.bin").string());
  EXPECT_EQ(files.OpenFile("in.bin", false, 5), 0);
  EXPECT_TRUE(log.Has(LogSeverity::Error, "File handle has been in use: 5"));
  EXPECT_EQ(files.OpenFile("missing/none.bin", false, 0), 0);
  EXPECT_EQ(files.OpenFile("bad\0name"s, true, 0), 0) << "a NUL never shortens the name";
  EXPECT_FALSE(fs::exists(folder.path / "bad"));
  EXPECT_EQ(files.OpenFile("d.bin", true, 0), 12);
  files.Destroy();
  EXPECT_EQ(files.GetFile(5), nullptr);
  EXPECT_EQ(files.GetFile(INT32_MAX), nullptr);
}

TEST(FileManager, FullPathsResolveAgainstTheCurrentDirectory) {
  testing::NetLogCapture log;
  FileManager files;
  files.setCurrentDirectoy("/data/game");
  struct Case {
    std::string path, full;
  };
  for (const Case& c : {Case{"", "/data/game"}, Case{"..", "/data"}, Case{"a/./b/../c", "/data/game/a/c"},
                        Case{"/etc/x", "/etc/x"}, Case{"dir/", "/data/game/dir"}})
    EXPECT_EQ(files.GetFullPath(c.path), c.full) << c.path;
  files.setCurrentDirectoy("relative");
  EXPECT_EQ(files.GetFullPath("x/.."), (fs::current_path() / "relative").string());
}

TEST(ClientAgent, OnlyHandledDebugMessagesAreConsumed) {
  testing::NetLogCapture log;
  const Ref<TcpSocketClient> client = MakeRef<TcpSocketClient>();
  const Ref<ClientAgent> agent = ClientAgent::Create(client);
  EXPECT_FALSE(agent->HandleProtocol(*Message(21)));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "Failed find protocol for cmd: 21"));
  EXPECT_FALSE(agent->HandleProtocol(*Message(-3)));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "Failed find protocol for cmd: -3"));
  const size_t lines = log.Count("");
  for (int16_t cmd : {1, 18, 19, 20}) EXPECT_FALSE(agent->HandleProtocol(*Message(cmd, "\x0a\x01x"))) << cmd;
  EXPECT_EQ(log.Count(""), lines) << "messages for the scripts pass without a line";
  // A failing handler still consumes its message; a malformed payload goes back to the dispatch.
  EXPECT_TRUE(agent->HandleProtocol(*Message(7)));
  EXPECT_TRUE(log.Has(LogSeverity::Exception, "The debug request has no path"));
  EXPECT_THROW(agent->HandleProtocol(*Message(7, "\x0a\x05x")), FormatError);
  // FileSendResponse {handle -4 (ten bytes), info {remoteFilePath "r"}}: no handle at all.
  EXPECT_TRUE(
      agent->HandleProtocol(*Message(4, "\x08\xfc\xff\xff\xff\xff\xff\xff\xff\xff\x01\x12\x03\x12\x01r"s)));
  EXPECT_TRUE(log.Has(LogSeverity::Error, "Failed to open remote file: r"));
  EXPECT_EQ(agent->taskManager()->pendingCount(), 0u);
  agent->Destroy();
  EXPECT_FALSE(agent->HandleProtocol(*Message(13)));
  EXPECT_FALSE(client->messageBridge()->onReceiveMessage) << "Destroy clears the hook";
  client->Destroy();
}

// A chunk the peer aims at a file this end is sending is refused, and the send still reads the whole file.
TEST(ClientAgent, AChunkForAFileBeingSentLeavesTheSendWhole) {
  testing::NetLogCapture log;
  Folder folder;
  const Ref<TcpSocketClient> client = MakeRef<TcpSocketClient>();
  const Ref<ClientAgent> agent = ClientAgent::Create(client);
  agent->fileManager()->setCurrentDirectoy(folder.path.string());
  std::ofstream(folder.path / "out.txt") << "content";
  ASSERT_EQ(agent->fileManager()->OpenFile("out.txt", false, 0), 10);
  // FileSendData {handle 10, data "xx", size 2}
  EXPECT_TRUE(agent->HandleProtocol(*Message(5, "\x08\x0a\x12\x02xx\x18\x02")));
  EXPECT_TRUE(log.Has(LogSeverity::Exception, "The file is open for reading: "));
  std::fstream& stream = *agent->fileManager()->GetFile(10)->file;
  char bytes[16] = {};
  stream.read(bytes, sizeof bytes);
  EXPECT_EQ(std::string(bytes, static_cast<size_t>(stream.gcount())), "content");
  agent->Destroy();
  client->Destroy();
}

}  // namespace
}  // namespace quillon::NetworkDebug
