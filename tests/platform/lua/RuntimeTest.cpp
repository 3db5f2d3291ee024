/*
 * Drives a Lua state frame by frame as a host does and checks what scripts observe. The fixture
 * opens the libraries and collects log lines; scripts add handlers to the beat tables or start
 * coroutines, then the tests start the pump and call its update steps by hand. Most checks are Lua
 * asserts, whose failure leaves DoString as an exception. The last two tests cover the bundled
 * libraries and require.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LuaTestSupport.h"
#include "platform/lua/FramePump.h"
#include "platform/lua/Log.h"
#include "platform/lua/LuaRef.h"

namespace quillon::lua {
namespace {

class Runtime : public ::testing::Test {
 protected:
  // The sink goes in first, so anything logged while the libraries open is collected too.
  void SetUp() override {
    SetLogSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    state.OpenLibraries();
  }
  // The sink holds this and writes to lines, which is destroyed before state, so it has to be
  // removed before the fixture goes.
  void TearDown() override { SetLogSink(nullptr); }

  State state;
  std::vector<std::string> lines;
};

// The owner given to Add arrives as the handler's first argument, hence "o0.5/0.25". The time
// steps are exact in binary and so print without rounding noise. The broken handler leaves one log
// line and the later beats still run.
TEST_F(Runtime, BeatsRunEachFrameAndAFailingHandlerSparesTheOthers) {
  state.DoString(R"(
    seen = {}
    local owner = {name = "o"}
    UpdateBeat:Add(function(self, dt, unscaled) seen[#seen + 1] = self.name .. dt .. "/" .. unscaled end, owner)
    UpdateBeat:Add(function() error("broken handler") end)
    LateUpdateBeat:Add(function() seen[#seen + 1] = "late" end)
    FixedUpdateBeat:Add(function(step) seen[#seen + 1] = "fixed" .. step end)
  )");
  ASSERT_TRUE(state.Pump().Start());
  state.Pump().Update(0.5f, 0.25f);
  state.Pump().LateUpdate();
  state.Pump().FixedUpdate(0.125f);
  state.DoString(
      R"(assert(table.concat(seen, ",") == "o0.5/0.25,late,fixed0.125", table.concat(seen, ",")))");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("broken handler"), std::string::npos);
}

// Start refuses to run without the table and names it in a single log line.
TEST_F(Runtime, PumpStopsWhenABeatTableIsMissing) {
  state.DoString("LateUpdateBeat = nil");
  EXPECT_FALSE(state.Pump().Start());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Lua table LateUpdateBeat not exists");
}

// The first wait needs 1.0 second: after one frame of 0.6 it still waits, after two it has 1.2 and
// goes on. The routine stopped before any frame must never set its flag, and one started inside a
// beat handler resumes in the next frame, not the current one.
TEST_F(Runtime, RoutinesWaitAcrossFrames) {
  state.DoString(R"(
    log = {}
    coroutine.start(function()
      log[#log + 1] = "start"
      coroutine.wait(1.0)
      log[#log + 1] = "waited"
      coroutine.step()
      log[#log + 1] = "stepped"
      coroutine.waitforendofframe()
      log[#log + 1] = "end of frame"
      coroutine.waitforfixedupdate()
      log[#log + 1] = "fixed"
    end)
    stopped = coroutine.start(function() coroutine.step(1) never = true end)
    coroutine.stop(stopped)
    UpdateBeat:Add(function()
      if not started then
        started = true
        coroutine.start(function() coroutine.step() log[#log + 1] = "next frame" end)
      end
    end)
  )");
  ASSERT_TRUE(state.Pump().Start());
  auto frame = [&](float dt) {
    state.Pump().Update(dt, dt);
    state.Pump().LateUpdate();
  };
  frame(0.6f);
  state.DoString("assert(table.concat(log, ',') == 'start', table.concat(log, ','))");
  frame(0.6f);
  state.DoString("assert(table.concat(log, ',') == 'start,waited,next frame', table.concat(log, ','))");
  // One frame gives two entries: the step ends in Update, and the end-of-frame wait is over by the
  // time LateUpdate returns.
  frame(0.1f);
  state.DoString("assert(table.concat(log, ',') == 'start,waited,next frame,stepped,end of frame')");
  // Ordinary frames do not release this wait; it takes a fixed update, which adds the sixth entry.
  state.Pump().FixedUpdate(0.02f);
  state.DoString("assert(log[6] == 'fixed' and never == nil)");
  EXPECT_TRUE(lines.empty());
}

// The packed sizes are 2 + 4 + 8 for the numbers, 3 for "hi" with its terminating zero and 3 for
// "abc": 20 bytes, so unpack reports 21 as the next position.
TEST_F(Runtime, ExtraLibrariesAreThere) {
  state.DoString(R"(
    local packed = struct.pack(">i2I4d s c3", -2, 4000000000, 1.5, "hi", "abc")
    assert(#packed == 2 + 4 + 8 + 3 + 3 and struct.size(">i2I4d") == 14)
    local a, b, c, d, e, next = struct.unpack(">i2I4d s c3", packed)
    assert(a == -2 and b == 4000000000 and c == 1.5 and d == "hi" and e == "abc" and next == #packed + 1)
    assert(struct.unpack("<h", "\1\0") == 1 and struct.unpack("!4 b i", struct.pack("!4 b i", 1, 7)) == 1)
    assert(not pcall(struct.unpack, ">i4", "ab"), "short data is an error")
    assert(cjson.encode({1, 2}) == "[1,2]" and cjson.decode('{"a":3}').a == 3)
    local safe = require("cjson.safe")
    assert(safe.decode("{") == nil)
    assert(lpeg.match(lpeg.C(lpeg.R("az") ^ 1), "abc1") == "abc")
    assert(type(require("socket.core").gettime()) == "number")
    assert(type(require("mime.core").b64) == "function")
    assert(package.loaders == package.searchers)
  )");
}

// require turns dots into slashes and adds the extension, so 'game.util' asks for "game/util.lua".
// Returning nullopt means there is no such file, and the error then names the path that was tried.
TEST_F(Runtime, RequireReadsThroughTheFileLoader) {
  state.SetFileLoader([](const std::string& name) -> std::optional<std::string> {
    if (name == "game/util.lua") return "return {answer = 42}";
    return std::nullopt;
  });
  state.DoString("assert(require('game.util').answer == 42)");
  EXPECT_NE(testing::ErrorOf(state, "require('game.missing')")
                .find("no file 'game/missing.lua' in the script loader"),
            std::string::npos);
}

}  // namespace
}  // namespace quillon::lua
