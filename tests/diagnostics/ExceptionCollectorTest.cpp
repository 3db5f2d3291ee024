#include "diagnostics/report/ExceptionCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/CoreTest.h"
#include "core/timer/PriorityTimer.h"
#include "data/json/JsonParser.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/threading/MainThread.h"
#include "platform/lua/LuaException.h"
#include "support/PythonPeer.h"

namespace quillon {
namespace {

using engine::LogType;
using Fields = std::vector<std::pair<std::string, std::string>>;

class ExceptionCollectorTest : public testing::CoreTest {
 protected:
  ExceptionCollectorTest() {
    timer->ManualUpdate = true;
    PriorityTimer::SetInstance(timer);
    engine::DeviceFacts facts;
    facts.deviceUniqueIdentifier = "device-1";
    facts.deviceModel = "Phone X";
    facts.operatingSystem = "Android OS 13";
    facts.graphicsDeviceVersion = "OpenGLES3 3.2";
    facts.systemMemorySize = 4096;
    engine::Device::SetFacts(facts);
    collector = ExceptionCollector::Create({"1.2.0", "store", "enus", "win"});
    BugReport::SetCollector(collector);
  }
  ~ExceptionCollectorTest() override {
    BugReport::SetCollector(nullptr);
    PriorityTimer::SetInstance(nullptr);
    engine::Device::SetFacts({});
  }

  /// The peer's record of the next form, parsed.
  Ref<JsonData> NextForm() {
    const std::optional<std::string> line = peer.ReadLine();
    if (!line) return nullptr;
    Ref<JsonData> form = JsonParser::ParseText(*line, JsonSyntax::Strict);
    EXPECT_EQ(form->StringField("error", ""), "");
    return form;
  }
  static Fields FieldsOf(const Ref<JsonData>& form) {
    Fields fields;
    const Ref<JsonData>& list = form->At("fields");
    for (size_t i = 0; i < list->Count(); ++i) {
      const Ref<JsonData>& pair = list->At(static_cast<int32_t>(i));
      fields.emplace_back(pair->At(0)->AsString(), pair->At(1)->AsString());
    }
    return fields;
  }
  static std::vector<std::string> KeysOf(const Ref<JsonData>& object) {
    std::vector<std::string> keys;
    for (const JsonKey& key : object->Keys()) keys.push_back(*key.AsString());
    return keys;
  }

