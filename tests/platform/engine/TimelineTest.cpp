/*
 * Runs a PlayableDirector frame by frame and checks the exact order of callbacks its clips
 * receive. A RecorderClip makes a Recorder when the graph asks for a behaviour, and the Recorder
 * appends labelled lines to the shared Probe journal. The tests step the loop, take the journal
 * and compare it with the lines they expect. Taking the journal also empties it, so each
 * comparison covers just what happened since the take before.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "base/Text.h"
#include "platform/engine/timeline/PlayableDirector.h"

namespace quillon::engine::testing {
namespace {

/// Writes each call it receives, with the playable's local time and duration where they matter.
class Recorder : public Extends<Recorder, PlayableBehaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Recorder, PlayableBehaviour>("Test.Recorder").Build();
    return type;
  }
  std::string label;
  Ref<GameObject> target;

  void OnGraphStart(Playable&) override { Note("GraphStart"); }
  void OnBehaviourPlay(Playable&, const FrameData&) override { Note("Play"); }
  // Here playerData is only tested for null: a clip with a bound object logs "a.Frame 0.25
  // 0.25/0.5 bound", which reads as delta, then local time over clip duration.
  void ProcessFrame(Playable& playable, const FrameData& info, Object* playerData) override {
    Note("Frame " + ToText(info.deltaTime) + " " + ToText(playable.GetTime()) + "/" +
         ToText(playable.GetDuration()) + (playerData ? " bound" : ""));
  }
  void OnBehaviourPause(Playable&, const FrameData&) override { Note("Pause"); }
  void OnGraphStop(Playable&) override { Note("GraphStop"); }
  void OnPlayableDestroy(Playable&) override { Note("Destroy"); }

 private:
  void Note(const std::string& what) { Probe::Journal().push_back(label + "." + what); }
};

/// A clip asset that makes a recorder and resolves its target through the director's table.
class RecorderClip : public Extends<RecorderClip, PlayableAsset> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<RecorderClip, PlayableAsset>("Test.RecorderClip").Build();
    return type;
  }
  std::string label;
  ExposedReference target;
  // Null until a graph has asked for the behaviour. Another call replaces it, so it refers to the
  // latest recorder.
  Ref<Recorder> made;

  Ref<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, const Ref<GameObject>&) override {
    made = MakeRef<Recorder>();
    made->label = label;
    // The reference holds just a name. The graph is passed in because the object behind that name
    // is kept by the director, set through SetReferenceValue.
    made->target = target.Resolve<GameObject>(graph);
    return made;
  }
};

Ref<RecorderClip> Clip(std::string label) {
  auto clip = MakeRef<RecorderClip>();
  clip->label = std::move(label);
  return clip;
}

using Lines = std::vector<std::string>;

class Timeline : public EngineTest {};

TEST_F(Timeline, ClipsStartPlayEvaluateAndPauseAsTheirWindowsComeAndGo) {
  Ref<GameObject> overlay = GameObject::Create("overlay");
  auto first = Clip("a");
  first->target.exposedName = "overlay-ref";
  auto second = Clip("b");
  auto never = Clip("c");
  auto timeline = MakeRef<TimelineAsset>();
  // The windows are 0 to 0.5, 0.5 to 1 and 2 to 3. The last end gives the duration of 3, gap
  // included.
  timeline->clips = {{first, 0, 0.5f, "overlay-ref"}, {second, 0.5f, 0.5f, ""}, {never, 2, 1, ""}};

  Ref<GameObject> host = GameObject::Create("host");
  // An active host would let playOnAwake start the director before it has its asset and reference.
  host->SetActive(false);
  Ref<PlayableDirector> director = host->AddComponent<PlayableDirector>();
  director->playableAsset = timeline;
  director->SetReferenceValue("overlay-ref", overlay);
  EXPECT_FLOAT_EQ(director->Duration(), 3);
  host->SetActive(true);  // playOnAwake
  EXPECT_EQ(first->made->target, overlay);
  EXPECT_EQ(TakeJournal(), (Lines{"a.GraphStart", "b.GraphStart", "c.GraphStart", "a.Play"}));

  loop->Step(0.25f);
  // Time reaches 0.5, where one window ends and the next begins. The end is exclusive: a pauses
  // without a frame at 0.5, and b plays and gets its first frame at local time 0 in the same step.
  loop->Step(0.25f);
  loop->Step(0.25f);
  EXPECT_EQ(TakeJournal(), (Lines{"a.Frame 0.25 0.25/0.5 bound", "a.Pause", "b.Play", "b.Frame 0.25 0/0.5",
                                  "b.Frame 0.25 0.25/0.5"}));

  director->Pause();
  loop->Step(0.25f);
  EXPECT_EQ(director->Time(), 0.75f);  // a paused director does not move
  director->Resume();
  EXPECT_EQ(TakeJournal(), (Lines{"b.Pause", "b.Play"}));

  director->Stop();
  EXPECT_FALSE(director->IsPlaying());
  // The clip that never played hears no pause; every clip hears the stop and its destruction.
  EXPECT_EQ(TakeJournal(), (Lines{"b.Pause", "a.GraphStop", "b.GraphStop", "c.GraphStop", "a.Destroy",
                                  "b.Destroy", "c.Destroy"}));
}

TEST_F(Timeline, AGraphRunsToItsEndLoopsOrHoldsAndDiesWithItsDirector) {
  auto clip = Clip("a");
  auto timeline = MakeRef<TimelineAsset>();
  timeline->clips = {{clip, 0, 1, ""}};
  Ref<GameObject> host = GameObject::Create("host");
  host->SetActive(false);
  Ref<PlayableDirector> director = host->AddComponent<PlayableDirector>();
  director->playableAsset = timeline;
  director->extrapolationMode = DirectorWrapMode::Loop;
  host->SetActive(true);
  // Time runs 0.3, 0.6, 0.9 and then 1.2, which wraps to 0.2. The wrapping step pauses and replays
  // the clip but gives it no frame.
  for (int i = 0; i < 4; ++i) loop->Step(0.3f);
  EXPECT_NEAR(director->Time(), 0.2f, 1e-5f);  // the time past the end carries into the next round
  const Lines journal = TakeJournal();
  EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
            (Lines{"a.Frame 0.3 0.90000004/1", "a.Pause", "a.Play"}));

  director->extrapolationMode = DirectorWrapMode::Hold;
  // From 0.2 the time goes 0.5, 0.8 and then 1.1, which is held at 1. The clip is paused there
  // while the director still counts as playing.
  for (int i = 0; i < 4; ++i) loop->Step(0.3f);
  EXPECT_FLOAT_EQ(director->Time(), 1.0f);
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_EQ(TakeJournal().back(), "a.Pause");

  EngineObject::Destroy(host);
  // The journal is read after one more step, so the test does not depend on whether destruction
  // happens at once or during the frame. No second pause is expected, as the clip was already
  // paused at the end.
  loop->Step(0.1f);
  EXPECT_EQ(TakeJournal(), (Lines{"a.GraphStop", "a.Destroy"}));
}

}  // namespace
}  // namespace quillon::engine::testing
