/*
 * Loads small JSON scenes through SceneManager and checks the objects, events, warnings and error
 * texts that come out. SetUp writes the scene files into a temporary folder named after the
 * running test and registers them as build scenes, so a test can load them by name. The fixture
 * component Door puts its wake-up and destruction into one static log, which shows the order of
 * loading steps as well as their result. Immediate loads are checked right after the call.
 * Deferred ones take effect when the test steps the engine loop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Files.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/SceneManager.h"

namespace quillon::engine::scene_fixture {

/// Records what it saw at Awake, so tests can tell that saved fields came first.
class Door : public Extends<Door, Behaviour> {
 public:
  static const TypeInfo& StaticType();
  // The list is shared by every Door in the process and outlives a single test, so SetUp must
  // clear it before a test compares the whole log.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }

  // Reading the hinge's name here works only if the loader has already turned the saved id into a
  // live Transform. A Door without a hinge leaves that part of the line out.
  void Awake() override {
    Log().push_back(Name() + " awake speed=" + ToText(speed) + (hinge ? " hinge=" + hinge->Name() : ""));
  }
  void OnDestroy() override { Log().push_back(Name() + " destroyed"); }

  // The saved value in Entry is 4.5, so a Door that still shows 1 was not filled from the file.
  float speed = 1;
  // The file refers to a GameObject by id, {"ref": 2}, and the loader stores that object's
  // Transform because the field asks for one.
  Ref<Transform> hinge;
  Ref<Door> partner;
  // Works the other way round from hinge: the file gives the id of a component, 10, and the field
  // receives the GameObject that carries it.
  Ref<GameObject> owner;
  // A null in the saved list keeps its place, so positions here match positions in the file.
  std::vector<Ref<Transform>> stops;
  // Entry leaves this unset; the malformed curve cases use it to reach the checks on animation
  // keys.
  Ref<AnimationCurve> swing;
};

// The names given to Field are the keys accepted under "fields" in a scene file, and
// "Fixture.Door" is the "type" value. Renaming either one breaks the JSON texts and the expected
// messages below. The static local builds the description once, on the first call.
const TypeInfo& Door::StaticType() {
  static const TypeInfo type = ClassBuilder<Door, Behaviour>("Fixture.Door")
                                   .Field("speed", &Door::speed)
                                   .Field("hinge", &Door::hinge)
                                   .Field("partner", &Door::partner)
                                   .Field("owner", &Door::owner)
                                   .Field("stops", &Door::stops)
                                   .Field("swing", &Door::swing)
                                   .Build();
  return type;
}

}  // namespace quillon::engine::scene_fixture

namespace quillon::engine {
namespace {
using namespace scene_fixture;

// Objects and components share one set of ids. Door 10 points at ids 2, 3 and 11, which appear
// later in the text, so loading covers forward references. Lamp has no id, transform or components
// and shows that these may be omitted.
constexpr std::string_view kEntry = R"({"objects": [
  {"id": 1, "name": "House", "layer": 5, "tag": "Home",
   "transform": {"position": {"x": 1, "y": 2, "z": 3}, "rotation": {"y": 90}, "scale": {"x": 2, "y": 2, "z": 2}},
   "components": [{"type": "Fixture.Door", "id": 10,
                   "fields": {"speed": 4.5, "hinge": {"ref": 2}, "partner": {"ref": 11}, "owner": {"ref": 10},
                              "stops": [{"ref": 2}, {"ref": 3}, null]}}],
   "children": [{"id": 2, "name": "Hinge", "children": [{"id": 3, "name": "Stop", "active": false,
                 "components": [{"type": "Fixture.Door", "id": 11, "enabled": false}]}]}]},
  {"name": "Lamp"}
]})";

class SceneTest : public ::testing::Test {
 protected:
  // The types must be registered before a test loads a scene, since the loader looks components up
  // by their type name.
  void SetUp() override {
    RegisterCoreTypes();
    RegisterContentTypes();
    TypeRegistry::Register<Door>();
    // The test name in the path keeps tests that run at the same time in separate processes out of
    // each other's files.
    folder_ =
        std::filesystem::temp_directory_path() /
        ("quillon-scenes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An aborted earlier run may have skipped TearDown, so leftovers are removed before writing.
    std::filesystem::remove_all(folder_);
    Write("Entry", kEntry);
    Write("Other", R"({"objects": [{"name": "Tree"}]})");
    SceneManager::SetSceneFolders({folder_ / "scenes"});
    // The order sets the build indices: Entry is 0 and Other is 1, and tests below rely on both.
    SceneManager::SetBuildScenes({"Entry", "Other"});
    Door::Log().clear();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A failed ASSERT leaves this helper but not its caller, and it requires the void return type.
  // The "scenes" folder does not exist at the first call, so the write also has to create it.
  void Write(std::string_view name, std::string_view text) {
    ASSERT_TRUE(WriteFileAtomic(folder_ / "scenes" / (std::string(name) + ".json"), text));
  }

  // Each call overwrites the same Bad.json, so the last text passed stays on disk until TearDown.
  // If the load succeeds, the returned "no error" appears in the failed comparison.
  std::string LoadError(std::string_view text) {
    Write("Bad", text);
    try {
      SceneManager::LoadSceneNow("Bad");
    } catch (const Error& error) {
      return error.Message();
    }
    return "no error";
  }

  // Owns the world the scenes are loaded into. Being a member, it exists before SetUp runs, and
  // each test gets a new one.
  EngineLoop loop_;
  std::filesystem::path folder_;
};

TEST_F(SceneTest, LoadsObjectsWithReferencesAndSettingsBeforeAwake) {
  const Scene scene = SceneManager::LoadSceneNow("Entry");
  EXPECT_EQ(scene.name(), "Entry");
  EXPECT_EQ(scene.buildIndex(), 0);
  EXPECT_EQ(SceneManager::GetActiveScene(), scene);
  const std::vector<Ref<GameObject>> roots = scene.GetRootGameObjects();
  ASSERT_EQ(roots.size(), 2u);
  const Ref<GameObject> house = roots[0];
  EXPECT_EQ(house->Name(), "House");
  EXPECT_EQ(house->Layer(), 5);
  EXPECT_EQ(house->Tag(), "Home");
  EXPECT_EQ(house->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
  // The angle is compared with a tolerance, while position and scale must match exactly.
  EXPECT_NEAR(house->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-4f);
  EXPECT_EQ(house->GetTransform()->LocalScale(), Vector3(2, 2, 2));

  // Find takes a path with slashes relative to the Transform, and it also reaches Stop, which is
  // inactive.
  const Ref<Transform> hinge = house->GetTransform()->Find("Hinge");
  const Ref<Transform> stop = house->GetTransform()->Find("Hinge/Stop");
  ASSERT_TRUE(hinge && stop);
  EXPECT_FALSE(stop->GetGameObject()->ActiveSelf());
  const Ref<Door> door = house->GetComponent<Door>();
  const Ref<Door> stopDoor = stop->GetGameObject()->GetComponent<Door>();
  EXPECT_EQ(door->speed, 4.5f);
  EXPECT_EQ(door->hinge, hinge);
  EXPECT_EQ(door->partner, stopDoor);
  EXPECT_EQ(door->owner, house);  // a component's id also names its object
  ASSERT_EQ(door->stops.size(), 3u);
  EXPECT_EQ(door->stops[1], stop);
  EXPECT_EQ(door->stops[2], nullptr);
  EXPECT_FALSE(stopDoor->Enabled());
  // Awake saw the saved fields; the door under an inactive object has not woken.
  EXPECT_EQ(Door::Log(), std::vector<std::string>{"House awake speed=4.5 hinge=Hinge"});
}

TEST_F(SceneTest, AsyncLoadCompletesInALaterFrameAndKeepsOnlySurvivors) {
  SceneManager::LoadSceneNow("Entry");
  const Ref<GameObject> keeper = GameObject::Create("Keeper");
  // A single-mode load replaces the scene's objects; this mark is what lets Keeper outlive House
  // below.
  EngineObject::DontDestroyOnLoad(keeper);
  const Ref<GameObject> house = GameObject::Find("House");
  const Ref<Transform> hinge = house->GetTransform()->Find("Hinge");

  std::vector<std::string> events;
  auto changed = Event<Scene, Scene>::Listener::FromCallable(
      [&](Scene from, Scene to) { events.push_back("active " + from.name() + "->" + to.name()); });
  auto loaded = Event<Scene, LoadSceneMode>::Listener::FromCallable([&](Scene scene, LoadSceneMode mode) {
    events.push_back("loaded " + scene.name() + " " + ToText(scene.buildIndex()) + " " +
                     ToText(static_cast<int32_t>(mode)));
  });
  // Both listeners capture the local events vector by reference, so they must be removed before it
  // goes out of scope. The named variables let Remove receive the same listeners that were added.
  SceneManager::activeSceneChanged().Add(changed);
  SceneManager::sceneLoaded().Add(loaded);

  const Ref<AsyncOperation> operation = SceneManager::LoadSceneAsync("Other");
  ASSERT_TRUE(operation);
  EXPECT_FALSE(operation->IsDone());
  // Requesting the load leaves the old scene alive; the swap happens inside the next Step.
  EXPECT_TRUE(house);
  loop_.Step(0.02f);
  SceneManager::activeSceneChanged().Remove(changed);
  SceneManager::sceneLoaded().Remove(loaded);

  EXPECT_TRUE(operation->IsDone());
  // The Ref still exists but tests false, because the object behind it was destroyed with its
  // scene.
  EXPECT_FALSE(house);
  EXPECT_FALSE(hinge);
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(GameObject::Find("Tree"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
  // The active scene changes before the loaded event is raised. In "loaded Other 1 0", 1 is the
  // build index and 0 is the numeric load mode.
  EXPECT_EQ(events, (std::vector<std::string>{"active Entry->Other", "loaded Other 1 0"}));
  EXPECT_EQ(Door::Log().back(), "House destroyed");
  // An unknown scene name yields a null operation here and does not throw.
  EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(SceneTest, MalformedScenesNameFileAndField) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Syntax errors carry line and column: the first text has 26 characters, so its end is reported
  // at 1:27. Errors in content carry a path to the value, which leaves out the "fields" level. The
  // transform case must stay last, because the deferred load further down reads the Bad.json it
  // leaves behind.
  const Case cases[] = {
      {R"({"objects": [{"name": "A",)", "scenes/Bad.json:1:27: unexpected end of text"},
      {R"({"objects": [{}, {}, {"components": [{"type": "Fixture.Door", "fields": {"speed": "fast"}}]}]})",
       "scenes/Bad.json: objects[2].components[0].speed: expected a number"},
      {R"({"objects": [{"components": [{"type": "Fixture.Nothing"}]}]})",
       "scenes/Bad.json: objects[0].components[0].type: \"Fixture.Nothing\" is not a registered component "
       "type"},
      {R"({"objects": [{"components": [{"type": "Fixture.Door", "fields": {"hinge": {"ref": 7}}}]}]})",
       "scenes/Bad.json: objects[0].components[0].hinge: no object or component has the id 7"},
      {R"({"objects": [{"components": [{"type": "Fixture.Door", "id": 4, "fields": {"hinge": {"ref": 4}}}]}]})",
       "scenes/Bad.json: objects[0].components[0].hinge: expected a reference to Engine.Transform, not "
       "Fixture.Door"},
      {R"({"objects": [{"children": [{"layer": 40}]}]})",
       "scenes/Bad.json: objects[0].children[0].layer: "
       "expected a layer from 0 to 31"},
      {R"({"objects": [{"components": [{"type": "Fixture.Door", "fields": {"swing": [[0, 1]]}}]}]})",
       "scenes/Bad.json: objects[0].components[0].swing: expected an object"},
      {R"({"objects": [{"components": [{"type": "Fixture.Door", "fields": {"swing": {"keys": [[0, 1, 2]]}}}]}]})",
       "scenes/Bad.json: objects[0].components[0].swing.keys[0]: expected [time, value] or [time, value, "
       "inTangent, outTangent]"},
      {R"({"objects": [{"components": [{"type": "Fixture.Door", "fields": {"swing": {"keys": [[1, 0], [0.5, 1]]}}}]}]})",
       "scenes/Bad.json: objects[0].components[0].swing.keys[1]: keys must come in time order"},
      {R"({"objects": [{"transform": {"position": {"x": true}}}]})",
       "scenes/Bad.json: objects[0].transform.position.x: expected a number"},
  };
  const Scene entry = SceneManager::LoadSceneNow("Entry");
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.text), c.message) << c.text;
  // Nothing of the bad files was left behind, and the loaded scene is untouched.
  EXPECT_EQ(SceneManager::GetActiveScene(), entry);
  // House and Lamp are the two roots. The world's own count would also reveal objects from a
  // half-built scene that belong to no loaded scene.
  EXPECT_EQ(entry.rootCount(), 2);
  EXPECT_EQ(loop_.GetWorld().Roots().size(), 2u);

  // A deferred load of a bad file logs the error and keeps the scene.
  std::vector<std::string> errors;
  auto listener = Debug::LogListener::FromCallable(
      [&](const std::string& text, const std::string&, LogType) { errors.push_back(text); });
  Debug::AddMessageListener(listener);
  // Unlike LoadSceneNow, this call does not throw for the bad file; the failure surfaces as a log
  // message during the Step.
  SceneManager::LoadScene("Bad");
  loop_.Step(0.02f);
  Debug::RemoveMessageListener(listener);
  // Stops the test here if nothing was logged, since back() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("scenes/Bad.json: objects[0].transform.position.x"), std::string::npos)
      << errors.back();
  EXPECT_TRUE(GameObject::Find("House"));
}

// A key that names no field of its component (a misspelling) is skipped with a warning naming file, place
// and type, also inside a nested value; a field that exists but is not read from files is no such key.
// "enabled": false switches off every component with an enabled flag, and warns for one without.
TEST_F(SceneTest, UnknownFieldsAreWarnedAndEnabledHoldsForEveryComponent) {
  // The renderer, LOD and mesh filter types used below must be known before Typos is loaded.
  RegisterRenderTypes();
  Write("Typos", R"({"objects": [{"name": "Typos", "components": [
    {"type": "Fixture.Door", "fields": {"sped": 2, "speed": 3, "enabled": true}},
    {"type": "Engine.MeshRenderer", "enabled": false, "fields": {"receiveShadows": false}},
    {"type": "Engine.LODGroup", "enabled": false, "fields": {"lods": [{"screenRelativeTransitionHeigth": 0.5}]}},
    {"type": "Engine.MeshFilter", "enabled": false}]},
    {"name": "Plain", "components": [{"type": "Engine.MeshRenderer"}]}]})");
  std::vector<std::string> warnings;
  auto listener =
      Debug::LogListener::FromCallable([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Warning) warnings.push_back(text);
      });
  Debug::AddMessageListener(listener);
  SceneManager::LoadSceneNow("Typos");
  Debug::RemoveMessageListener(listener);

  // Warnings come in file order. The nested one names Engine.LOD, the type of the list element,
  // and not the LODGroup around it. The "enabled" key inside Door's fields adds no entry.
  const std::vector<std::string> expected = {
      "scenes/Typos.json: objects[0].components[0].sped: Fixture.Door has no field \"sped\"; it is skipped",
      "scenes/Typos.json: objects[0].components[2].lods[0].screenRelativeTransitionHeigth: Engine.LOD has no "
      "field \"screenRelativeTransitionHeigth\"; it is skipped",
      "scenes/Typos.json: objects[0].components[3].enabled: Engine.MeshFilter cannot be switched off; it is "
      "left on"};
  EXPECT_EQ(warnings, expected);
  const Ref<GameObject> typos = GameObject::Find("Typos");
  ASSERT_TRUE(typos);
  // The correct key after the misspelled one is still applied, so a skipped key does not end the
  // reading of its component.
  EXPECT_EQ(typos->GetComponent<Door>()->speed, 3);
  EXPECT_FALSE(typos->GetComponent<MeshRenderer>()->Enabled());
  EXPECT_FALSE(typos->GetComponent<MeshRenderer>()->receiveShadows);
  EXPECT_FALSE(typos->GetComponent<LODGroup>()->enabled);
  // A renderer with no "enabled" key stays on, which shows that the false above came from the
  // file.
  EXPECT_TRUE(GameObject::Find("Plain")->GetComponent<MeshRenderer>()->Enabled());
}

}  // namespace
}  // namespace quillon::engine
