/*
 * These tests let a Lua script build a field of instanced tufts and dissolving rocks, then step
 * frames and check what the engine really drew. Control goes from a test through Walk into the
 * script, which moves the player; the following steps let the manager stream, and Drawn reads the
 * tuft positions from the frame's draw records. Reference works out the same positions by brute
 * force from playerAt, so the script's player and that field must move together. Other tests
 * unload in the middle of a fade, change the manager from inside its callbacks, and check utility
 * functions and settings as scripts see them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "base/Files.h"
#include "core/support/CoreTest.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"
#include "runtime/root/GameRuntime.h"
#include "scene/streaming/SceneMgr.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using engine::Vector3;
using Position = std::tuple<float, float, float>;

// A script plants a field in an empty scene (tufts under one instanced, growing parent; rocks that
// dissolve), walks a player through it, and unloads it.
constexpr std::string_view kField = R"(
  local E, Q = Engine, Quillon
  function setup(mesh, grass, stone, dissolve)
    player = E.GameObject.New("player")
    local manager = Q.SceneMgr.instance
    Q.GameRuntime.instance:SetTarget(player.transform)
    manager.mainCamera = E.Camera.main
    manager.enableCulling = false
    manager.dissolveMaterial = dissolve
    local function prop(name, material, x, z, parent)
      local go = E.GameObject.New(name)
      if parent then go.transform:SetParent(parent.transform, false) end
      go.transform.position = E.Vector3.New(x, 0, z)
      go:AddComponent(E.MeshFilter).sharedMesh = mesh
      go:AddComponent(E.MeshRenderer).sharedMaterial = material
      return go
    end
    field = E.GameObject.New("field")
    tufts = {}
    for x = 0, 29 do
      for z = 0, 29 do
        local at = {-60.3 + 4 * x, -60.3 + 4 * z}
        prop("tuft", grass, at[1], at[2], field)
        tufts[#tufts + 1] = at
      end
    end
    local grow = field:AddComponent(Q.SceneObject)
    grow.recursive = true
    grow.enableInstancing = true
    grow.destroyChildren = true
    grow.lodExpressType = 3
    rocks, seen = {}, {}
    for i = 0, 9 do
      local rock = prop("rock" .. i, stone, -45 + 10 * i, 5)
      local streamed = rock:AddComponent(Q.SceneObject)
      streamed.lodExpressType = 2
      streamed.visibleChange = function(visible) seen[rock.name] = visible end
      rocks[i] = rock
    end
  end
  function walk(x, z) player.transform.position = E.Vector3.New(x, 0, z) end
  function rockState(i)
    local renderer = rocks[i]:GetComponent(E.MeshRenderer)
    return renderer.enabled, renderer.sharedMaterial, seen[rocks[i].name] == true
  end
)";

// Each test gets a fresh field and script state. The constructor has to finish the camera, the
// runtime and the bindings before it calls the script's setup, because setup uses all three.
class SceneScripts : public testing::CoreTest {
 protected:
  SceneScripts() {
    engine::Device::SetFacts({});  // the default phone, whatever screen an earlier test left
    folder_ = std::filesystem::temp_directory_path() / "quillon-scene-scripts";
    std::filesystem::remove_all(folder_);
    // An empty scene on disk gives the unload test something to load that brings no objects of its
    // own.
    WriteFileAtomic(folder_ / "Empty.json", R"({"objects": []})");
    engine::SceneManager::SetSceneFolders({folder_});
    engine::SceneManager::SetBuildScenes({"Empty"});
    Loop();
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    // The script's setup takes its camera from Camera.main, so the tag has to be set before setup
    // runs.
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    runtime = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
    runtime->SetQualityLevel(3);  // 0 at creation, which counts as low quality
    // The unload test changes the scene and goes on stepping; the runtime and the camera have to
    // outlive that change.
    engine::EngineObject::DontDestroyOnLoad(runtime);
    engine::EngineObject::DontDestroyOnLoad(eye);
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    state.DoString(kField);
    mesh = MakeRef<engine::Mesh>("tuft");
    mesh->SetVertices({Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(0, 1, 0)});
    mesh->SetTriangles({0, 1, 2}, 0);
    grass = Material("grass");
    stone = Material("stone");
    state.GetFunction("setup")->Invoke(mesh, grass, stone, Material("dissolve"));
  }
  ~SceneScripts() override {
    state.Close();
    std::filesystem::remove_all(folder_);
  }

  // The name goes into the shader's path first and is moved into the material last; the other way
  // round, the shader would be named from an emptied string.
  static Ref<engine::Material> Material(std::string name) {
    auto shader = MakeRef<engine::Shader>("Field/" + name);
    engine::ShaderProperty clip;
    clip.name = "_Clipbias";
    clip.type = engine::ShaderPropertyType::Float;
    shader->AddProperty(clip);
    auto made = MakeRef<engine::Material>(shader);
    made->SetName(std::move(name));
    made->enableInstancing = true;
    return made;
  }

  // The position is kept twice: the script's player is what the manager follows, and playerAt is
  // what Reference measures from. Moving the player by another way would leave the comparison
  // centred on the old place.
  void Walk(float x, float z) {
    state.GetFunction("walk")->Invoke(x, z);
    playerAt = Vector3(x, 0, z);
  }

  // Only instanced draws count, so rocks shown by their own renderers do not appear. Sending the
  // origin through each matrix gives the tuft's position, and a height below 0 means that it is
  // still growing. Sorting removes the draw order but keeps duplicates, so a tuft drawn twice
  // would not match Reference.
  static std::vector<Position> Drawn() {
    std::vector<Position> positions;
    for (const engine::DrawRecord& record : engine::Graphics::FrameDraws()) {
      if (record.source != engine::DrawSource::Instanced) continue;
      for (const engine::Matrix4x4& matrix : record.instances) {
        const Vector3 at = matrix.MultiplyPoint(Vector3::Zero());
        positions.emplace_back(at.x, at.y, at.z);
      }
    }
    std::sort(positions.begin(), positions.end());
    return positions;
  }

  /// The planted tufts whose 10.24 m leaf overlaps the 60 m square around the player, found by brute force.
  std::vector<Position> Reference() const {
    const auto cm = [](double metres) { return static_cast<int64_t>(metres * 100.0); };
    // Leaves are 1024 cm wide and start at multiples of 1024. The floor matters for negative
    // places: -60.3 m is about -5.89 leaves, so its leaf starts at -6144 cm, while rounding
    // towards zero would put it in the one at -5120.
    const auto leaf = [&](float metres) {
      return static_cast<int64_t>(std::floor(static_cast<double>(cm(metres)) / 1024.0)) * 1024;
    };
    std::vector<Position> expected;
    for (int x = 0; x < 30; ++x) {
      for (int z = 0; z < 30; ++z) {
        // As the script computes them, in double precision, then stored in single.
        const auto px = static_cast<float>(-60.3 + 4.0 * x), pz = static_cast<float>(-60.3 + 4.0 * z);
        const int64_t lx = leaf(px), lz = leaf(pz);
        // The whole leaf counts, not the tuft's own place. With the player at x = 0 the square
        // runs from -3000 to 3000 cm: the leaf at -3072 ends at -2048 and is in, the one at -4096
        // ends at -3072 and is out. On that axis this leaves the tufts from -28.3 to 27.7 m.
        if (lx < cm(playerAt.x + 30.0f) && lx + 1024 > cm(playerAt.x - 30.0f) &&
            lz < cm(playerAt.z + 30.0f) && lz + 1024 > cm(playerAt.z - 30.0f)) {
          expected.emplace_back(px, 0.0f, pz);
        }
      }
    }
    std::sort(expected.begin(), expected.end());
    return expected;
  }

  /// A fade and the frame after it.
  void Settle() {
    // Five steps of 0.25 make 1.25 seconds.
    for (int i = 0; i < 5; ++i) Step(0.25f);
  }

  // Returns whether the rock's renderer is on, the material it shows now, and whether its last
  // visibleChange said visible. The Lua function returns three values, so the call is made by
  // hand: one argument in, three results out, read from the top of the stack with the last result
  // at -1.
  std::tuple<bool, Ref<engine::Material>, bool> Rock(int i) {
    const Ref<lua::LuaFunction> read = state.GetFunction("rockState");
    lua::CallFrame frame(*read, 1);
    lua::Push(frame.L(), i);
    frame.Run(1, 3);
    return {frame.ReadResult<bool>(-3), frame.ReadResult<Ref<engine::Material>>(-2),
            frame.ReadResult<bool>(-1)};
  }

  std::filesystem::path folder_;
  Ref<GameRuntime> runtime;
  lua::State state;
  Ref<engine::Mesh> mesh;
  Ref<engine::Material> grass, stone;
  // The script leaves its player where it was created, so the first comparison, made before any
  // Walk, is centred on this field's initial value.
  Vector3 playerAt;
};

TEST_F(SceneScripts, AWalkThroughAFieldStreamsDissolvesAndGrowsAsTheReferenceSays) {
  Step(0.25f);  // the scene objects start and register; the first leaves begin to grow
  Step(0.25f);
  for (const Position& at : Drawn()) EXPECT_LT(std::get<1>(at), 0.0f);  // still rising
  // Rocks 1..7 stand within reach and are dissolving in through their own copies.
  auto [enabled, material, seen] = Rock(4);
  EXPECT_TRUE(enabled && seen);
  // While it fades, a rock shows a material other than the shared one, so that its dissolve does
  // not change the other rocks. Once settled it has to be back on the shared stone.
  EXPECT_NE(material, stone);
  EXPECT_FALSE(std::get<2>(Rock(0)));
  Settle();
  EXPECT_EQ(Drawn(), Reference());
  EXPECT_EQ(std::get<1>(Rock(4)), stone);

  // The field ends at 55.7 m and starts at -60.3 m. Around (40, 40) the square reaches 70 m, and
  // around z = -33 it reaches -63 m, so the last two stops also cover a square that hangs over the
  // edge.
  for (const auto& [x, z] : {std::pair{25.0f, 10.0f}, std::pair{40.0f, 40.0f}, std::pair{-12.5f, -33.0f}}) {
    Walk(x, z);
    Settle();
    EXPECT_EQ(Drawn(), Reference()) << x << "," << z;
  }
  // Rock 0 stands at x = -45, 85 m from here. It must end up switched off, and holding the shared
  // material again, not a copy left from a fade.
  Walk(40, 5);
  Settle();
  auto [stillOn, kept, inRange] = Rock(0);
  EXPECT_FALSE(stillOn || inRange);  // dissolved out and switched off
  EXPECT_EQ(kept, stone);
}

TEST_F(SceneScripts, UnloadingMidFadeLeavesNothingStale) {
  Settle();
  Walk(30, 0);
  Step(0.25f);  // leaves and rocks are fading both ways
  // The references are weak so that this list does not itself keep the copies alive, and the
  // strong one in the loop ends with each pass. What expires later is then the streaming code's
  // doing.
  std::vector<WeakRef<engine::Material>> copies;
  for (int i = 0; i < 10; ++i) {
    const Ref<engine::Material> shown = std::get<1>(Rock(i));
    if (shown != stone) copies.emplace_back(shown);
  }
  // Without a running fade and some drawn tufts, the checks after the unload would pass with
  // nothing to clean up.
  ASSERT_FALSE(copies.empty());
  ASSERT_FALSE(Drawn().empty());
  state.DoString(R"(
    Quillon.GameRuntime.instance:OnSceneUnload()
    Engine.SceneManager.LoadScene("Empty")
  )");
  // Eight steps make 2 seconds, longer than a full Settle. The check runs after each step, so even
  // a single frame drawn from the old scene fails.
  for (int i = 0; i < 8; ++i) {
    Step(0.25f);
    EXPECT_TRUE(Drawn().empty());
  }
  for (const auto& copy : copies) EXPECT_TRUE(copy.Expired());
  const Ref<SceneMgr> manager = SceneMgr::instance();
  EXPECT_EQ(manager->instancingRoot->GetChildrenCount(), 0);
  EXPECT_EQ(manager->instancingRoot->group->GetUnitCount(), 0);
  for (const auto& tree : manager->trees) EXPECT_FALSE(tree->root->hasChildren());
}

TEST_F(SceneScripts, CallbacksMayRemoveObjectsOrClearTheManagerMidWalk) {
  // Set before the first step, so the callbacks fire while the manager is still going through its
  // objects. Rock 3 removes rock 4, its neighbour in the same walk, and rock 5 clears the whole
  // manager; the walk must survive both.
  state.DoString(R"(
    local manager = Quillon.SceneMgr.instance
    local first = rocks[3]:GetComponent(Quillon.SceneObject)
    local next = rocks[4]:GetComponent(Quillon.SceneObject)
    first.visibleChange = function(visible) if visible then manager:RemoveObject(next) end end
    next.visibleChange = function(visible) calls = (calls or 0) + 1 end
    rocks[5]:GetComponent(Quillon.SceneObject).visibleChange = function(visible) manager:Clear() end
  )");
  Step(0.25f);
  Settle();
  EXPECT_TRUE(Drawn().empty());  // cleared: no target, nothing streams
  state.DoString(R"(
    assert(not rocks[4]:GetComponent(Quillon.SceneObject).visible)
    assert(Quillon.SceneMgr.instance.target == nil)
  )");
  // Walk moves only the player. The manager lost its target in Clear, so it follows again only
  // after the assignment below.
  Walk(0, 0);
  state.DoString("Quillon.SceneMgr.instance.target = player.transform");  // after a Clear, the scripts set it
  Settle();
  EXPECT_TRUE(Drawn().empty());  // the field's matrices went with the cleared trees
}

TEST_F(SceneScripts, UtilityAndSettingsAsScriptsSeeThem) {
  engine::Device::SetFacts(engine::DeviceFacts{});  // the default 1280 x 720 screen, whatever ran before
  // Some of these pin edge cases: a part that is no number reads as 0 in StrToVec3, a null object
  // has no path, and writing the read-only is64BitMode raises a Lua error, which pcall catches.
  // maxParticles is put back to 200 after its change so that the new limit does not stay behind.
  state.DoString(R"(
    local U = Quillon.Utility
    assert(U.dir2yaw(-1, 0) == -90 and U.Vec3ToStr(Engine.Vector3.New(1, 2.5, -3)) == "1.000|2.500|-3.000")
    local v = U.StrToVec3("a|2|3")
    assert(v.x == 0 and v.y == 2 and v.z == 3)
    assert(U.EnumToInt(Quillon.UpdateQueue.LateUpdate) == 5)
    assert(U.is64BitMode == true and U.maxParticles == 200 and U.minLODParticels == 5)
    U.maxParticles = 150
    assert(U.maxParticles == 150)
    U.maxParticles = 200
    assert(U.GetSceneObjectPath(nil) == nil)
    U.SetClipboard("x")
    assert(U.GetClipboard() == "x")
    assert(not pcall(function() U.is64BitMode = false end))
    Quillon.QuilitySetting.SetShadows(false)
    assert(Quillon.QuilitySetting.GetShadows() == false)
    assert(Quillon.ResolutionSetting.GetCurrentResolution() == "1280*720")
    assert(Quillon.ResolutionSetting.GetResolutions()[1] == "1280*720")
    assert(Quillon.ArtTool.GridLodManager.Attach() ~= nil)
    assert(Quillon.SceneMgr.instance:IsInLowQuality() == false)
    Quillon.GameRuntime.instance:SetQualityLevel(1)
    assert(Quillon.SceneMgr.instance:IsInLowQuality() == true)
  )");
}

}  // namespace
}  // namespace quillon
