#include "core/native/CorvaneDLL.h"

#include <gtest/gtest.h>

#include <lua.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/log/LogHandler.h"
#include "core/native/CorvaneExports.h"
#include "core/time/TimeZoneTool.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/LogFileReader.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/lua/State.h"
#include "support/LogCapture.h"

namespace quillon {
namespace {

using engine::LogType;

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class CorvaneDLLTest : public ::testing::Test {
 protected:
  CorvaneDLLTest() { std::filesystem::create_directories(folder_); }
  ~CorvaneDLLTest() override { std::filesystem::remove_all(folder_); }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  // A game archive as the packing tool seals it: the game's archive text under the archive key.
  std::string WriteArchive(const std::string& name) const {
    corvane::ArchiveWriter writer;
    writer.Add("dictionary/en.txt", std::string("hello"));
    writer.Add("empty", std::string());
    writer.Add("broken", std::vector<uint8_t>{0xff, 0xfe, 0x41});
    const std::vector<uint8_t> sealed =
        *writer.Seal(CorvaneDLL::kArchiveText, corvane::ServiceKeys::ArchiveKey());
    std::ofstream(File(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(sealed.data()), static_cast<std::streamsize>(sealed.size()));
    return File(name);
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("core-native-" + std::to_string(::getpid()));
};

// The whole start-up road: the library opens the default log file under the log key, the log handler
// writes through the stream it hands out, and after the stop the old stream is still safe to call.
TEST_F(CorvaneDLLTest, StartedLibraryWritesTheLogHandlersLinesIntoTheKeyedFile) {
  CorvaneDLL::FiniLibrary();  // before any start: nothing
  EXPECT_FALSE(CorvaneDLL::IsInitialized());

  const std::string path = File("ql-0.log");
  CorvaneDLL::InitLibrary(path);
  CorvaneDLL::InitLibrary(File("other.log"));  // a second start does nothing
  ASSERT_TRUE(CorvaneDLL::IsInitialized());
  EXPECT_FALSE(std::filesystem::exists(File("other.log")));

  Ref<LogStream> stream = CorvaneDLL::CreateLogStream();
  ASSERT_NE(stream->handle(), nullptr);
  {
    testing::LogCapture capture;  // stands for the engine's console behind the handler
    auto handler = MakeRef<LogHandler>(stream, true);
    engine::Debug::LogWarning("first line");
    engine::Debug::LogError("second line");
    stream->WriteLine(std::string_view());  // a null text writes nothing
    handler->Flush();
    EXPECT_GT(handler->GetCurLogSize(), 0.0f);

    CorvaneDLL::FiniLibrary();
    EXPECT_FALSE(CorvaneDLL::IsInitialized());
    const int64_t closedAt = stream->Tell();
    handler->Close();  // writes its shutdown line through the closed handle: ignored
    EXPECT_EQ(stream->Tell(), closedAt);
  }

  const corvane::LogFileContents contents = corvane::ReadLogFile(ReadAll(path), CorvaneDLL::fzlnelbpatni());
  EXPECT_EQ(contents.error, "");
  EXPECT_EQ(contents.version, 0);  // the flags word leads, with no magic or version before it
  EXPECT_EQ(contents.flags, 3u);   // scrambled and compressed
  std::string text;
  for (const std::string& line : contents.lines) text += line + "\n";
  EXPECT_NE(text.find("[Warn]"), std::string::npos) << text;
  EXPECT_NE(text.find("first line"), std::string::npos) << text;
  EXPECT_NE(text.find("second line"), std::string::npos) << text;
  // The wrong key reads no text.
  EXPECT_NE(corvane::ReadLogFile(ReadAll(path), std::vector<uint8_t>(20, 7)).error, "");

  // The time-zone tool now asks the library.
  EXPECT_EQ(TimeZoneTool::GetTimeZone(), CorvaneExports::Get().cv_getTimeZone());
}

TEST_F(CorvaneDLLTest, AStreamWithoutHandleDoesNothing) {
  LogStream stream(nullptr);
  stream.WriteLine("text");
  stream.Flush();
  stream.Close();
  EXPECT_EQ(stream.Tell(), 0);
  EXPECT_FALSE(stream.Open(File("x.log").c_str()));
}

TEST_F(CorvaneDLLTest, LibraryLogLevelsBecomeEngineMessageTypes) {
  struct Case {
    int32_t priority;
    int infos, warnings, errors;
  };
  for (const Case& c : {Case{-1, 0, 0, 0}, Case{8, 0, 0, 0}, Case{0, 1, 0, 0}, Case{2, 1, 0, 0},
                        Case{3, 0, 1, 0}, Case{4, 0, 1, 0}, Case{5, 0, 0, 1}, Case{7, 0, 0, 1}}) {
    testing::LogCapture capture;
    CorvaneDLL::OnLogCallback(c.priority, "tag", "native says");
    CorvaneDLL::OnLogCallback(c.priority, nullptr, nullptr);  // null texts are tolerated
    SCOPED_TRACE(c.priority);
    EXPECT_EQ(capture.Count(LogType::Log, "native says"), c.infos);
    EXPECT_EQ(capture.Count(LogType::Warning, "native says"), c.warnings);
    EXPECT_EQ(capture.Count(LogType::Error, "native says"), c.errors);
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find("tag"), std::string::npos);
  }
}

TEST_F(CorvaneDLLTest, ArchiveEntriesAndTheirAbsence) {
  const std::string archive = WriteArchive("locale.dat");
  EXPECT_EQ(CorvaneDLL::LoadCVMFileAsText(archive, "dictionary/en.txt"), "hello");
  EXPECT_EQ(CorvaneDLL::LoadCVMFile(archive, "empty"), std::vector<uint8_t>{});
  EXPECT_EQ(CorvaneDLL::LoadCVMFile(archive, "missing"), std::nullopt);
  EXPECT_EQ(CorvaneDLL::LoadCVMFile(File("nothing.dat"), "empty"), std::nullopt);
  EXPECT_EQ(CorvaneDLL::LoadDatFile(File("nothing.dat")), nullptr);
  EXPECT_EQ(CorvaneDLL::GetDataBytes(nullptr), std::nullopt);

  // The key is a setting: an archive sealed under another key does not open.
  ASSERT_TRUE(corvane::ServiceKeys::SetArchiveKey(Bytes("another archive key")));
  EXPECT_EQ(CorvaneDLL::LoadCVMFile(archive, "dictionary/en.txt"), std::nullopt);
  corvane::ServiceKeys::Reset();

  testing::LogCapture capture;
  Ref<CVDatFile> file = CorvaneDLL::LoadDatFile(archive);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->LoadBinary("dictionary/en.txt"), Bytes("hello"));
  EXPECT_EQ(file->LoadText("broken"), std::nullopt);
  EXPECT_EQ(capture.Count(LogType::Error, "Failed decode bytes as text: "), 1);
  file->Close();
  file->Close();
  EXPECT_EQ(file->handler(), nullptr);
  EXPECT_EQ(file->LoadBinary("dictionary/en.txt"), std::nullopt);
}

// A loader handed to the scripts shares the archive, so it keeps working after the host's copy closes.
TEST_F(CorvaneDLLTest, PushedLoadersOutliveTheHostsHandle) {
  const std::string archive = WriteArchive("locale.dat");
  lua::State state;
  lua_State* L = state.Raw();
  Ref<CVDatFile> file = CorvaneDLL::LoadDatFile(archive);
  file->Push(L);
  lua_setglobal(L, "pushed");
  file->Close();
  file->Push(L);
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);

