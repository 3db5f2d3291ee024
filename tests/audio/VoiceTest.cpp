/*
 * Runs the real-time and message voice parts from Lua against a voice hub in this process, with a
 * second engine as the other member of a room. Script callbacks append lines to a Lua table,
 * Frames steps the loop so that pending events are delivered, and Events drains the table into one
 * string that is compared in order. Further tests cover volume scaling, the manager's end of life,
 * the answers of base objects and token decoding, which needs no fixture.
 */
#include "AudioScriptFixture.h"
#include "audio/voice/VoiceMgr.h"
#include "audio/voice/VoiceReportTool.h"
#include "core/config/GameConfig.h"
#include "platform/engine/device/Permission.h"
#include "platform/voice/VoiceHub.h"

namespace quillon::testing {
namespace {

using engine::LogType;

// The log is searched for this text and for the key below, so both must be values that no other
// message would contain by chance.
constexpr const char* kToken = "tok-7f3a9c-secret";
constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef";

// The scripts' manager with its real-time part, and a second player in this process on its own service.
class VoiceScript : public AudioScript {
 protected:
  // The data path, application id and key are set before the script runs, because the script
  // creates the manager and starts its real-time part.
  void SetUp() override {
    GameConfig::persistentDataPath = folder.string();
    VoiceMgr::applicationId = "a1b2c3d4e5f6a1b2c3d4e5f6";
    VoiceMgr::applicationKey = kAppKey;
    IVoiceMgr::logLevel = IVoiceMgr::LOG_LEVEL_DEBUG;
    // Every token but "bad" is accepted, so a test picks a refusal by the token it sets.
    voice::VoiceHub::Instance().SetTokenPolicy(
        [](const std::string&, const std::string&, const std::string& token) { return token != "bad"; });
    // Booleans go through tostring because table.concat takes only strings and numbers. Volume
    // reports overwrite last instead of joining events, so that their repeats do not disturb the
    // event comparisons. The manager's own quit callback writes mgrquit to keep it apart from the
    // real-time part's.
    state.DoString(std::string(R"(
      events = {}
      local function note(...) events[#events + 1] = table.concat({...}, ' ', 1, select('#', ...)) end
      mgr = Quillon.IVoiceMgr.GetInstance()
      rt = mgr:StartRealtime()
      rt:SetUserId(1001)
      rt.token = ')") +
                   kToken + R"('
      rt.joinRoomCallback = function(ok, room, user) note('join', tostring(ok), room, tostring(user)) end
      rt.userJoinCallback = function(room, user, text) note('user', room, tostring(user), text) end
      rt.userLeaveCallback = function(room, user) note('left', room, tostring(user)) end
      rt.quitRoomCallback = function(ok, room) note('quit', tostring(ok), room) end
      mgr.quitRoomCallback = function(ok, room) note('mgrquit', tostring(ok), room) end
      rt.errorCallback = function(room, code) note('error', room, tostring(code)) end
      rt.connectionLostCallback = function() note('lost') end
      rt.volumeIndicationCallback = function(speakers, total)
        local parts = {}
        for i, s in ipairs(speakers) do parts[i] = s[1] .. '=' .. string.format('%.2f', s[2]) end
        last = table.concat(parts, ','); lastTotal = total
      end
    )");
    // Made outside the manager, so TearDown has to release it.
    other = voice::VoiceEngine::Create();
    other->Initialize({});
  }
  // The manager is destroyed at once, since no further frame runs here to finish a deferred
  // destruction. The token policy, log level and data path live outside the fixture and would
  // otherwise carry over into the next test.
  void TearDown() override {
    if (Ref<IVoiceMgr> manager = IVoiceMgr::Instance())
      engine::EngineObject::DestroyImmediate(manager->GetGameObject());
    other->Release();
    voice::VoiceHub::Instance().SetTokenPolicy(nullptr);
    IVoiceMgr::logLevel = IVoiceMgr::LOG_LEVEL_INFO;
    GameConfig::persistentDataPath.clear();
  }
  // Emptying the table makes each call return only what arrived since the previous one.
  std::string Events() {
    state.DoString("__events = table.concat(events, '; '); events = {}");
    return Text("__events");
  }
  Ref<voice::VoiceEngine> other;
};

TEST_F(VoiceScript, TwoMembersJoinMuteAndLeaveWithoutTheTokenOrKeyInTheLog) {
  EXPECT_EQ(Number("rt:JoinTeamRoom('team1')"), 0);
  other->JoinRoom("team1", "2002", "their-token", {});
  other->EnableMicrophone("team1", true);
  voice::VoiceHub::Instance().SetSpeakingLevel(*other, 80);
  Frames(2);
  EXPECT_EQ(Events(), "join true team1 1001; user team1 2002 2002");
  EXPECT_EQ(voice::VoiceHub::Instance().Members("team1"), (std::vector<std::string>{"1001", "2002"}));

  Frames(45);  // past an indication
  EXPECT_EQ(Text("last"), "2002=0.80");
  // Clearing last keeps an old report from passing the next check: an empty string means that a
  // report came without speakers, while "nil" would mean that none came.
  state.DoString("rt:ForbidMemberVoice(2002, true, 'team1'); last = nil");
  Frames(45);
  EXPECT_EQ(Text("last"), "");  // heard by nobody: no speaker in the table
  // Unmuting before any speaker volume was set restores the service's starting volume, not silence.
  state.DoString("rt:ForbidMemberVoice(2002, false, 'team1'); last = nil");
  Frames(45);
  EXPECT_EQ(Text("last"), "2002=0.80");

  state.DoString("rt:QuitAllRoom()");
  Frames(2);
  // One quit reaches both callbacks, the real-time part's before the manager's.
  EXPECT_EQ(Events(), "quit true team1; mgrquit true team1");
  EXPECT_EQ(voice::VoiceHub::Instance().Members("team1"), (std::vector<std::string>{"2002"}));
  EXPECT_FALSE(LogMentions(kToken));
  EXPECT_FALSE(LogMentions(kAppKey));
  // These two lines prove that the init and the join were logged, so the absence of the token and
  // key above is not just an empty log.
  EXPECT_TRUE(LogMentions("[voice]OrVoice init: appId:a1b2c3d4e5f6a1b2c3d4e5f6, openid:"));
  EXPECT_TRUE(LogMentions("[voice]JoinVoiceRoom: roomName: team1, bIsTeam: True, bIsRange : False"));
}

TEST_F(VoiceScript, RefusedTokensRoomErrorsLostLinksAndThrowingCallbacksReachTheScriptsAndGoOn) {
  // An empty token ends the join at once with -1 and leaves no event. The token "bad" gets past
  // that check, so the call returns 0 and the refusal arrives later as a join event with false.
  state.DoString("rt.token = ''; empty = rt:JoinTeamRoom('x'); rt.token = 'bad'");
  EXPECT_EQ(Number("empty"), -1);
  EXPECT_TRUE(LogMentions("[voice]JoinVoiceRoom: token is null"));
  EXPECT_EQ(Number("rt:JoinNationalRoom('world', false)"), 0);
  Frames(2);
  // A refused join is still recorded, so that leaving every room asks about it too.
  EXPECT_EQ(Events(), "join false world 1001");
  state.DoString(std::string("rt.token = '") + kToken + "'; rt:JoinRangeRoom('range')");
  Frames(2);
  EXPECT_EQ(Events(), "join true range 1001");
  Ref<RealtimeVoice> realtime = IVoiceMgr::Instance()->GetRealtimeVoice().As<RealtimeVoice>();
  EXPECT_EQ(realtime->JoinedRooms(), (std::vector<std::string>{"world", "range"}));

  // A room error crosses as its number; a throwing callback is logged and the next events still arrive.
  realtime->RefreshToken("range", "bad");
  state.DoString("rt.joinRoomCallback = function() error('script fault') end");
  state.DoString("rt:JoinTeamRoom('team2')");
  Frames(2);
  // The throwing join callback replaced the one that writes notes, so team2 leaves no line here
  // and only the room error is listed.
  EXPECT_EQ(Events(), "error range " + std::to_string(static_cast<int>(voice::VoiceError::TokenInvalid)));
  EXPECT_EQ(Count(LogType::Exception, "script fault"), 1u);
  // Drops the manager's own engine, not the second player's. The event arriving after the script
  // fault shows that delivery survived it.
  voice::VoiceHub::Instance().DropConnection(*IVoiceMgr::Instance().As<VoiceMgr>()->GetEngine());
  Frames(2);
  EXPECT_EQ(Events(), "lost");
}

TEST_F(VoiceScript, TheManagerKeepsOneServiceScalesVolumesAndEndsForGood) {
  Ref<VoiceMgr> manager = IVoiceMgr::Instance().As<VoiceMgr>();
  ASSERT_TRUE(manager);
  EXPECT_EQ(Text("Quillon.IVoiceMgr.GetInstance() == mgr"), "true");
  EXPECT_EQ(Number("mgr:GetMicVolume()"), 100);  // the service's own starting volumes
  EXPECT_EQ(Number("mgr:GetSpeakerVolume()"), 100);
  struct Case {
    const char* call;
    int32_t sent;
  };
  // The value sent is the volume times volumeScale, cut to an integer: 0.555 at 100 gives 55, and
  // 0.5 at 255 gives 127, not 128. NaN becomes 0 and 1e30 stops at INT32_MAX. The scale is set
  // back inside its case because the later cases use the same manager.
  for (const Case& c : {Case{"mgr:SetMicVolume(0.555)", 55}, Case{"mgr:SetSpeakerVolume(1.5)", 150},
                        Case{"mgr.volumeScale = 255; mgr:SetSpeakerVolume(0.5); mgr.volumeScale = 100", 127},
                        Case{"mgr:SetSpeakerVolume(0/0)", 0}, Case{"mgr:SetMicVolume(1e30)", INT32_MAX}}) {
    SCOPED_TRACE(c.call);
    state.DoString(c.call);
    const bool mic = std::string(c.call).find("Mic") != std::string::npos;
    // Compared as floats because INT32_MAX has no exact float: both sides round to 2147483648.
    EXPECT_FLOAT_EQ(Number(mic ? "mgr:GetMicVolume()" : "mgr:GetSpeakerVolume()"),
                    static_cast<float>(c.sent));
    // Only the INT32_MAX case is above 400; it is checked through the manager's getter alone.
    if (c.sent <= 400) {
      EXPECT_EQ(mic ? manager->GetEngine()->RecordingVolume() : manager->GetEngine()->PlaybackVolume(),
                c.sent);
    }
  }
  // Positions saturate, and the service's answer comes back.
  EXPECT_EQ(Number("rt:UpdateCoordinate('nowhere', Engine.Vector3.New(10.9, -3.5, 0/0), 5)"),
            static_cast<int>(voice::VoiceError::NotInRoom));
  state.DoString("off = mgr:StartOffLineTime(true)");
  EXPECT_EQ(manager->GetCurrVoiceMode(), VoiceMgr::Mode::Translation);
  EXPECT_EQ(Text("off:GetRecordingPath()"), Text("off:GetDownloadPath()"));
  EXPECT_EQ(Text("Quillon.IOfflineVoice.New():GetRecordingPath()"), "nil");
  EXPECT_EQ(Text("Quillon.MarlowVoice"), "nil");

  // Fini ends the service for good but leaves the component in place as the instance. A later Init
  // is therefore refused, and the second manager added below still finds a live one and must not
  // replace it.
  manager->Fini();
  EXPECT_FALSE(manager->IsValid());
  EXPECT_FALSE(manager->Init("again", "again", "again"));
  EXPECT_FALSE(manager->GetEngine());
  EXPECT_FALSE(manager->GetRealtimeVoice());
  // A second manager beside a live one fails in its creation, which the engine logs.
  manager->GetGameObject()->AddComponent<VoiceMgr>();
  EXPECT_EQ(Count(LogType::Exception, "VoiceMgr has been created"), 1u);
  EXPECT_EQ(IVoiceMgr::Instance(), manager);
}

TEST_F(VoiceScript, BaseObjectsAnswerNothingAndTheMessagePartTracksItsRecording) {
  // The second Clear runs on an object whose callback is already gone, and the second
  // StartRecording finds a recording under way, which it logs without ending the first.
  state.DoString(R"(
    r = Quillon.IRealtimeVoice.New()
    o = Quillon.IOfflineVoice.New()
    base = table.concat({r:JoinTeamRoom('a'), r:JoinRangeRoom('a'), r:JoinNationalRoom('a', true),
                         r:EnableRoomMicrophone('a', true), r:UpdateCoordinate('a', Engine.Vector3.New(1, 2, 3), 1),
                         r:SetRecordingAudioFrameParametersWithSampleRate(1, 1, 1, 1), o:SetMaxMessageLength(9),
                         mgr:GetVoiceIdentify(), mgr:GetHwState()}, ',')
    o.OnStopRecordCallBack = function() end
    o:Clear(); o:Clear()
    off = mgr:GetMessageVoice()
    off:StartRecording('a'); off:StartRecording('b')
    recording = off:GetIsRecording()
    off:Enable(); off:Disable()
  )");
  // The sixth answer, from the call that sets the audio frame parameters, is 0; the others are -1.
  EXPECT_EQ(Text("base"), "-1,-1,-1,-1,-1,0,-1,-1,-1");
  EXPECT_EQ(Text("o.OnStopRecordCallBack"), "nil");
  EXPECT_EQ(Text("recording"), "true");
  // The earlier answer was taken before Enable and Disable ran; after them no recording is left
  // running.
  EXPECT_EQ(Text("off:GetIsRecording()"), "false");
  EXPECT_EQ(Count(LogType::Log, "StartRecording Failed! already in recoding"), 1u);
  // This local hides the fixture's folder, hence this->folder in the comparison. The path is the
  // data path from SetUp with "voice" added.
  const std::string folder = Text("off:GetRecordingPath()");
  EXPECT_EQ(folder, (this->folder / "voice").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // Level 3 silences every leveled line; the volume lines are written whatever the level.
  state.DoString("Quillon.IVoiceMgr.logLevel = 3; rt:JoinTeamRoom('quiet'); mgr:SetMicVolume(0.5)");
  EXPECT_FALSE(LogMentions("roomName: quiet"));
  EXPECT_TRUE(LogMentions("[voice] SetMicVolume:50"));
  EXPECT_EQ(Text("Quillon.IVoiceMgr.LOG_LEVEL_ERROR"), "2");
}

TEST(VoiceReportTool, DecodesTheMiddlePartOfAThreePartToken) {
  auto bytes = [](const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); };
  struct Case {
    std::string input;
    std::vector<uint8_t> decoded;
  };
  // Each character gives six bits and leftover bits are dropped: "-_" is 62 and 63, or 111110
  // 111111, whose first eight bits make 251. Decoding stops at the first "=", so "=abc" gives
  // nothing and "aGVs=bG8" gives only "hel". Missing padding is accepted, as the seven characters
  // for "hello" show.
  for (const Case& c : {Case{"-_", {251}}, Case{"=abc", {}}, Case{"aGVsbG8", bytes("hello")},
                        Case{"aGVs=bG8", {'h', 'e', 'l'}}}) {
    SCOPED_TRACE(c.input);
    const std::vector<uint8_t> in(c.input.begin(), c.input.end());
    EXPECT_EQ(VoiceReportTool::URLDecode(in), c.decoded);
  }
  EXPECT_EQ(VoiceReportTool::ParseTrial("head.aGVsbG8.sig"), bytes("hello"));
  // An empty middle part still counts as a part and decodes to no bytes, which differs from
  // nullopt, the answer when the text does not have exactly three parts.
  EXPECT_EQ(VoiceReportTool::ParseTrial("a..b"), std::vector<uint8_t>{});
  EXPECT_EQ(VoiceReportTool::ParseTrial("a.b"), std::nullopt);
  EXPECT_EQ(VoiceReportTool::ParseTrial("a.b.c.d"), std::nullopt);
  EXPECT_EQ(VoiceReportTool::ParseTrial(""), std::nullopt);
}

}  // namespace
}  // namespace quillon::testing
