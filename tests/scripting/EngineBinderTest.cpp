/*
 * Runs Lua scripts against the bound engine and checks what they leave behind, partly with asserts
 * inside the scripts and partly from C++. A test usually alternates between two kinds of step: a
 * script chunk sets things up in globals, then the engine loop advances by a fixed delta, and a
 * later chunk or C++ code looks at the result. Work that waits for a frame, such as updates,
 * destruction, asynchronous loads and drawing, shows up only after that step. The log handler, the
 * device facts and the player preferences are reached through static calls, so the fixture or the
 * test that sets them also puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/device/PlayerPrefs.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/camera/Light.h"
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/settings/RenderSettings.h"
#include "platform/engine/render/texture/RenderTexture.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {
namespace {

using namespace engine;

/// A behaviour the scripts add by type value: turns its object about y every frame.
class Spinner : public Extends<Spinner, Behaviour> {
 public:
  // The type record is built on the first call and the same one is returned from then on. Its name
  // is separate from the script name, which comes from the Test module and the Spinner class
  // opened in the fixture.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Spinner, Behaviour>("Test.Spinner").Build();
    return type;
  }
  // Scaling by the frame's delta makes the turn depend on elapsed time and not on the number of
  // frames: 180 degrees per second over a 0.25 s step turns the object by 45 degrees.
  void Update() override { GetTransform()->Rotate(Vector3(0, degreesPerSecond * Time::DeltaTime(), 0)); }
  float degreesPerSecond = 90;
};

// Collects what is logged as plain lines, in order of arrival, so that a test can compare the
// whole list. Both callbacks append under the mutex, and a test takes the same mutex before it
// reads the lines.
class KeepingLogHandler final : public ILogHandler {
 public:
  void LogFormat(LogType type, const Ref<Object>&, std::string_view message) override {
    std::lock_guard lock(mutex);
    // The numeric value of the log type comes first, then a space and the message. A plain log of
    // "frame 3" is therefore kept as "3 frame 3", and an error "broken" as "0 broken".
    lines.push_back(std::string(ToText(static_cast<int>(type))) + " " + std::string(message));
  }
  // Exceptions go into the same list under their own prefix, so an unexpected one adds a line and
  // upsets the tests that compare the full list or its length.
  void LogException(const std::exception& error, const Ref<Object>&) override {
    std::lock_guard lock(mutex);
    lines.push_back(std::string("exception ") + error.what());
  }
  std::mutex mutex;
  std::vector<std::string> lines;
};

// Gives each test a fresh Lua state with the full custom bind, a running engine loop, a log that
// can be read back and the Test module with Spinner. Setup and teardown order matters, because the
// state holds references to engine objects while the loop and the log handler serve them.
class EngineBinder : public ::testing::Test {
 protected:
  EngineBinder() {
    RegisterCoreTypes();
    RegisterContentTypes();
    Debug::SetLogHandler(log);
    // The dictionary is reached without naming a state, so it is emptied before this state is
    // bound; otherwise entries left from an earlier test's state could still be there.
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    // Spinner is added after the engine's own classes, with Behaviour as its base. Only
    // degreesPerSecond is registered here; the enabled, gameObject and transform members that
    // scripts read on a spinner come through that base.
    lua::Binder binder(state);
    binder.OpenModule("Test");
    binder.Class<Spinner, Behaviour>("Spinner")
        .Variable("degreesPerSecond", &Spinner::degreesPerSecond)
        .End();
    binder.CloseModule();
  }
  ~EngineBinder() override {
    // The state closes first, while the loop still exists, so engine objects released by closing
    // it go away with the engine still in place. The log handler is taken out last, so messages
    // logged during the teardown still reach it.
    state.Close();
    loop.reset();
    Debug::SetLogHandler(nullptr);
  }

  void Run(const std::string& code) { state.DoString(code); }
  // Returns the text of the error that the code raises, for tests that expect a script to fail.
  // Callers then match it either anywhere in the text or only at its start.
  std::string Error(const std::string& code) { return lua::testing::ErrorOf(state, code); }

  Ref<KeepingLogHandler> log = MakeRef<KeepingLogHandler>();
  // Members are built in declaration order before the constructor body runs, so the loop already
  // exists when the types are registered and the state is bound.
  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

TEST_F(EngineBinder, ScriptsBuildObjectsAddComponentsAndMoveTransforms) {
  // The hero and spinner are globals because later chunks use them; the locals end with this
  // chunk. The sword's world position is the parent's (1, 2, 3) plus its local (0, 0, 1), which
  // gives (1, 2, 4). With the hero then scaled by 2, the local point (1, 0, 0) lands at x = 1 + 2
  // * 1 = 3. Component arrays are indexed from 0, unlike Lua tables, and both # and Length give
  // their size.
  Run(R"lua(
    local E = Engine
    hero = E.GameObject.New("hero")
    assert(hero.name == "hero" and hero.activeSelf and hero.transform.childCount == 0)
    local sword = E.GameObject.New("sword")
    sword.transform:SetParent(hero.transform)
    assert(sword.transform.parent == hero.transform and hero.transform:GetChild(0) == sword.transform)
    assert(hero.transform:Find("sword") == sword.transform and sword.transform.root == hero.transform)
    hero.transform.position = E.Vector3.New(1, 2, 3)
    sword.transform.localPosition = E.Vector3.New(0, 0, 1)
    local p = sword.transform.position
    assert(p.x == 1 and p.y == 2 and p.z == 4, tostring(p))
    hero.transform.localScale = E.Vector3.New(2, 2, 2)
    assert(hero.transform:TransformPoint(E.Vector3.New(1, 0, 0)).x == 3)

    spinner = hero:AddComponent(Test.Spinner)
    assert(spinner.enabled and spinner.gameObject == hero and spinner.transform == hero.transform)
    assert(hero:GetComponent(Test.Spinner) == spinner and sword:GetComponent(Test.Spinner) == nil)
    assert(hero:GetComponentInChildren(E.Transform) == hero.transform)
    local all = hero:GetComponents(E.Component)
    assert(#all == 2 and all.Length == 2 and all[0] == hero.transform and all[1] == spinner)
    assert(E.Object.FindObjectOfType(Test.Spinner) == spinner)

    hero.tag = "Player"
    hero.layer = 5
    assert(hero:CompareTag("Player") and spinner.tag == "Player" and hero.layer == 5)
    assert(E.GameObject.Find("hero") == hero and E.GameObject.Find("hero/sword") == sword)
    sword:SetActive(false)
    assert(not sword.activeSelf and not sword.activeInHierarchy and E.GameObject.Find("hero/sword") == nil)
    assert(tostring(hero) == "hero (Engine.GameObject)")
    local copy = E.Object.Instantiate(hero)
    assert(copy.name == "hero(Clone)" and copy ~= hero and copy:GetComponent(Test.Spinner) ~= spinner)
    spinner.enabled = false
    spinner.enabled = true
    spinner.degreesPerSecond = 180
  )lua");
  // A single step runs Update once. The spinner was switched off and on again beforehand, so this
  // also shows that a re-enabled behaviour is still updated.
  loop->Step(0.25f);
  // The angle is read back from a rotation, so it is compared with 45 within a tolerance and not
  // exactly.
  Run(R"lua(
    local y = hero.transform.eulerAngles.y
    assert(math.abs(y - 45) < 1e-3, "Update ran with the frame's delta: " .. y)
  )lua");
  // Pairs a script that must fail with a piece of text its error must contain.
  struct Case {
    const char* code;
    const char* expected;
  };
  // The rows cover a missing type, a type that cannot be added, a table that is no type, an object
  // of the wrong class and a child index past the only child. In hero.SetActive(true) the dot call
  // passes no object, so true takes the object's place and the count, which leaves the object out,
  // comes to 0 where 1 is needed.
  const Case cases[] = {
      {"hero:AddComponent(nil)", "ArgumentError: a type is required"},
      {"hero:AddComponent(Engine.Transform)", "cannot add a component of type Engine.Transform"},
      {"hero:AddComponent({})", "a registered type expected"},
      {"hero.transform:SetParent(hero)", "Engine.Transform expected, got Engine.GameObject"},
      {"hero.transform:GetChild(3)", "IndexError"},
      {"hero.SetActive(true)", "wrong number of arguments to Engine.GameObject.SetActive: expected 1, got 0"},
      {"Engine.GameObject.SetActive(hero.transform, true)",
       "invalid arguments to method: Engine.GameObject.SetActive"},
      {"local x = hero.missing", "no member 'missing' in Engine.GameObject"},
  };
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    // The expected text may stand anywhere in the error, so words before or after it don't matter.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
}

TEST_F(EngineBinder, TimeFollowsTheSteppedLoop) {
  // Two steps of 0.25 give a time of 0.5 and a frame count of 2. These values are exact in binary
  // floating point, which is why the scripts can compare them with ==.
  loop->Step(0.25f);
  loop->Step(0.25f);
  // The time scale is changed after both steps and so affects only the next one. The write to
  // deltaTime is wrapped in pcall because it has to fail without ending the chunk.
  Run(R"lua(
    local T = Engine.Time
    assert(T.deltaTime == 0.25 and T.frameCount == 2 and T.time == 0.5, T.deltaTime .. " " .. T.frameCount)
    T.timeScale = 0.5
    assert(T.timeScale == 0.5)
    assert(Engine.Application.isPlaying)
    local ok = pcall(function() T.deltaTime = 1 end)
    assert(not ok, "a read-only static")
  )lua");
  // At a scale of 0.5 this step counts as 0.25 * 0.5 = 0.125, so the time becomes 0.5 + 0.125 =
  // 0.625, while the unscaled delta stays at 0.25.
  loop->Step(0.25f);
  Run(R"lua(
    local T = Engine.Time
    assert(T.deltaTime == 0.125 and T.unscaledDeltaTime == 0.25 and T.time == 0.625)
    Engine.Debug.Log("frame " .. T.frameCount)
    Engine.Debug.LogWarning("careful")
    Engine.Debug.LogError("broken")
    Engine.Application.Quit()
  )lua");
  // Quitting from a script only leaves a request on the loop; the chunk and the test carry on
  // after it.
  EXPECT_TRUE(loop->IsQuitRequested());
  std::lock_guard lock(log->mutex);
  // The whole list is compared, so both the order and the absence of further messages are checked.
  // The leading numbers are the log types: 3 for a plain log, 2 for a warning and 0 for an error.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"3 frame 3", "2 careful", "0 broken"}));
}

TEST_F(EngineBinder, DestroyedObjectsFailWithTheNilObjectTexts) {
  // Destroy only marks the object, so its name can still be read in the same frame. The three
  // globals keep script references to the object, its component and its transform past the
  // destruction.
  Run(R"lua(
    hero = Engine.GameObject.New("hero")
    spinner = hero:AddComponent(Test.Spinner)
    transform = hero.transform
    Engine.Object.Destroy(hero)
    assert(hero.name == "hero", "destruction waits for the end of the frame")
  )lua");
  // The end of this frame carries out the destruction that the script asked for.
  loop->Step(0.1f);
  // Lua never consults __eq when one side is nil, so hero == nil would be false even for a
  // destroyed object; the scripts have to call Engine.Object.__eq directly. Destroying an object
  // that is already gone must raise no error, by either call.
  Run(R"lua(
    assert(Engine.Object.__eq(hero, nil) and Engine.Object.__eq(spinner, nil), "destroyed equals null")
    assert(not Engine.Object.__eq(Engine.GameObject.New("alive"), nil))
    assert(tostring(hero) == "null" and tostring(transform) == "null")
    Engine.Object.Destroy(hero)
    Engine.Object.DestroyImmediate(hero)
  )lua");
  struct Case {
    const char* code;
    const char* expected;
  };
  // A destroyed object gives two kinds of error. Reading or writing a property names that
  // property, as if the object were nil, while a method call reports invalid arguments, because
  // the object itself no longer passes as the first one. The last row gets the second kind by
  // leaving out an argument.
  const Case cases[] = {
      {"local x = hero.name", "attempt to index name on a nil value"},
      {"hero.name = 'x'", "attempt to index name on a nil value"},
      {"local x = transform.position", "attempt to index position on a nil value"},
      {"local x = spinner.enabled", "attempt to index enabled on a nil value"},
      {"hero:SetActive(true)", "invalid arguments to method: Engine.GameObject.SetActive"},
      {"transform:Find('x')", "invalid arguments to method: Engine.Transform.Find"},
      {"Engine.Object.__eq(hero)", "invalid arguments to method: Engine.Object.__eq"},
  };
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    // Searching backwards from position 0 can match only at the very start, so here the error has
    // to begin with the expected text.
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.code << "\n" << error;
  }
}

TEST_F(EngineBinder, ScenesLoadAndEngineValuesCross) {
  auto folder = std::filesystem::temp_directory_path() / "quillon-engine-binder";
  std::filesystem::create_directories(folder);
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before a scene is loaded from it. The scene name used by the scripts is the file name
  // without its extension.
  std::ofstream(folder / "Level.json")
      << R"({"objects": [{"name": "Door", "children": [{"name": "Knob"}]}]})";
  SceneManager::SetSceneFolders({folder});
  DeviceFacts facts;
  facts.platform = RuntimePlatform::Android;
  facts.screenWidth = 800;
  facts.screenHeight = 480;
  facts.deviceModel = "Test Phone";
  facts.processorCount = 8;
  // The facts are shared by the whole process. They are replaced here for the script to read and
  // set back to defaults near the end of the test.
  Device::SetFacts(facts);
  // The asynchronous load has made no progress until the loop steps. Loading a scene that doesn't
  // exist raises no script error; it is logged instead, and the end of the test looks for that
  // line.
  Run(R"lua(
    operation = Engine.SceneManager.LoadSceneAsync("Level")
    assert(not operation.isDone and operation.progress == 0)
    Engine.SceneManager.LoadScene("Missing")
  )lua");
  loop->Step(0.1f);
  // Door is the only root, since Knob is its child. Moving xMin to 2 keeps the right edge at 10,
  // so the width shrinks to 8 and the centre moves to 2 + 8 / 2 = 6. GetInt gives back its second
  // argument, 7, when the key isn't there.
  Run(R"lua(
    assert(operation.isDone)
    local scene = Engine.SceneManager.GetActiveScene()
    assert(scene.name == "Level" and scene.isLoaded and scene:IsValid() and scene.rootCount == 1)
    assert(scene == Engine.SceneManager.GetSceneByName("Level"), "scenes compare by value")
    local roots = scene:GetRootGameObjects()
    assert(#roots == 1 and roots[0].name == "Door" and roots[0].transform:Find("Knob").name == "Knob")

    local r = Engine.Rect.New(0, 0, 10, 5)
    r.xMin = 2
    assert(r.width == 8 and r.x == 2 and r.center.x == 6 and r:Contains(Engine.Vector2.New(3, 1)))
    assert(tostring(Engine.Rect.MinMaxRect(0, 0, 1, 2)) == "(x:0.00, y:0.00, width:1.00, height:2.00)")
    assert(Engine.Vector3.New(1, 2, 3) + Engine.Vector3.one == Engine.Vector3.New(2, 3, 4))
    local q = Engine.Quaternion.identity
    assert(q.w == 1 and getmetatable(Engine.Color.red).__name == "Color")

    Engine.PlayerPrefs.SetInt("level", 3)
    Engine.PlayerPrefs.SetString("who", "hero")
    assert(Engine.PlayerPrefs.GetInt("level") == 3 and Engine.PlayerPrefs.GetInt("none", 7) == 7)
    assert(Engine.PlayerPrefs.HasKey("who") and Engine.PlayerPrefs.GetString("who") == "hero")
    Engine.PlayerPrefs.Save()
    assert(Engine.Screen.width == 800 and Engine.Screen.height == 480)
    assert(Engine.SystemInfo.deviceModel == "Test Phone" and Engine.SystemInfo.processorCount == 8)
    assert(Engine.Application.platform == Engine.RuntimePlatform.Android)
  )lua");
  std::filesystem::remove_all(folder);
  Device::SetFacts(DeviceFacts{});
  // Reads from C++ what the script stored, then deletes all preferences so that no later test
  // finds them.
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
  PlayerPrefs::DeleteAll();
  std::lock_guard lock(log->mutex);
  // An assertion that stops the test, because the next line reads the first element. A length of
  // one also shows that nothing else in this test was logged.
  ASSERT_EQ(log->lines.size(), 1u);
  EXPECT_NE(log->lines[0].find("Missing"), std::string::npos) << log->lines[0];
}

TEST_F(EngineBinder, BundlesGiveAssetsAndTemplatesToInstantiate) {
  BundleWriter writer("props");
  writer.Add("Props/Crate.prefab", "Engine.Template",
             R"({"objects": [{"name": "Crate", "children": [{"name": "Lid"}]}]})");
  // The string is split after the third byte because a hex escape takes as many hex digits as
  // follow, and the F of Fragile is one. The asset has 3 bytes of byte-order mark plus 7 letters,
  // which makes the 10 bytes the script expects.
  writer.Add("texts/label.txt", "Engine.TextAsset",
             "\xEF\xBB\xBF"
             "Fragile");
  auto path = std::filesystem::temp_directory_path() / "quillon-engine-binder-props.bundle";
  ASSERT_TRUE(writer.WriteTo(path));
  // Long brackets keep backslashes in the path as they are; in a quoted Lua string they would
  // start escapes.
  Run("path = [[" + path.string() + "]]");
  // Assets are found by file name without their folder, and crate.prefab shows that case doesn't
  // matter. Asking for an entry under the wrong type gives nil, not an error. The request is a
  // global because it is checked after the next step, and unloading with true destroys the label
  // even though the script still refers to it.
  Run(R"lua(
    local bundle = Engine.AssetBundle.LoadFromFile(path)
    local label = bundle:LoadAsset("label.txt")
    assert(label.text == "Fragile" and #label.bytes == 10, "text drops the byte-order mark, bytes keep it")
    assert(bundle:LoadAsset("label.txt", Engine.TextAsset) == label, "one asset object per entry")
    assert(bundle:LoadAsset("label.txt", Engine.Texture2D) == nil and bundle:LoadAsset("nothing") == nil)
    assert(bundle:Contains("crate.prefab") and #bundle:GetAllAssetNames() == 2)
    local crate = Engine.Object.Instantiate(bundle:LoadAsset("Crate.prefab"))
    assert(crate.name == "Crate(Clone)" and crate.transform:Find("Lid") ~= nil, crate.name)
    request = Engine.AssetBundle.LoadFromFileAsync(path .. ".missing")
    bundle:Unload(true)
    assert(Engine.Object.__eq(label, nil), "unloading with its objects destroys them")
  )lua");
  // The asynchronous request finishes during this step. With no file at its path it still counts
  // as done, with a nil bundle.
  loop->Step(0.1f);
  Run("assert(request.isDone and request.assetBundle == nil)");
  std::filesystem::remove(path);
}

TEST_F(EngineBinder, SystemConstructorsTakeEngineObjectsAndTextures) {
  // The two delegates wrap Lua functions that append to the global table seen, so calls made from
  // C++ leave traces a later chunk can check.
  Run(R"lua(
    seen = {}
    onObject = System.Action_Engine_Object(function(o) seen[#seen + 1] = o.name end)
    onTexture = System.Action_Engine_Texture2D(function(t) seen[#seen + 1] = t.width .. "x" .. t.height end)
    texture = Engine.Texture2D.New(4, 2)
    texture:SetPixel(1, 1, Engine.Color.red)
    texture:Apply()
    assert(texture:GetPixel(1, 1) == Engine.Color.red and texture.format == Engine.TextureFormat.RGBA32)
    local text = Engine.TextAsset.New("hello")
    assert(text.text == "hello" and text.bytes == "hello")
  )lua");
  lua_State* L = state.Raw();
  lua::PushGlobalTable(L);
  // The global table is on top here, at -1. After this push it lies one lower, which is why the
  // second lookup uses -2. Three values are on the stack by the end, and the pop of 3 leaves it as
  // it was.
  lua::GetField(L, -1, "onObject");
  auto onObject = lua::Read<Delegate<void(Ref<EngineObject>)>>(L, -1);
  lua::GetField(L, -2, "onTexture");
  auto onTexture = lua::Read<Delegate<void(Ref<Texture2D>)>>(L, -1);
  lua::Pop(L, 3);
  // The delegates are called after their stack slots were popped, so they must not depend on those
  // slots. The calls add "crate" and "16x8" to seen, in that order.
  onObject(GameObject::Create("crate"));
  onTexture(MakeRef<Texture2D>(16, 8));
  Run("assert(seen[1] == 'crate' and seen[2] == '16x8', table.concat(seen, ','))");
}

TEST_F(EngineBinder, ScriptsSetUpCamerasLightsAndRenderersTheFrameThenFollows) {
  // Both shaders are added by name first, because the script looks them up with Shader.Find.
  Shader::Add(MakeRef<Shader>("Test/Lit"));
  Shader::Add(MakeRef<Shader>("Test/Flat"));
  // Triangle indices count from 0 although the Lua tables count from 1. The 8 by 4 target gives an
  // aspect of 2 and a pixel width of 8, and half the viewport gives 4. A culling mask of 1 has
  // only bit 0 set, so layer 0 is drawn and the object in layer 4 is not. Reading material gives
  // the renderer its own copy, so sharedMaterial is set again afterwards.
  Run(R"lua(
    local E = Engine
    local mesh = E.Mesh.New()
    mesh.vertices = {E.Vector3.New(0, 0, 0), E.Vector3.New(1, 0, 0), E.Vector3.New(0, 1, 0)}
    mesh.triangles = {0, 1, 2}
    mesh:RecalculateBounds()
    assert(mesh.vertexCount == 3 and mesh.subMeshCount == 1 and #mesh.vertices == 3)
    assert(mesh.bounds.center == E.Vector3.New(0.5, 0.5, 0) and mesh.bounds.extents.x == 0.5)
    local lit = E.Material.New(E.Shader.Find("Test/Lit"))
    local id = E.Shader.PropertyToID("_Glow")
    lit:SetFloat(id, 0.5)
    lit:SetVector("_Tint", E.Vector4.New(1, 2, 3, 4))
    assert(lit:GetFloat("_Glow") == 0.5 and lit:GetVector(E.Shader.PropertyToID("_Tint")).z == 3)
    function prop(name, layer, x)
      local go = E.GameObject.New(name)
      go.layer = layer
      go.transform.position = E.Vector3.New(x, 0, 5)
      go:AddComponent(E.MeshFilter).sharedMesh = mesh
      local renderer = go:AddComponent(E.MeshRenderer)
      renderer.sharedMaterial = lit
      return renderer
    end
    shown = prop("shown", 0, 0)
    shown.shadowCastingMode = E.ShadowCastingMode.Off
    shown.receiveShadows = false
    shown.lightmapIndex = 2
    assert(shown.bounds.center.x > 0 and shown.material ~= lit, "reading material makes the renderer's copy")
    shown.sharedMaterial = lit
    prop("masked", 4, 0.5)
    local eye = E.GameObject.New("eye")
    local camera = eye:AddComponent(E.Camera)
    camera.clearFlags = E.CameraClearFlags.SolidColor
    camera.backgroundColor = E.Color.New(0.25, 0.5, 0.75, 1)
    camera.cullingMask = 1
    camera.targetTexture = E.RenderTexture.New(8, 4, 16)
    assert(camera.aspect == 2 and camera.pixelWidth == 8, "the target's shape")
    camera.aspect = 1.5
    assert(camera.aspect == 1.5)
    camera:ResetAspect()
    camera.rect = E.Rect.New(0, 0, 0.5, 1)
    assert(camera.pixelWidth == 4 and camera.rect.width == 0.5)
    camera.rect = E.Rect.New(0, 0, 1, 1)
    camera:SetReplacementShader(E.Shader.Find("Test/Flat"), "")
    local ahead = camera:WorldToViewportPoint(E.Vector3.New(0, 0, 10))
    assert(math.abs(ahead.x - 0.5) < 1e-6 and math.abs(ahead.z - 10) < 1e-4)
    assert(camera:ViewportPointToRay(E.Vector3.New(0.5, 0.5, 0)).direction == E.Vector3.forward)
    local sun = E.GameObject.New("sun"):AddComponent(E.Light)
    sun.type = E.LightType.Directional
    sun.shadows = E.LightShadows.Soft
    sun.color = E.Color.red
    sun.shadowResolution = E.LightShadowResolution.High
    local projector = E.GameObject.New("blob"):AddComponent(E.Projector)
    projector.orthographic = true
    projector.orthographicSize = 3
    projector.ignoreLayers = 16
    E.RenderSettings.fog = true
    E.RenderSettings.fogMode = E.FogMode.Linear
    E.RenderSettings.fogColor = E.Color.green
    E.RenderSettings.ambientSkyColor = E.Color.blue
  )lua");
  // Draws one frame with the settings above; the target texture and the draw records are read
  // after it.
  loop->Step(0.1f);

  const Ref<Camera> eye = GameObject::Find("eye")->GetComponent<Camera>();
  // Stops the test when the camera or its target is absent, since the next line dereferences both.
  ASSERT_TRUE(eye && eye->targetTexture);
  EXPECT_EQ(eye->targetTexture->GetPixel(3, 2), Color(0.25f, 0.5f, 0.75f, 1)) << "cleared to the background";
  std::vector<std::string> drawn;
  for (const DrawRecord& record : Graphics::FrameDraws()) {
    // Records from another camera or without a renderer are passed over, so only mesh draws seen
    // by the eye are compared.
    if (record.camera != eye || !record.renderer) continue;
    drawn.push_back(record.renderer->GetGameObject()->Name());
    EXPECT_EQ(record.shader->Name(), "Test/Flat") << "drawn with the replacement";
    EXPECT_EQ(record.castShadows, ShadowCastingMode::Off);
    EXPECT_FALSE(record.receiveShadows);
    EXPECT_EQ(record.lightmapIndex, 2);
  }
  // Comparing the full list also guards the checks inside the loop: had nothing been drawn they
  // would never have run, and the empty list fails here.
  EXPECT_EQ(drawn, std::vector<std::string>{"shown"}) << "layer 4 is outside the culling mask";
  const Ref<Light> sun = GameObject::Find("sun")->GetComponent<Light>();
  EXPECT_EQ(sun->type, LightType::Directional);
  EXPECT_EQ(sun->shadows, LightShadows::Soft);
  EXPECT_EQ(sun->color, Color::Red());
  EXPECT_EQ(sun->shadowResolution, LightShadowResolution::High);
  // The remaining checks read the script's values straight from the C++ fields, which shows that
  // enums, numbers and colours arrived unchanged.
  const Ref<Projector> blob = GameObject::Find("blob")->GetComponent<Projector>();
  EXPECT_TRUE(blob->orthographic);
  EXPECT_FLOAT_EQ(blob->orthographicSize, 3);
  EXPECT_EQ(blob->ignoreLayers, 16);
  const RenderSettings& look = RenderSettings::Current();
  EXPECT_TRUE(look.fog);
  EXPECT_EQ(look.fogMode, FogMode::Linear);
  EXPECT_EQ(look.fogColor, Color::Green());
  EXPECT_EQ(look.ambientSkyColor, Color::Blue());
}

}  // namespace
}  // namespace quillon
