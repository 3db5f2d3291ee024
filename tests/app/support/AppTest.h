#pragma once
/// A fresh headless engine per test with a Lua state for the scripts' side, the scripts' event entry
/// recording what reaches it, log messages and reports captured.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "core/report/BugReport.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"
#include "support/LogCapture.h"

namespace quillon::testing {

/// Keeps every report that BugReport records.
class ReportCapture final : public IExceptionCollector {
 public:
  struct Report {
    std::string name;
    std::string message;
  };
  void Collect(std::string name, std::string message, std::string) override {
    reports.push_back({std::move(name), std::move(message)});
  }
  std::vector<Report> reports;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest() {
    BugReport::SetCollector(reports_);
    // The scripts' event entry keeps "name:arg1,arg2" lines in the global `events`.
    lua.DoString(R"(
      events = {}
      function OnEvent(name, ...)
        local parts = {}
        for i = 1, select("#", ...) do parts[i] = tostring(select(i, ...)) end
        events[#events + 1] = name .. ":" .. table.concat(parts, ",")
      end)");
    EventDispatcher::SetLuaDispatcher(lua.GetFunction("OnEvent"));
  }
  ~AppTest() override {
    EventDispatcher::ClearLuaDispatcher();
    BugReport::SetCollector(nullptr);
    engine_.reset();
  }

  void Step(float seconds = 0.016f) { engine_->Step(seconds); }
  engine::EngineLoop& Engine() { return *engine_; }

  /// The script events received so far.
  std::vector<std::string> Events() {
    return lua.Load("return events", "=events")->Call<std::vector<std::string>>();
  }
  const std::vector<ReportCapture::Report>& Reports() const { return reports_->reports; }

  LogCapture log;
  lua::State lua;

 private:
  Ref<ReportCapture> reports_ = MakeRef<ReportCapture>();
  std::unique_ptr<engine::EngineLoop> engine_ = std::make_unique<engine::EngineLoop>();
};

}  // namespace quillon::testing
