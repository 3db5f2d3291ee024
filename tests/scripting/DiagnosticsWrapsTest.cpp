#include <gtest/gtest.h>

#include "core/report/BugReport.h"
#include "diagnostics/report/ExceptionCollector.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

// The failure reports as the scripts reach them: the facade, and the collector they may make and install.
class DiagnosticsWraps : public ::testing::Test {
 protected:
  void SetUp() override {
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  void TearDown() override { BugReport::SetCollector(nullptr); }
  engine::EngineLoop loop;
  lua::State state;
};

TEST_F(DiagnosticsWraps, ScriptsReportIntoTheCollectorTheyInstall) {
  state.DoString(R"(
    local B, C = Quillon.BugReport, Quillon.ExceptionCollector
    assert(B.collector == nil and not pcall(function() return B.New end))
    B.SetUserName("before")  -- nothing to forward to yet
    B.ReportError("lost")     -- only logged
    collector = C.New()
    B.collector = collector
    assert(B.collector == collector)
    B.SetUrl("http://127.0.0.1:9/feedback")
    B.SetUserName("ann")
    B.SetUserID("42")
    assert(collector.url == "http://127.0.0.1:9/feedback")
    collector.channel = "beta"
    collector:SetField("extra", "1")
    collector:RemoveField("absent")

    B.ReportError("boom")
    B.ReportException("Named", "message", "stack")
    local ok, err = pcall(error, "bad thing\nstack traceback:\n\tin main", 0)
    B.ReportException(err, "Tagged")
    B.ReportException(err, "Tagged")  -- the same failure only counts up
    B.SetMaxMessageLength(4)
    collector:RecordException("Long", "0123456789", "", "log line")

    local reason, stack = B.ExtractStackInfo(err)
    assert(reason == "bad thing" and stack == "stack traceback:\n\tin main", reason)
    assert(B.ExtractStack("only a reason") == "")
    B.PrintLog(1, "{0}", 2)
    local sizes = {collector}
    collector:CollectDiskFreeSpace(sizes)
    assert(#sizes == 0)
  )");
  Ref<ExceptionCollector> collector = ExceptionCollector::Current();
  ASSERT_TRUE(collector);
  EXPECT_EQ(collector->channel, "beta");
  ASSERT_TRUE(collector->fields().contains("userName"));
  EXPECT_EQ(collector->fields().at("userName"), "ann");
  EXPECT_EQ(collector->fields().at("userID"), "42");
  const auto nodes = collector->PendingExceptions();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[0].name, "Error");
  EXPECT_EQ(nodes[0].message, "boom");
  EXPECT_EQ(nodes[1].name, "Named");
  EXPECT_EQ(nodes[1].stack, "stack");
  EXPECT_EQ(nodes[2].name, "LuaException");
  EXPECT_EQ(nodes[2].message, "Tagged***bad thing");
  EXPECT_EQ(nodes[2].stack.rfind("stack traceback:\n\tin main", 0), 0u) << nodes[2].stack;
  EXPECT_EQ(nodes[2].count, 2);
  EXPECT_EQ(nodes[3].message, "0123");
  EXPECT_EQ(nodes[3].logs, "log line");

  state.DoString("Quillon.BugReport.collector = nil");
  EXPECT_FALSE(BugReport::Collector());
}

}  // namespace
}  // namespace quillon
