/*
 * Drives the presentation scripts' components through Lua as game scripts would, with a real
 * engine loop and Lua state created anew for each test. C++ builds the content and sets the clock
 * and touches, while Lua chunks wire up the components and assert on them. A test alternates
 * between running a chunk and stepping frames, because input, animation, timers and physics show
 * their results only after a step. Lua globals carry state from one chunk to the next, and a
 * chunk's locals end with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/GameplayTypes.h"
#include "gameplay/models/ModelJoint.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"
#include "platform/engine/ui/UiTypes.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/UiScriptHelpers.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using namespace engine;
using Type = InputEvent::Type;

/// An 800 × 600 screen, the full custom bind and Lua helpers for an overlay canvas; the character,
/// its wardrobe and the camera clips are content, made here and handed to the scripts as globals.
class PresentationScripts : public ::testing::Test {
 protected:
  // The types are registered and the screen is sized before the bind and the helper scripts run.
  // The delegate dictionary is static and outlives a fixture, so it is cleared before a new Lua
  // state is bound.
  PresentationScripts() {
    RegisterCoreTypes();
    RegisterUiTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterGameplayTypes();
    Device::SetScreenSize(800, 600);
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
    Run(testing::kUiScriptHelpers);
    // Needs the bind for Engine and the helper chunk for PlacedWidget. IsNull calls the bound __eq
    // directly because Lua skips that metamethod when the operands differ in type: a plain object
    // == nil on a userdata is false even when the engine object behind it has been destroyed.
    Run(R"lua(
      V3 = Engine.Vector3.New
      function IsNull(object) return Engine.Object.__eq(object, nil) end
      -- A child of `parent` centred on x, y.
      function Widget(...) return PlacedWidget(0.5, ...) end
    )lua");
  }
  // Lua closes first, so whatever the scripts still hold is let go while the engine loop exists.
  ~PresentationScripts() override {
    state.Close();
    loop.reset();
  }

  // Each call is a chunk of its own. A value that a later chunk must read, such as renderer or
  // heard, has to be a Lua global.
  void Run(const std::string& code) { state.DoString(code); }
  // The step length is passed in rather than measured, so expected values can be worked out
  // exactly: 25 default frames make 0.5 s.
  void Frame(float seconds = 0.02f) { loop->Step(seconds); }
  // Only injects the event; the tests step a frame before they look for its effect. The same
  // finger id throughout makes begin, move and end one gesture.
  static void Touch(Type type, Vector2 at) { Input::Inject({.type = type, .fingerId = 0, .position = at}); }
  template <class T>
  void SetGlobal(const char* name, const T& value) {
    // Leaves the Lua stack as it was: the table is pushed, then the value, which puts the table at
    // -2. Setting the field consumes the value and the final pop removes the table.
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::Push(L, value);
    lua::SetField(L, -2, name);
    lua::Pop(L, 1);
  }

  // A null parent leaves the node at the root. The returned reference may be dropped, as with the
  // sword, because the scripts look the object up again by name.
  static Ref<GameObject> Node(const std::string& name, const Ref<GameObject>& parent) {
    Ref<GameObject> node = GameObject::Create(name);
    if (parent) node->GetTransform()->SetParent(parent->GetTransform());
    return node;
  }

  /// A part under `wardrobe`: a quad of two sub-meshes bound to two bones of the source skeleton.
  Ref<EngineObject> Part(const Ref<GameObject>& wardrobe, const std::string& name, const std::string& boneA,
                         const std::string& boneB, const Ref<Material>& material) {
    // The part's two bones are new nodes under its own holder that only share their names with the
    // hero's. Assembly has to match them by name, which the first test checks by comparing a
    // renderer bone with the hero's Bip/ArmL.
    const Ref<GameObject> holder = Node(name, wardrobe);
    auto mesh = MakeRef<Mesh>(name);
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // Vertices 0 and 2 follow the first bone, 1 and 3 the second, each with full weight. Both
    // triangles therefore use both bones, and neither sub-mesh can do without one.
    mesh->SetBoneWeights(
        {BoneWeight{.boneIndex0 = 0, .weight0 = 1}, BoneWeight{.boneIndex0 = 1, .weight0 = 1},
         BoneWeight{.boneIndex0 = 0, .weight0 = 1}, BoneWeight{.boneIndex0 = 1, .weight0 = 1}});
    mesh->SetTriangles({0, 2, 1}, 0);
    mesh->SetTriangles({1, 2, 3}, 1);
    mesh->SetBindposes({Matrix4x4::Identity(), Matrix4x4::Identity()});
    const Ref<SkinnedMeshRenderer> renderer = holder->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({Node(boneA, holder)->GetTransform(), Node(boneB, holder)->GetTransform()});
    // One material serves two sub-meshes, so assembly must cope with a material list shorter than
    // the sub-mesh count.
    renderer->SetSharedMaterials(std::vector<Ref<Material>>{material});
    auto joint = DataAsset::CreateInstance<ModelJoint>();
    joint->SetName(name);
    joint->originalModel = wardrobe->GetTransform();
    joint->jointName = name;
    // Each part has its own texture, so five parts mean five textures to share out among the
    // batches.
    auto texture = MakeRef<Texture2D>(2, 2);
    texture->SetName(name);
    joint->texture = texture;
    return joint;
  }

  /// The hero's skeleton and target renderer, two outfits of five parts and a sword to hang.
  void MakeCharacter() {
    // Builds hero/Bip with Spine/Head, ArmL/Hand and ArmR below it, and body beside Bip. The
    // scripts and the animation curve use these paths, so renaming or moving a node breaks them.
    const Ref<GameObject> hero = Node("hero", nullptr);
    const Ref<GameObject> bip = Node("Bip", hero);
    Node("Head", Node("Spine", bip));
    Node("Hand", Node("ArmL", bip));
    Node("ArmR", bip);
    const Ref<SkinnedMeshRenderer> body = Node("body", hero)->AddComponent<SkinnedMeshRenderer>();
    // This mesh belongs to the test, not to the assembling component, and must still be alive
    // after several outfits have replaced it on the renderer.
    body->SetSharedMesh(MakeRef<Mesh>("shared base body"));
    const auto uniform = MakeRef<Shader>("Uniform");
    const auto hair = MakeRef<Shader>("Hair");
    const Ref<GameObject> wardrobe = Node("wardrobe", nullptr);
    // Bone pairs by part. The first outfit takes each pair as written and the second takes it
    // reversed, so a change of outfit must also rebind the bones and cannot keep the previous
    // list.
    const char* bones[][2] = {
        {"Spine", "Head"}, {"ArmL", "Hand"}, {"ArmR", "Spine"}, {"Head", "Hand"}, {"Bip", "Spine"}};
    std::vector<Ref<EngineObject>> first, second;
    // Every part gets a Material instance of its own, so parts can be merged only by their common
    // shader, not by sharing a material.
    for (int k = 0; k < 5; ++k) {
      first.push_back(
          Part(wardrobe, "coat" + std::to_string(k), bones[k][0], bones[k][1], MakeRef<Material>(uniform)));
      // The second outfit's last part has its own shader and stays a separate sub-mesh.
      second.push_back(Part(wardrobe, "robe" + std::to_string(k), bones[k][1], bones[k][0],
                            MakeRef<Material>(k == 4 ? hair : uniform)));
    }
    SetGlobal("outfit", first);
    SetGlobal("robes", second);
    SetGlobal("uniformShader", uniform);
    SetGlobal("uniformMaterial", MakeRef<Material>(uniform));
    Node("sword", nullptr);
    // The curve path is relative to the object that carries the Animation, here hero. The arm
    // rises from 0 to 2 in one second, so its height is twice the elapsed time.
    auto wave = MakeRef<AnimationClip>();
    wave->legacy = true;
    wave->SetCurve("Bip/ArmL", Transform::StaticType(), "localPosition.y",
                   AnimationCurve::Linear(0, 0, 1, 2));
    SetGlobal("wave", wave);
  }

  static size_t LiveObjects() { return EngineObject::FindObjectsOfType<GameObject>(true).size(); }

  std::unique_ptr<EngineLoop> loop = std::make_unique<EngineLoop>();
  lua::State state;
};

// Dresses the hero, plays a clip, hangs a sword, changes outfit repeatedly and then strips
// everything, checking what stays alive. Dress records each mesh and material shown so that later
// chunks can test them for destruction.
TEST_F(PresentationScripts, FivePartsAssembleAnimateAndReDressWithoutLeaks) {
  MakeCharacter();
  // Forty vertices are 5 parts x 2 sub-meshes x 4 vertices, and twenty bones are 5 x 2 x 2. The
  // first part fills bones 1 to 4, so bone 5 is the first bone of coat1, ArmL.
  Run(R"lua(
    hero = Engine.GameObject.Find("hero")
    body = hero.transform:Find("body").gameObject
    assemble = hero:AddComponent(Quillon.ModelAssemble)
    assemble.skinmeshNode = body
    assemble.rootNode = hero.transform:Find("Bip")
    assemble.uniformShader = uniformShader
    assemble.uniformMaterial = uniformMaterial
    renderer = body:GetComponent(Engine.SkinnedMeshRenderer)
    base = renderer.sharedMesh
    meshes, materials = {}, {}
    function Dress(parts)
      assemble:ClearJoints()
      for _, part in ipairs(parts) do assemble:AddJoint(part) end
      assemble:AssembleJoints()
      meshes[#meshes + 1] = renderer.sharedMesh
      for _, material in ipairs(renderer.sharedMaterials) do materials[#materials + 1] = material end
    end
    Dress(outfit)
    local mesh = renderer.sharedMesh
    assert(mesh.name == "Combined skinned mesh_Bip", mesh.name)
    -- Five textures: four in the first batch, one in the second; each part's two sub-mesh entries
    -- bring its four vertices.
    assert(mesh.subMeshCount == 2 and mesh.vertexCount == 40, mesh.subMeshCount .. " " .. mesh.vertexCount)
    assert(#renderer.sharedMaterials == 2 and renderer.sharedMaterials[2].name == "Bip_uniformMaterialInstance_1")
    assert(#renderer.bones == 20 and renderer.bones[5] == hero.transform:Find("Bip/ArmL"))

    local anim = hero:AddComponent(Engine.Animation)
    anim:AddClip(wave, "wave")
    anim:Play("wave")

    hung = Quillon.ModelHung.New()
    hung.hungPrefab = Engine.GameObject.Find("sword")
    hung.bodyPart = "Hand"
    hung.positionOff = V3(0, 0.1, 0)
    sword = assemble:AssembleHung(hung)
    assert(sword.name == "sword" and sword.transform.parent == hero.transform:Find("Bip/ArmL/Hand"))
  )lua");
  // Taken with the outfit on and the sword hung, so the final count can differ only by what
  // changing and stripping outfits creates or destroys.
  const size_t objects = LiveObjects();
  // 25 x 0.02 s is 0.5 s, where the curve gives 2 x 0.5 = 1. The sword hangs from the hand below
  // that arm with an offset of 0.1, hence 1.1.
  for (int i = 0; i < 25; ++i) Frame();
  // The arm is read before the outfits change, while bone 5 is still ArmL. The loop then dresses
  // robes, outfit, robes, and the last call puts robes on over robes, so replacing an outfit by
  // itself is covered too.
  Run(R"lua(
    -- The outfit's bones are the animated skeleton: half a second into the wave the arm is 1 up.
    local arm = renderer.bones[5]
    assert(math.abs(arm.localPosition.y - 1) < 1e-4, arm.localPosition.y)
    assert(math.abs(sword.transform.position.y - 1.1) < 1e-4, sword.transform.position.y)
    for round = 1, 3 do Dress(round % 2 == 1 and robes or outfit) end
    -- Robes: four textures fill the first batch, so a second, empty one follows; the hair part keeps
    -- its own material for both its sub-meshes.
    assert(#renderer.sharedMaterials == 4 and renderer.sharedMesh.subMeshCount == 4)
    assert(renderer.sharedMaterials[3] == renderer.sharedMaterials[4])
    Dress(robes)
  )lua");
  // Destruction that waits for the end of a frame must be finished before the next chunk counts
  // survivors.
  Frame();
  // Five Dress calls recorded five meshes and 2 + 4 + 2 + 4 + 4 = 16 material entries. The hair
  // material appears twice in each robes list, so alive counts each object once by remembering
  // those it has seen.
  Run(R"lua(
    local function alive(list)
      local count, seen = 0, {}
      for _, object in ipairs(list) do
        if not IsNull(object) and not seen[object] then count, seen[object] = count + 1, true end
      end
      return count
    end
    assert(#meshes == 5 and alive(meshes) == 1, "only the mesh on show lives: " .. alive(meshes))
    -- Of every material shown only the last outfit's two batch copies and the hair's own remain.
    assert(alive(materials) == 3, "live materials: " .. alive(materials))
    assert(not IsNull(base), "the shared base mesh was never the component's to destroy")
    assemble:RemoveAssembledJoints()
    assemble:RemoveAssembledHungs()
  )lua");
  Frame();
  Run(R"lua(
    assert(IsNull(meshes[#meshes]) and IsNull(sword) and renderer.sharedMesh == nil)
  )lua");
  // The count was taken with the sword hung, so one object fewer means that four changes of outfit
  // and the stripping left no game object behind.
  EXPECT_EQ(LiveObjects(), objects - 1) << "only the hung sword went";
}

// Follows one gesture from press to drag to release, then the bullet it fires up to the contact
// report. The order of the joystick's callbacks is part of what is checked.
TEST_F(PresentationScripts, ASkillDragShowsItsIndicatorAndFiresABullet) {
  // onAxis ignores a zero axis when it stores aim. The release reports zero before the click, so
  // without that guard the shot would lose the dragged direction. The victims table is a global
  // looked up when the trigger fires, so it may be assigned after the callback is defined.
  Run(R"lua(
    local root = Canvas()
    local button = Widget("skill", root, 600, 150, 100, 100, true)
    local pad = Widget("pad", button, 50, 50, 200, 200)
    local knob = Widget("knob", pad, 100, 100, 40, 40)
    skill = button:AddComponent(SkillJoystick)
    skill.keyboardTransform = pad:GetComponent(UI.RectTransform)
    skill.sphereTransform = knob:GetComponent(UI.RectTransform)
    skill.movementRange = 100
    -- Enabling hides pad and knob until a press.
    skill.enabled = false
    skill.enabled = true
    assert(not pad.activeSelf and not knob.activeSelf)

    player = Engine.GameObject.New("player")
    local marker = Engine.GameObject.New("aim")
    marker.transform:SetParent(player.transform, false)
    marker:AddComponent(Engine.MeshFilter)
    marker:AddComponent(Engine.MeshRenderer)
    line = marker:AddComponent(SkillIndicatorLine)
    marker:SetActive(false)
    heard, shots = {}, {}
    aim = V2(0, 0)
    skill.onButton = function(down)
      heard[#heard + 1] = down and "down" or "up"
      marker:SetActive(down)
    end
    skill.onAxis = function(x, y)
      heard[#heard + 1] = string.format("axis %.2f %.2f", x, y)
      if x ~= 0 or y ~= 0 then
        aim = V2(x, y)
        line:setLineLength(8 * math.sqrt(x * x + y * y))
        marker.transform.localEulerAngles = V3(0, math.deg(math.atan(x, y)), 0)
      end
    end
    skill.onClick = function()
      heard[#heard + 1] = "click"
      local shot = Engine.GameObject.New("shot")
      shot.transform.position = player.transform.position
      shot.transform.localEulerAngles = V3(0, math.deg(math.atan(aim.x, aim.y)), 0)
      local bullet = shot:AddComponent(BulletAction)
      bullet.Life = 1
      bullet.Velocity = 10
      -- The victim report arrives through the contact reports of the shot's collider.
      local entity = shot:AddComponent(Quillon.EntityBehaviour)
      entity.ID = 100 + #shots
      entity:BindScript({OnTriggerEnter = function(self, other, id) victims[#victims + 1] = id end})
      shot:AddComponent(Engine.Rigidbody).isKinematic = true
      shot:AddComponent(Engine.SphereCollider).isTrigger = true
      entity:updateEntityInfo()
      shots[#shots + 1] = bullet
    end
    -- A monster five units to the right of the player.
    victims = {}
    local monster = Engine.GameObject.New("monster")
    monster.transform.position = V3(5, 0, 0)
    monster:AddComponent(Engine.BoxCollider)
    local entity = monster:AddComponent(Quillon.EntityBehaviour)
    entity.ID = 42
    entity:updateEntityInfo()
  )lua");
  Frame();
  // Pressed 10 pixels right of the pad's centre, dragged 250 right, released there.
  Touch(Type::TouchBegin, {610, 150});
  Frame();
  // The axis is reported before the button goes down, so a listener already has a direction when
  // the press arrives.
  Run(R"lua(
    assert(heard[1] == "axis 0.10 0.00" and heard[2] == "down", table.concat(heard, ","))
    assert(line.gameObject.activeInHierarchy, "the indicator shows while the button is held")
  )lua");
  // The offset of 250 exceeds the range of 100, so the knob stops at 100 and the axis at 1.00
  // instead of 2.50. atan(1, 0) turns the indicator to 90 degrees, towards +x.
  Touch(Type::TouchMove, {850, 150});
  Frame();
  Run(R"lua(
    assert(heard[#heard] == "axis 1.00 0.00", heard[#heard])
    local knob = skill.sphereTransform
    assert(knob.anchoredPosition.x == 100 and knob.anchoredPosition.y == 0, tostring(knob.anchoredPosition))
    assert(math.abs(line.gameObject.transform.localEulerAngles.y - 90) < 1e-3)
  )lua");
  Touch(Type::TouchEnd, {850, 150});
  Frame();
  // Ten advances of 0.05 s at velocity 10 cover 5 units, which is where the monster stands, and
  // use only half of the bullet's Life of 1. Moving the bullet reports nothing by itself.
  Run(R"lua(
    local tail = table.concat(heard, ",", #heard - 3)
    assert(tail == "axis 0.00 0.00,up,click" or tail:find("axis 0.00 0.00,up,click$"), tail)
    assert(not line.gameObject.activeInHierarchy and not skill.sphereTransform.gameObject.activeSelf)
    assert(#shots == 1)
    for _ = 1, 10 do shots[1]:advance(0.05) end
    local at = shots[1].transform.position
    assert(math.abs(at.x - 5) < 1e-4 and math.abs(at.z) < 1e-4, tostring(at))
    assert(#victims == 0, "no report before the physics step")
  )lua");
  // This step runs the physics that delivers the trigger contact, and the victim is identified by
  // the monster's entity ID, 42.
  Frame();
  Run(R"lua(
    assert(#victims == 1 and victims[1] == 42, table.concat(victims, ","))
  )lua");
}

// Covers the cooldown timer, the fan indicator and a joystick without travel, with stress on zero
// lengths and on callbacks that destroy their own component.
TEST_F(PresentationScripts, CooldownsFansAndCameraClipsReportOnceAndSurviveBadInput) {
  // The first argument of play is the total and the second the time remaining. After two frames of
  // 0.25 s, 4.1 becomes 3.6: the mask fills 3.6 / 10 = 0.36 and the text rounds up to 4s.
  Run(R"lua(
    local root = Canvas()
    local holder = Widget("cd", root, 100, 100, 50, 50)
    local mask = Widget("mask", holder, 25, 25, 50, 50):AddComponent(UI.Image)
    local text = Widget("text", holder, 25, 25, 50, 50):AddComponent(UI.Text)
    timer = holder:AddComponent(SkillCDTimer)
    timer.MaskImage = mask
    timer.RemainText = text
    finished = 0
    timer:setFinishCallback(function() finished = finished + 1 end)
    timer:play(10, 4.1)
  )lua");
  Frame(0.25f);
  Frame(0.25f);
  Run(R"lua(
    assert(math.abs(timer.MaskImage.fillAmount - 0.36) < 1e-5, timer.MaskImage.fillAmount)
    assert(timer.RemainText.text == "4s", timer.RemainText.text)
    timer:play(10, 3)
  )lua");
  // A quarter second is exact in binary, so 3 - 0.25 - 0.25 lands exactly on the 2.5 tie. A step
  // such as 0.1 could fall to either side and hide the rounding rule.
  Frame(0.25f);
  Frame(0.25f);  // 2.5 s left: halves round to even
  Run(R"lua(
    assert(timer.RemainText.text == "2s", timer.RemainText.text)
    timer:stop()
  )lua");
  Frame();
  // One finish report is expected in all, although the timer was played twice and then stopped
  // early. The callback set here destroys the timer's object while the timer is still reporting.
  Run(R"lua(
    assert(finished == 1 and timer:isPaused() and not timer.MaskImage.gameObject.activeSelf)
    -- A cooldown of no length shows as done, never as 0/0; a callback may destroy its own timer.
    timer:setFinishCallback(function() finished = finished + 1; Engine.Object.Destroy(timer.gameObject) end)
    timer:play(0, 0)
  )lua");
  // Several frames pass so that a second report from the finished or destroyed timer would have
  // time to show up in the count.
  Frame();
  Frame();
  Frame();
  // The fan gets its material while its object is inactive, so code that runs on activation finds
  // it set. Its angle of 90 is stored as the cosine of half of it, cos 45 = 0.7071, on a copy of
  // the material; the source keeps 0.
  Run(R"lua(
    assert(finished == 2, finished)

    local fanObject = Engine.GameObject.New("fan")
    fanObject:AddComponent(Engine.MeshRenderer)
    local source = Engine.Material.New(Engine.Shader.Find("Unlit/Color"))
    fanObject:SetActive(false)
    local fan = fanObject:AddComponent(SkillIndicatorFan)
    fan.material = source
    fanObject:SetActive(true)
    fan:setFanInfo(3, 90)
    local copy = fanObject:GetComponent(Engine.MeshRenderer).sharedMaterial
    assert(copy ~= source and math.abs(copy:GetFloat("_CosAngle") - 0.70710678) < 1e-6)
    assert(fanObject.transform.localScale.x == 3 and source:GetFloat("_CosAngle") == 0)

    -- A skill button with no travel reports a still axis rather than NaN.
    local root = Canvas()
    local button = Widget("still", root, 400, 300, 100, 100, true)
    still = button:AddComponent(SkillJoystick)
    still.keyboardTransform = button:GetComponent(UI.RectTransform)
    still.movementRange = 0
    axes = {}
    still.onAxis = function(x, y) axes[#axes + 1] = {x, y} end
    still.onButton = function(down) if not down then Engine.Object.Destroy(button) end end
    still.onClick = function() clicked = true end
  )lua");
  Frame();
  // The touch is 30 pixels right of the button's centre. With a range of 0 the offset is clamped
  // to nothing, and dividing by the range would give 0 / 0.
  Touch(Type::TouchBegin, {430, 300});
  Frame();
  Touch(Type::TouchEnd, {430, 300});
  Frame();
  Frame();
  // NaN never equals 0, so the comparison catches it as well as a wrong number. The two axis
  // reports are press and release, and clicked shows that onClick still runs after onButton has
  // destroyed the button.
  Run(R"lua(
    for _, axis in ipairs(axes) do assert(axis[1] == 0 and axis[2] == 0, axis[1] .. " " .. axis[2]) end
    assert(#axes == 2 and clicked and IsNull(still), "released, clicked and destroyed from its own callback")
  )lua");
}

// Checks that a clip is cut at nine tenths, that its index is reported once, and that the finish
// callback may tear the component down.
TEST_F(PresentationScripts, CameraClipsStopAtNinetyPercentAndTellTheirIndexOnce) {
  auto rig = GameObject::Create("rig");
  auto player = rig->AddComponent<Animation>();
  for (const char* name : {"pan", "dolly"}) {
    auto clip = MakeRef<AnimationClip>();
    clip->legacy = true;
    // The empty path targets the rig itself. Position x equals the time in seconds over a clip of
    // 2 s, so reading x tells exactly where playback stopped.
    clip->SetCurve("", Transform::StaticType(), "localPosition.x", AnimationCurve::Linear(0, 0, 2, 2));
    player->AddClip(clip, name);
  }
  // Indexes 0 and 1 are the two clips added above. An index out of range must play nothing and
  // report nothing, or the count after the next clip would be wrong.
  Run(R"lua(
    clips = Engine.GameObject.Find("rig"):AddComponent(CameraAnimation)
    finished = {}
    clips:SubscribeAnimFinish(function(index) finished[#finished + 1] = index end)
    clips:PlayAnim(7)  -- no such clip: nothing
  )lua");
  Frame();
  Run("clips:PlayAnim(1)");
  // Five seconds are far more than the 1.8 s to the cut, so a repeated report would be seen.
  for (int i = 0; i < 100; ++i) Frame(0.05f);
  // Nine tenths of 2 s is 1.8, and the upper bound of 1.9 leaves room for the last 0.05 s step to
  // overshoot.
  Run(R"lua(
    assert(#finished == 1 and finished[1] == 1, #finished)
    assert(not clips.anim.isPlaying)
    local x = clips.transform.localPosition.x
    assert(x >= 1.8 and x < 1.9, "cut at nine tenths: " .. x)
    clips:SubscribeAnimFinish(function() clips:Dctor() end)
    clips:PlayAnim(0)
  )lua");
  // 2.5 s takes clip 0 past its cut, so the callback runs Dctor from within the report. Afterwards
  // the component and the Animation are gone, but the rig object can still be found.
  for (int i = 0; i < 50; ++i) Frame(0.05f);
  Run(R"lua(
    assert(IsNull(clips) and Engine.GameObject.Find("rig"):GetComponent(Engine.Animation) == nil)
  )lua");
}

// Guards the names that scripts depend on: a function, enum value, field or module that is renamed
// on the C++ side fails here.
TEST_F(PresentationScripts, TheBoundTypesHaveTheirMembersUnderTheirNames) {
  // rawget bypasses metatables, so a class reached through a fallback lookup does not count as
  // being in the module. Numbers are compared with a tolerance because a value such as 0.3 changes
  // slightly when held in single precision. pairs has no fixed order, so the components must
  // tolerate being added to the one object in any sequence.
  Run(R"lua(
    local functions = {
      [CameraAnimation] = {"PlayAnim", "OnPlayFinished", "SubscribeAnimFinish", "UnsubscribeAnimFinish", "Dctor"},
      [Quillon.ModelAssemble] = {"AssembleJoints", "AddJoint", "ClearJoints", "RemoveAssembledJoints",
                                 "AssembleHung", "RemoveAssembledHungs", "RemoveSingleHung"},
      [Quillon.ModelHung] = {"New"},
      [Quillon.SpringBone] = {"SetWeight", "GetWeight"},
      [Quillon.SpringBoneCollider] = {"Collide"},
      [SkillCDTimer] = {"getRemainTime", "getTotalTime", "isPaused", "play", "pause", "stop", "setFinishCallback"},
      [SkillIndicatorFan] = {"setFanInfo"},
      [SkillIndicatorLine] = {"setLineLength"},
      [SkillJoystick] = {"OnPointerDown", "OnPointerUp", "OnDrag"},
      [SkillShortcutKey] = {"AddShortcutKey"},
    }
    for class, names in pairs(functions) do
      for _, name in ipairs(names) do assert(type(class[name]) == "function", tostring(class) .. " lacks " .. name) end
    end
    local K = ShortcutKeyType
    assert(K.None == K.IntToEnum(0) and K.Click == K.IntToEnum(1) and K.DownAndUp == K.IntToEnum(2))
    -- Each in its own module: the skill and clip classes in the root, assembly in Quillon.
    assert(rawget(Quillon, "CameraAnimation") == nil and rawget(Quillon, "SkillJoystick") == nil)
    assert(rawget(_G, "ModelAssemble") == nil and rawget(_G, "SpringBone") == nil)

    -- Variables read and write through an instance.
    local object = Engine.GameObject.New("holder")
    local variables = {
      [SkillJoystick] = {movementRange = 50, onClick = print, onAxis = print, onButton = print},
      [SkillCDTimer] = {isShowCDTimer = false},
      [SkillIndicatorFan] = {radius = 2, angle = 60},
      [SkillIndicatorLine] = {Width = 1, Length = 4, SplitUVUp = 0.3, SplitUVDown = 0.7},
      [Quillon.SpringBone] = {m_UpdateRate = 30, m_Damping = 0.2, m_Elasticity = 0.3, m_Stiffness = 0.4,
                              m_Inert = 0.5, m_Radius = 0.1, m_EndLength = 1, m_EndOffset = V3(1, 2, 3),
                              m_Gravity = V3(0, -9, 0), m_Force = V3(1, 0, 0), m_DistantDisable = true,
                              m_DistanceToObject = 5, m_Root = object.transform, m_ReferenceObject = object.transform},
      [Quillon.SpringBoneCollider] = {m_Center = V3(0, 1, 0), m_Radius = 0.2, m_Height = 1},
      [Quillon.ModelAssemble] = {skinmeshNode = object, rootNode = object.transform},
    }
    for class, values in pairs(variables) do
      local instance = object:AddComponent(class)
      for name, value in pairs(values) do
        instance[name] = value
        local back = instance[name]
        if type(value) == "number" then
          assert(math.abs(back - value) < 1e-6, name)
        else
          assert(back == value, name)
        end
      end
    end
    local hung = Quillon.ModelHung.New()
    hung.bodyPart = "Head"
    assert(hung.bodyPart == "Head" and hung == hung)
    local assemble = object:GetComponent(Quillon.ModelAssemble)
    assert(#assemble.jointAssets == 0)
    assert(object:GetComponent(CameraAnimation) == nil)
    local clips = object:AddComponent(CameraAnimation)
    assert(clips.anim == nil)
    object:AddComponent(SkillShortcutKey):AddShortcutKey(Quillon.KeyEvent.GetKeyCode("A"), ShortcutKeyType.Click)
  )lua");
}

}  // namespace
}  // namespace quillon
