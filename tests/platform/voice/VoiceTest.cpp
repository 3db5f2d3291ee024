/*
 * Runs two or more voice services against the in-process VoiceHub and compares what their events
 * write into one shared journal. Calls return a code at once, while events wait until the engine
 * loop steps, so the tests make calls, step frames and then compare the lines in order. The hub
 * also lets a test set the token policy, speaking levels and connection failures. It is a
 * singleton, so the fixture restores the policy and drops its services before the loop goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/log/Debug.h"
#include "platform/voice/VoiceEngine.h"
#include "platform/voice/VoiceHub.h"
#include "platform/voice/VoiceTypes.h"

namespace quillon::voice {
namespace {

using Lines = std::vector<std::string>;

/// Counts the exceptions logged.
class ExceptionCounter final : public engine::ILogHandler {
 public:
  // Ordinary messages are stored next to exceptions, so a test that expects exactly one exception
  // line also proves that nothing else was logged.
  void LogFormat(engine::LogType, const Ref<Object>&, std::string_view message) override {
    std::lock_guard lock(mutex);
    lines.emplace_back(message);
  }
  void LogException(const std::exception& error, const Ref<Object>&) override {
    std::lock_guard lock(mutex);
    lines.push_back(std::string("exception: ") + error.what());
  }
  std::mutex mutex;
  Lines lines;
};

/// A service whose every event is written into a shared journal as "label Event arguments".
struct Member {
  // The journal is held by reference and the handlers hold this object's address. A Member must
  // therefore stay in place and go before the journal does.
  Member(std::string label, Lines& journal) : label(std::move(label)), journal(journal) {
    service->Initialize(VoiceEngineConfig{});
    Listen();
  }
  void Note(std::string line) { journal.push_back(label + " " + line); }
  template <class... Args>
  static auto Noting(Member* self, FormatPattern pattern) {
    return Delegate<void(Args...)>::FromCallable(
        [self, pattern](Args... args) { self->Note(Format(pattern, args...)); });
  }
  void Listen() {
    service->OnJoinRoomResult.Add(Noting<const std::string&, const std::string&, VoiceError, bool, int32_t>(
        this, "joined {0} as {1}: {2}"));
    service->OnLeaveRoom.Add(Noting<const std::string&>(this, "left {0}"));
    service->OnUserJoined.Add(Noting<const std::string&, const std::string&>(this, "{0}: {1} came"));
    service->OnUserLeft.Add(
        Noting<const std::string&, const std::string&, LeaveReason>(this, "{0}: {1} went ({2})"));
    service->OnMicrophoneEnabled.Add(
        Noting<const std::string&, const std::string&, bool>(this, "{0}: mic of {1} {2}"));
    service->OnAudioSendEnabled.Add(
        Noting<const std::string&, const std::string&, bool>(this, "{0}: {1} sends {2}"));
    service->OnSpeakerphoneEnabled.Add(
        Noting<const std::string&, const std::string&, bool>(this, "{0}: speaker of {1} {2}"));
    // The list of speakers needs a loop, so this handler is written out. One speaker gives "team:
    // volumes 1001=50 total 50", and an empty list gives "team: volumes total 0".
    service->OnAudioVolumeIndication.Add(
        Delegate<void(const std::string&, const std::vector<SpeakerVolume>&, int32_t)>::FromCallable(
            [this](const std::string& room, const std::vector<SpeakerVolume>& speakers, int32_t total) {
              std::string heard;
              for (const SpeakerVolume& speaker : speakers)
                heard += Format(" {0}={1}", speaker.userId, speaker.volume);
              Note(Format("{0}: volumes{1} total {2}", room, heard, total));
            }));
    service->OnConnectionStateChanged.Add(Noting<ConnectionState>(this, "connection {0}"));
    service->OnRoomWarning.Add(Noting<const std::string&, VoiceWarning>(this, "{0}: warning {1}"));
    service->OnRoomError.Add(Noting<const std::string&, VoiceError>(this, "{0}: error {1}"));
    service->OnEngineWarning.Add(Noting<VoiceWarning>(this, "engine warning {0}"));
  }

  Ref<VoiceEngine> service = VoiceEngine::Create();
  std::string label;
  Lines& journal;
};

class Voice : public ::testing::Test {
 protected:
  Voice() {
    RegisterVoiceTypes();
    engine::Debug::SetLogHandler(log);
  }
  // The order matters. The policy is reset first because the hub outlives the test, the services
  // go while the loop still exists, and the log handler is taken away last so that anything logged
  // on the way still reaches it.
  ~Voice() override {
    VoiceHub::Instance().SetTokenPolicy(nullptr);
    a.reset();
    b.reset();
    loop.reset();
    engine::Debug::SetLogHandler(nullptr);
  }
  /// Steps frames of 100 ms and returns what they delivered.
  Lines Frames(int count = 1) {
    for (int i = 0; i < count; ++i) loop->Step(0.1f);
    // The exchange empties the journal, so each call returns just what was written since the one
    // before.
    return std::exchange(journal, {});
  }
  static std::string Last(const Lines& lines) { return lines.empty() ? "" : lines.back(); }
  static int32_t Code(VoiceError error) { return static_cast<int32_t>(error); }

  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<ExceptionCounter> log = MakeRef<ExceptionCounter>();
  Lines journal;
  std::unique_ptr<Member> a = std::make_unique<Member>("A", journal);
  std::unique_ptr<Member> b = std::make_unique<Member>("B", journal);
  const RoomConfig team{};
};

TEST_F(Voice, TwoMembersMeetInARoomSwitchTheirMicrophoneAndLeave) {
  // A return of 0 means that the request was accepted; whether the join worked comes later in the
  // result event.
  EXPECT_EQ(a->service->JoinRoom("team", "1001", "t-a", team), 0);
  EXPECT_EQ(b->service->JoinRoom("team", "1002", "t-b", team), 0);
  EXPECT_TRUE(journal.empty()) << "nothing is delivered inside the call that caused it";
  // The hub knows its members at once; only the events wait for a frame.
  EXPECT_EQ(VoiceHub::Instance().Members("team"), (Lines{"1001", "1002"}));
  // Delivery goes service by service, not in the order of the calls: A hears that 1002 came before
  // B's own connection lines appear. The later member is told who was already there.
  EXPECT_EQ(Frames(), (Lines{"A connection Connecting", "A connection Connected", "A joined team as 1001: Ok",
                             "A team: 1002 came", "B connection Connecting", "B connection Connected",
                             "B joined team as 1002: Ok", "B team: 1001 came"}));

  EXPECT_EQ(a->service->EnableMicrophone("team", true), 0);
  EXPECT_EQ(a->service->EnableMicrophone("team", true), 0);  // no change, no event
  EXPECT_EQ(b->service->EnableSpeakerphone("team", false), 0);
  // The others learn of a microphone as a member that now sends. The speaker is a local matter and
  // is reported to its owner alone.
  EXPECT_EQ(Frames(),
            (Lines{"A team: mic of 1001 True", "B team: 1001 sends True", "B team: speaker of 1002 False"}));

  EXPECT_EQ(a->service->LeaveRoom("team"), 0);
  // The room is left as soon as the first call returns, before its event is delivered, so the
  // second call is refused.
  EXPECT_EQ(a->service->LeaveRoom("team"), Code(VoiceError::NotInRoom));
  EXPECT_EQ(Frames(), (Lines{"A left team", "B team: 1001 went (Quit)"}));
  EXPECT_EQ(VoiceHub::Instance().Members("team"), (Lines{"1002"}));
  EXPECT_TRUE(a->service->Rooms().empty());
  // With the default configuration, leaving the last room keeps the connection open.
  EXPECT_EQ(a->service->connectionState(), ConnectionState::Connected);
}

TEST_F(Voice, EveryJoinYieldsAResultAndRefusalsSayWhy) {
  // The policy is set on the hub, so it applies to both members and stays until the destructor
  // resets it.
  VoiceHub::Instance().SetTokenPolicy(
      [](const std::string&, const std::string&, const std::string& token) { return token != "expired"; });
  Member fresh("C", journal);
  fresh.service->Release();  // back to not initialised
  struct Case {
    Member* who;
    const char* room;
    const char* user;
    const char* token;
    // Errors found in the call itself come back here and in the event. A refused token returns 0
    // and shows up in the event alone.
    int32_t returned;
    const char* result;
  };
  // The empty token is refused even though the policy above would let it through. The expected
  // single line also shows that a refused first join reports no connection states.
  const Case cases[] = {
      {&fresh, "team", "7", "t", Code(VoiceError::NotInitialized), "C joined team as 7: NotInitialized"},
      {a.get(), "", "1001", "t", Code(VoiceError::InvalidArgument), "A joined  as 1001: InvalidArgument"},
      {a.get(), "team", "", "t", Code(VoiceError::InvalidArgument), "A joined team as : InvalidArgument"},
      {a.get(), "team", "1001", "", 0, "A joined team as 1001: TokenInvalid"},
      {a.get(), "team", "1001", "expired", 0, "A joined team as 1001: TokenInvalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(c.who->service->JoinRoom(c.room, c.user, c.token, team), c.returned);
    EXPECT_EQ(Frames(), Lines{c.result});
  }
  EXPECT_TRUE(VoiceHub::Instance().Members("team").empty());

  a->service->JoinRoom("team", "1001", "t", team);
  Frames();
  // B asks for an id that is taken and is refused. A's repeated join of its own room is harmless:
  // a warning, then an Ok result. B called first, yet A's lines lead because delivery is grouped
  // by service.
  b->service->JoinRoom("team", "1001", "t", team);
  a->service->JoinRoom("team", "1001", "t", team);
  EXPECT_EQ(Frames(), (Lines{"A team: warning AlreadyInRoom", "A joined team as 1001: Ok",
                             "B joined team as 1001: UserIdInUse"}));
  EXPECT_EQ(VoiceHub::Instance().Members("team"), Lines{"1001"});

  // A refused token in a room raises a room error and keeps the member in.
  EXPECT_EQ(a->service->UpdateToken("team", "expired"), 0);
  EXPECT_EQ(a->service->UpdateToken("team", "fresh"), 0);
  EXPECT_EQ(Frames(), Lines{"A team: error TokenInvalid"});
  EXPECT_EQ(VoiceHub::Instance().Members("team"), Lines{"1001"});
}

TEST_F(Voice, RoomCallsCheckTheirRoomAndTheirValues) {
  a->service->JoinRoom("team", "1001", "t", team);
  Frames();
  EXPECT_EQ(a->service->EnableMicrophone("other", true), Code(VoiceError::NotInRoom));
  EXPECT_EQ(a->service->UpdateSelfPosition("other", {1, 2, 3}), Code(VoiceError::NotInRoom));
  EXPECT_EQ(a->service->UpdateToken("other", "t"), Code(VoiceError::NotInRoom));
  // The nearest distance must not lie beyond the farthest, so 10 to 5 is refused.
  EXPECT_EQ(a->service->UpdateReceiveRange("team", {10, 5}), Code(VoiceError::InvalidArgument));
  EXPECT_EQ(a->service->UpdateReceiveRange("team", {0, 50}), 0);
  EXPECT_EQ(a->service->SetRemoteAudioPlaybackVolume("team", "1002", 401), Code(VoiceError::InvalidArgument));
  // User 1002 has not joined this room, and the volume is accepted all the same.
  EXPECT_EQ(a->service->SetRemoteAudioPlaybackVolume("team", "1002", 150), 0);
  EXPECT_EQ(a->service->RecordingVolume(), 100);
  EXPECT_EQ(a->service->PlaybackVolume(), 100);
  EXPECT_EQ(a->service->SetRecordingVolume(-1), Code(VoiceError::InvalidArgument));
  EXPECT_EQ(a->service->SetPlaybackVolume(150), 0);
  EXPECT_EQ(a->service->PlaybackVolume(), 150);
  // Initialising twice is not an error: the call returns 0 and a warning follows as an event.
  EXPECT_EQ(a->service->Initialize({}), 0);
  EXPECT_EQ(Frames(), Lines{"A engine warning AlreadyInitialized"});
  EXPECT_TRUE(Frames().empty()) << "the calls that failed raised nothing";
}

TEST_F(Voice, EachJoinedRoomGetsAVolumeIndicationEvery2000Milliseconds) {
  a->service->JoinRoom("team", "1001", "t", team);
  b->service->JoinRoom("team", "1002", "t", team);
  Frames();
  VoiceHub::Instance().SetSpeakingLevel(*a->service, 50);
  a->service->EnableMicrophone("team", true);
  Frames();
  // Two frames have already run since the join, so these 17 make 19, or 1900 ms. The next frame
  // reaches 2000 ms and brings the first indication; after that the count starts again with 19
  // quiet frames.
  EXPECT_TRUE(Frames(17).empty()) << "nothing before 2000 ms from the join";
  EXPECT_EQ(Frames(), (Lines{"A team: volumes 1001=50 total 50", "B team: volumes 1001=50 total 50"}));
  EXPECT_TRUE(Frames(19).empty());
  b->service->SetRemoteAudioPlaybackVolume("team", "1001", 0);  // B mutes A for itself
  // At volume 0 the speaker disappears from B's list instead of showing as 0, while A still sees
  // its own level.
  EXPECT_EQ(Frames(), (Lines{"A team: volumes 1001=50 total 50", "B team: volumes total 0"}));
  // The volume for one user and the overall playback volume multiply: 50 at 200 percent and then
  // at 50 percent is 50 again.
  b->service->SetRemoteAudioPlaybackVolume("team", "1001", 200);
  b->service->SetPlaybackVolume(50);
  EXPECT_EQ(Last(Frames(20)), "B team: volumes 1001=50 total 50");
}

TEST_F(Voice, RangeAudioIsHeardOnlyWithinTheReceiveRange) {
  RoomConfig range = team;
  range.rangeAudio = true;
  a->service->JoinRoom("field", "1001", "t", range);
  b->service->JoinRoom("field", "1002", "t", range);
  VoiceHub::Instance().SetSpeakingLevel(*a->service, 80);
  a->service->EnableMicrophone("field", true);
  // B sets no position, and the distances are measured from the origin. A at (0, 0, 11) is 11 away
  // and not heard; at (6, 0, 8) it is 10 away, exactly on the limit, and still heard.
  b->service->UpdateReceiveRange("field", {0, 10});
  a->service->UpdateSelfPosition("field", {0, 0, 11});
  EXPECT_EQ(Last(Frames(20)), "B field: volumes total 0");
  a->service->UpdateSelfPosition("field", {6, 0, 8});
  EXPECT_EQ(Last(Frames(20)), "B field: volumes 1001=80 total 80");
}

TEST_F(Voice, ALostConnectionDropsTheMemberEverywhereAndTheNextJoinReconnects) {
  a->service->JoinRoom("team", "1001", "t", team);
  a->service->JoinRoom("world", "1001", "t", RoomConfig{false, false, 2000, RoomType::World});
  b->service->JoinRoom("team", "1002", "t", team);
  Frames();
  VoiceHub::Instance().InterruptConnection(*a->service);
  // An interruption that heals costs no room, and B is told nothing of it.
  EXPECT_EQ(Frames(), (Lines{"A connection Reconnecting", "A connection Reconnected"}));
  EXPECT_EQ(a->service->Rooms(), (Lines{"team", "world"}));

  VoiceHub::Instance().DropConnection(*a->service);
  // A gets no "left" lines for its rooms, just the lost connection, while B sees the reason
  // Dropped.
  EXPECT_EQ(Frames(), (Lines{"A connection Lost", "B team: 1001 went (Dropped)"}));
  EXPECT_TRUE(a->service->Rooms().empty());
  EXPECT_EQ(a->service->LeaveRoom("team"), Code(VoiceError::NotInRoom));
  // The service is still initialised after the loss, so a plain join is enough; it connects anew
  // before the result arrives.
  a->service->JoinRoom("team", "1001", "t", team);
  EXPECT_EQ(Frames(), (Lines{"A connection Connecting", "A connection Connected", "A joined team as 1001: Ok",
                             "A team: 1002 came", "B team: 1001 came"}));
}

TEST_F(Voice, ReleaseLeavesEveryRoomAndDropsWhatWasNotDelivered) {
  a->service->JoinRoom("team", "1001", "t", team);
  b->service->JoinRoom("team", "1002", "t", team);
  Frames();
  a->service->EnableMicrophone("team", true);
  a->service->Release();
  // A's own microphone event was still waiting and is dropped. What was already meant for B
  // arrives, followed by the departure.
  EXPECT_EQ(Frames(), (Lines{"B team: 1001 sends True", "B team: 1001 went (Quit)"}));
  EXPECT_EQ(a->service->JoinRoom("team", "1001", "t", team), Code(VoiceError::NotInitialized));
  // Even a released service still delivers the result of a refused join.
  EXPECT_EQ(Frames(), Lines{"A joined team as 1001: NotInitialized"});

  // With release on the last leave, leaving the last room ends the service the same way.
  Member c("C", journal);
  // The constructor has already initialised the service, and a second Initialize would give a
  // warning; the release makes room for the other configuration.
  c.service->Release();
  c.service->Initialize(VoiceEngineConfig{0, true, "", ""});
  c.service->JoinRoom("a", "7", "t", team);
  c.service->JoinRoom("b", "7", "t", team);
  Frames();
  c.service->LeaveRoom("a");
  EXPECT_TRUE(c.service->IsInitialized());
  c.service->LeaveRoom("b");
  EXPECT_FALSE(c.service->IsInitialized());
  // Here the waiting lines are not dropped: both departures arrive, and then the end of the
  // connection.
  EXPECT_EQ(Frames(), (Lines{"C left a", "C left b", "C connection Disconnected"}));
}

TEST_F(Voice, AThrowingHandlerIsLoggedAndTheOtherHandlersAndEventsStillRun) {
  auto thrower =
      Delegate<void(const std::string&, const std::string&, VoiceError, bool, int32_t)>::FromCallable(
          [](const std::string&, const std::string&, VoiceError, bool, int32_t) {
            throw std::runtime_error("handler broke");
          });
  // Handlers of an event run in the order they were added: the journal's own first, then the one
  // that throws, then "again". The last one shows up only if the exception was caught for each
  // handler by itself.
  a->service->OnJoinRoomResult.Add(thrower);
  a->service->OnJoinRoomResult.Add(
      Member::Noting<const std::string&, const std::string&, VoiceError, bool, int32_t>(a.get(),
                                                                                        "again {0}"));
  a->service->JoinRoom("team", "1001", "t", team);
  b->service->JoinRoom("team", "1002", "t", team);
  Lines delivered = Frames();
  // Index 3 comes right after Connecting, Connected and the join result. The total of 9 is the 8
  // lines of two members meeting plus this one.
  EXPECT_EQ(delivered[3], "A again team");
  EXPECT_EQ(delivered.size(), 9u);
  EXPECT_EQ(log->lines, Lines{"exception: handler broke"});

  // A removed handler is not called again; a handler's own calls are delivered in a later frame.
  EXPECT_TRUE(a->service->OnJoinRoomResult.Remove(thrower));
  EXPECT_FALSE(a->service->OnJoinRoomResult.Remove(thrower));
  // This calls back into the service while events are being delivered. Leaving "extra" takes
  // effect, but its event waits for the next frame; the check of the name stops the handler from
  // answering its own event.
  a->service->OnLeaveRoom.Add(
      Delegate<void(const std::string&)>::FromCallable([this](const std::string& room) {
        if (room == "team") a->service->LeaveRoom("extra");
      }));
  a->service->JoinRoom("extra", "1001", "t", team);
  a->service->LeaveRoom("team");
  EXPECT_EQ(Frames(), (Lines{"A joined extra as 1001: Ok", "A again extra", "A left team",
                             "B team: 1001 went (Quit)"}));
  EXPECT_EQ(Frames(), Lines{"A left extra"});
  // Still one line: the join of "extra" raised the same event without the removed handler.
  EXPECT_EQ(log->lines.size(), 1u);
}

TEST_F(Voice, CodesAndStatesHavePrintableNames) {
  EXPECT_EQ(ToText(VoiceError::TokenInvalid), "TokenInvalid");
  EXPECT_EQ(ToText(ConnectionState::Reconnected), "Reconnected");
  EXPECT_EQ(Format("{0}/{1}", LeaveReason::Dropped, RoomType::World), "Dropped/World");
  // A value the enum does not name prints as its number.
  EXPECT_EQ(ToText(static_cast<VoiceError>(99)), "99");
  EXPECT_EQ(TypeRegistry::Find("Voice.ConnectionState")->EnumValueOf("Lost"), 5);
}

}  // namespace
}  // namespace quillon::voice