  Ref<PriorityTimer> timer = engine::GameObject::Create("Quillon")->AddComponent<PriorityTimer>();
  Ref<ExceptionCollector> collector;
  testing::PythonPeer peer{"report_peer.py"};
};

// The road a device takes: repeats merge into counts, and every interval the batch reaches the server
// as one multipart form, first as plain JSON, then compressed.
TEST_F(ExceptionCollectorTest, ServerReceivesOneMergedReportPlainThenCompressed) {
  collector->url = peer.Url("/feedback");
  collector->SetVersion("1.2.7");
  collector->SetUserName("player one");
  collector->SetField("zone", "7");
  collector->SetUserID("u-42");
  for (int i = 0; i < 10; ++i) BugReport::ReportException("NullReferenceError", "Timer", "at Tick\n");
  BugReport::ReportException("OtherName", "Timer", "at Tick\n");  // same message and stack: merged
  BugReport::ReportException("IOError", "HttpDownloader", "at Fetch\n");
  EXPECT_EQ(log.Count(LogType::Error, "NullReferenceError, Timer, \nat Tick"), 10);

  timer->tick(2999);
  EXPECT_EQ(collector->PendingExceptions().size(), 2u);  // not yet due
  timer->tick(1);
  EXPECT_TRUE(collector->PendingExceptions().empty());
  EXPECT_EQ(log.Count(LogType::Log, "Flush exceptions. count: 2"), 1);

  Ref<JsonData> form = NextForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->StringField("path", ""), "/feedback");
  EXPECT_EQ(FieldsOf(form), (Fields{{"tags", "exception"},
                                    {"deviceID", "device-1"},
                                    {"deviceName", "Phone X"},
                                    {"packageVersion", "1.2.0"},
                                    {"hotUpdateVersion", "1.2.7"},
                                    {"language", "enus"},
                                    {"channel", "store"},
                                    {"os", "windows"},
                                    {"osVersion", "Android OS 13"},
                                    {"userName", "player one"},
                                    {"zone", "7"},
                                    {"userID", "u-42"},
                                    {"content", "Exception Count: 2"}}));
  Ref<JsonData> file = form->At("file");
  EXPECT_EQ(file->StringField("name", ""), "files");
  EXPECT_EQ(file->StringField("filename", ""), "data.dat");
  EXPECT_EQ(file->StringField("type", ""), "application/octet-stream");
  EXPECT_FALSE(file->BoolField("compressed", true));
  Ref<JsonData> report = file->At("report");
  EXPECT_EQ(KeysOf(report),
            (std::vector<std::string>{"username", "userid", "uuid", "os", "osFamily", "cpuName", "cpuCount",
                                      "cpuFrequency", "gpuName", "gpuDriver", "gpuMemory", "version",
                                      "memorySize", "diskSizes", "exceptions", "reportVersion", "language",
                                      "platform", "channel"}));
  EXPECT_EQ(report->StringField("username", ""), "player one");
  EXPECT_EQ(report->StringField("version", ""), "1.2.7");
  EXPECT_EQ(report->StringField("gpuDriver", ""), "OpenGLES3");
  EXPECT_EQ(report->StringField("platform", ""), "win");
  EXPECT_EQ(report->IntField("reportVersion", 0), 1);
  EXPECT_EQ(report->At("memorySize")->IntField("totalSize", 0), 4096);
  EXPECT_EQ(report->At("diskSizes")->Count(), 0u);
  Ref<JsonData> exceptions = report->At("exceptions");
  ASSERT_EQ(exceptions->Count(), 2u);
  EXPECT_EQ(exceptions->At(0)->StringField("name", ""), "NullReferenceError");
  EXPECT_EQ(exceptions->At(0)->IntField("count", 0), 11);
  EXPECT_EQ(exceptions->At(0)->StringField("time", "").size(), 19u);
  EXPECT_EQ(exceptions->At(1)->StringField("message", ""), "HttpDownloader");
  EXPECT_EQ(exceptions->At(1)->IntField("count", 0), 1);