  lua_pushcfunction(L, &CorvaneDLL::lua_cvmmp);
  lua_setglobal(L, "cvmmp");
  lua_pushstring(L, archive.c_str());
  lua_setglobal(L, "archivePath");
  state.DoString(R"(
    assert(pushed("dictionary/en.txt") == "hello")
    assert(pushed("missing") == nil)
    local opened = cvmmp(archivePath, nil, false)
    assert(opened("dictionary/en.txt") == "hello")
    assert(select("#", cvmmp("no such archive")) == 0)
    assert(select("#", cvmmp({})) == 0)
  )");
}

TEST_F(CorvaneDLLTest, ZlibRoundTripAndBadData) {
  const std::vector<uint8_t> plain = Bytes(std::string(5000, 'q') + "tail");
  const auto packed = CorvaneDLL::zlibCompress(plain, 6);
  ASSERT_TRUE(packed);
  EXPECT_LT(packed->size(), plain.size());
  EXPECT_EQ(CorvaneDLL::zlibUncompress(*packed), plain);
  EXPECT_EQ(CorvaneDLL::zlibUncompress(Bytes("not zlib")), std::nullopt);
  EXPECT_EQ(CorvaneDLL::zlibCompress(plain, 42), std::nullopt);
}

TEST_F(CorvaneDLLTest, PatchingIsNotAvailable) {
  testing::LogCapture capture;
  EXPECT_EQ(CorvaneDLL::cv_patchFile("a", "b", "c"), 0);
  EXPECT_EQ(capture.Count(LogType::Error, "开启此功能，需要升级corvane库！"), 1);
}

}  // namespace
}  // namespace quillon
