/*
 * Drives the scripts' priority queue through Lua: each test builds and fills queues in a Lua
 * chunk, leaves the results in globals, and reads them back with Number and Text. The tests cover
 * the order in which events leave, growth past the asked capacity, and clearing, which reaches
 * just the queues built since the last clear.
 */
#include "AudioScriptFixture.h"

namespace quillon::testing {
namespace {

class AudioQueueScript : public AudioScript {};

TEST_F(AudioQueueScript, EventsLeaveByPriorityAndCarryTheirArguments) {
  state.DoString(R"(
    q = Quillon.AudioController.BuildAudioQueue(1)
    q:Push(1, 3, 0.5, {name = 'low'})
    q:Push(2, 7, 1.5, {name = 'high'})
    q:Push(3, 5, 2.5, {name = 'mid'})
    top = q:GetElement(0).priority
    order = {}
    for i = 1, 3 do local e = q:Pop(); order[i] = e.priority .. e.args.name end
    order = table.concat(order, ',')
    -- Far apart priorities must not overflow into the wrong order.
    q:Push(4, -2147483647, 0, nil); q:Push(5, 2147483647, 0, nil); q:Push(6, 0, 0, nil)
    extremes = q:Pop().id .. q:Pop().id .. q:Pop().id
  )");
  EXPECT_EQ(Number("top"), 7);
  EXPECT_EQ(Text("order"), "7high,5mid,3low");
  // Ids 5, 6 and 4 hold priorities 2147483647, 0 and -2147483647. Comparing by 32-bit subtraction
  // would wrap for 5 against 4 and swap them.
  EXPECT_EQ(Text("extremes"), "564");
  EXPECT_EQ(Number("q:Count()"), 0);
  EXPECT_THROW(state.DoString("q:Pop()"), std::exception);
  EXPECT_TRUE(state.LastError().value_or("").find("queue is empty") != std::string::npos)
      << state.LastError().value_or("");
}

TEST_F(AudioQueueScript, CapacitiesGrowAndClearingForgetsTheQueuesBuilt) {
  state.DoString(R"(
    zero = Quillon.AudioController.BuildAudioQueue(0)
    zero:Push(1, 1, 0, nil)
    small = Quillon.AudioController.BuildAudioQueue(4)
    for i = 1, 10 do small:Push(i, i, 0, nil) end
    Quillon.AudioController.ClearAudioPriorityQueue()
    counts = zero:Count() .. small:Count()
    third = Quillon.AudioController.BuildAudioQueue(2)
    third:Push(1, 1, 0, nil); small:Push(1, 1, 0, nil)
    Quillon.AudioController.ClearAudioPriorityQueue()
    after = small:Count() .. third:Count()
  )");
  // The two counts are joined as text: both queues, one of them holding ten events, were emptied.
  EXPECT_EQ(Text("counts"), "00");
  // Reads as small 1 and third 0, not as ten.
  EXPECT_EQ(Text("after"), "10");  // the earlier queues are no longer listed
  EXPECT_THROW(state.DoString("Quillon.AudioController.BuildAudioQueue(-1)"), std::exception);
  EXPECT_EQ(Text("Quillon.AudioData.New(4, 9, 1.5, nil):GetPriority()"), "9");
}

}  // namespace
}  // namespace quillon::testing