  collector->SetCompress(true);
  BugReport::ReportException("LateError", "Späte Meldung", "at Later\n");
  timer->tick(3000);
  form = NextForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(FieldsOf(form).back(), (std::pair<std::string, std::string>{"content", "Exception Count: 1"}));
  EXPECT_TRUE(form->At("file")->BoolField("compressed", false));
  exceptions = form->At("file")->At("report")->At("exceptions");
  ASSERT_EQ(exceptions->Count(), 1u);
  EXPECT_EQ(exceptions->At(0)->StringField("message", ""), "Späte Meldung");
}

TEST_F(ExceptionCollectorTest, CompressedBodyHasItsHead) {
  const std::vector<uint8_t> body = ExceptionCollector::ToBinaryData("{\"a\":1}");
  ASSERT_GT(body.size(), 8u);
  EXPECT_EQ(body[0], 0x01);
  EXPECT_EQ(body[1], 0x00);
  EXPECT_EQ(body[2] | body[3] << 8 | body[4] << 16 | body[5] << 24, static_cast<int>(body.size() - 6));
  EXPECT_EQ(body[6], 0x1f);
  EXPECT_EQ(body[7], 0x8b);
}

TEST_F(ExceptionCollectorTest, RecordsAreCutSplitAndMerged) {
  const std::string longText(1030, 'm');
  BugReport::ReportException("A", longText + "x", "s");
  BugReport::ReportException("A", longText + "y", "s");  // equal within the first 1024 units
  BugReport::ReportException("B", "m", std::string(1500, 's'));
  BugReport::ReportException("LuaException", "LuaException: bad\nline 2\nline 3", "host stack");
  BugReport::ReportException("C", "plain\nsecond", "c");
  collector->RecordException("D", "d", "d", std::string(3000, 'a') + "end");

  const std::vector<ExceptionCollector::ExceptionNode> nodes = collector->PendingExceptions();
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(nodes[0].message, std::string(1024, 'm'));
  EXPECT_EQ(nodes[0].count, 2);
  EXPECT_EQ(nodes[1].stack, std::string(1024, 's'));
  EXPECT_EQ(nodes[2].message, "LuaException: bad");
  EXPECT_EQ(nodes[2].stack, "line 2\nline 3host stack") << "nothing between the lines and the stack";
  EXPECT_EQ(nodes[3].message, "plain\nsecond");
  EXPECT_EQ(nodes[4].logs.size(), 2048u);
  EXPECT_EQ(nodes[4].logs.substr(2045), "end");

  // Limits count UTF-16 units, and a negative one keeps nothing.
  collector->SetMaxMessageLength(3);
  collector->RecordException("E", "äöüß", "€€€€");
  collector->SetMaxMessageLength(-1);
  collector->RecordException("F", "gone", "gone");
  const std::vector<ExceptionCollector::ExceptionNode> cut = collector->PendingExceptions();
  EXPECT_EQ(cut[5].message, "äöü");
  EXPECT_EQ(cut[5].stack, "€€€");
  EXPECT_EQ(cut[6].message, "");
  EXPECT_EQ(cut[6].stack, "");
}

TEST_F(ExceptionCollectorTest, AScriptErrorsStackStartsWithItsTextOrItsTraceback) {
  struct Case {
    std::string text;
    std::string traceback;
    std::string reason;      // as recorded
    std::string stackStart;  // what the recorded stack begins with
  };
  const Case cases[] = {
      {"the Lua state has been closed", "", "Tag***the Lua state has been closed",
       "the Lua state has been closed"},
      {"bad", "stack traceback:\n\tin main", "Tag***bad", "stack traceback:\n\tin main"},
      {"", "after an empty first line", "Tag***\nafter an empty first line", "\nafter an empty first line"},
  };
  for (const Case& c : cases) BugReport::ReportException(lua::LuaException(c.text, c.traceback), "Tag");
  const std::vector<ExceptionCollector::ExceptionNode> nodes = collector->PendingExceptions();
  ASSERT_EQ(nodes.size(), std::size(cases));
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].name, "LuaException");
    EXPECT_EQ(nodes[i].message, cases[i].reason);
    EXPECT_EQ(nodes[i].stack.rfind(cases[i].stackStart, 0), 0u) << nodes[i].stack;
  }
}

TEST_F(ExceptionCollectorTest, FailedOrImpossibleSendsDropTheirBatch) {
  collector->Flush();  // nothing gathered: nothing logged
  EXPECT_EQ(log.Count(LogType::Log, "Flush exceptions"), 0);

  BugReport::ReportException("A", "no url yet", "s");
  collector->Flush();
  EXPECT_EQ(log.Count(LogType::Warning, "send exception failed: "), 1);
  EXPECT_TRUE(collector->PendingExceptions().empty());

  collector->url = peer.Url("/status/500");
  BugReport::ReportException("A", "refused", "s");
  collector->Flush();
  ASSERT_NE(NextForm(), nullptr);
  BugReport::ReportException("A", "after the refusal", "s");
  collector->url = peer.Url("/feedback");
  collector->Flush();
  Ref<JsonData> form = NextForm();
  ASSERT_NE(form, nullptr);
  Ref<JsonData> exceptions = form->At("file")->At("report")->At("exceptions");
  ASSERT_EQ(exceptions->Count(), 1u);
  EXPECT_EQ(exceptions->At(0)->StringField("message", ""), "after the refusal");

  BugReport::SetCollector(nullptr);
  collector = nullptr;  // joins the uploads
  engine::MainThread::Drain();
  EXPECT_EQ(log.Count(LogType::Warning, "send exception failed: HTTP status 500"), 1);
  EXPECT_EQ(log.Count(LogType::Warning, "send exception failed: "), 2);
}

TEST_F(ExceptionCollectorTest, ANewIntervalReplacesTheTimer) {
  collector->SetReportInterval(1);
  collector->SetReportInterval(2);
  EXPECT_EQ(collector->reportInterval(), 2);
  BugReport::ReportException("A", "waits", "s");
  timer->tick(1500);
  EXPECT_EQ(collector->PendingExceptions().size(), 1u);
  timer->tick(500);
  EXPECT_TRUE(collector->PendingExceptions().empty());
  EXPECT_EQ(log.Count(LogType::Log, "Flush exceptions. count: 1"), 1);
}

}  // namespace
}  // namespace quillon
