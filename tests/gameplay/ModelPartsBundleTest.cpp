/*
 * Runs the content packer as a separate process on a small source tree written to a temporary
 * folder, then loads the packed bundle through the engine and uses what comes out. The writers
 * fill the tree, Pack turns it into a package, and the fixture supplies the registered types and
 * the engine loop that loading and stepping depend on. The assets refer to each other by file name
 * and to bones and nodes by object id, so a renamed file, id or bone breaks a later expectation
 * rather than the writing itself.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/files/StorageName.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/models/ModelAssemble.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Template.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using namespace engine;

void Write(const fs::path& path, const std::string& text) {
  // An output stream does not create missing folders, so the parents are made first; this also
  // lets callers name deep paths directly.
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Returns the packer's exit code and appends what it printed to output, with stderr merged into
// stdout so that a failed assertion can show the packer's own message.
int Pack(const fs::path& source, const fs::path& package, std::string& output) {
  const std::string command =
      std::string(QUILLON_PACK_PATH) + " build " + source.string() + " " + package.string() + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  // Reading to the end before closing keeps the child from blocking on a full pipe. The character
  // is held in an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  return WEXITSTATUS(pclose(pipe));
}

/// A one-armed character's content in one bundle: the arm part, skinned to the "Arm" bone, in its source
/// model; the character with the same bone, an animator that swings it, and a hat to hang on it.
void WriteHero(const fs::path& folder) {
  Write(folder / "lit.shader", R"({"name": "Test/Lit"})");
  Write(folder / "plain.mat", R"({"shader": "lit.shader"})");
  // Each of the three vertices gives its whole weight to bone 0. The bind pose shifts y by -1,
  // undoing the Arm bone's rest position at y = 1, so the mesh sits unmoved while the bone is at
  // rest.
  Write(folder / "arm.mesh", R"({"vertices": [0, 1, 0,  0, 0, 0,  0.2, 0.5, 0], "triangles": [0, 1, 2],
      "bindposes": [1, 0, 0, 0,  0, 1, 0, -1,  0, 0, 1, 0,  0, 0, 0, 1],
      "bones": [0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0], "weights": [1, 0, 0, 0,  1, 0, 0, 0,  1, 0, 0, 0]})");
  // Both prefabs embed this same object. The matching name lets a part made for the wardrobe's
  // skeleton be checked against the hero's, and id 2 is what the sleeve's bone list refers to.
  const std::string arm = R"({"id": 2, "name": "Arm", "transform": {"position": {"y": 1}}})";
  Write(folder / "wardrobe.prefab",
        R"({"objects": [{"id": 1, "name": "Wardrobe", "active": false, "children": [)" + arm +
            R"(, {"id": 3, "name": "sleeve", "components": [
      {"type": "Engine.SkinnedMeshRenderer", "fields": {"sharedMesh": {"asset": "arm.mesh"}, "bones": [{"ref": 2}],
       "sharedMaterials": [{"asset": "plain.mat"}]}}]}]}]})");
  Write(folder / "sleeve.joint", R"({"originalModel": {"asset": "wardrobe.prefab"}, "jointName": "sleeve"})");
  Write(folder / "hat.prefab", R"({"objects": [{"name": "Hat"}]})");
  Write(folder / "hat.hung", R"({"hungPrefab": {"asset": "hat.prefab"}, "bodyPart": "Arm",
      "positionOff": {"x": 0, "y": 0.5, "z": 0}})");
  // The curve path is the child's name under the animated object, and the angle goes from -40 to
  // 40 degrees and back within one second.
  Write(folder / "swing.anim", R"({"curves": [{"path": "Arm", "property": "localEulerAngles.x",
      "keys": [[0, -40], [0.5, 40], [1, -40]]}]})");
  // The idle state has no motion, only a length, so the arm moves only after IsWalk has taken the
  // controller to the walk state.
  Write(folder / "hero.controller", R"({"parameters": [{"name": "IsWalk", "type": "Bool"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "idle", "length": 2, "transitions": [
        {"destination": "walk", "conditions": [{"mode": "If", "parameter": "IsWalk"}]}]},
        {"name": "walk", "motion": {"asset": "swing.anim"}}]}]})");
  // The Skin child starts with a bare renderer, without mesh or bones, so whatever the test later
  // finds on it was put there by the assembly. The ids 4 and 1 point the assembler at that child
  // and at the hero itself.
  Write(folder / "hero.prefab",
        R"({"objects": [{"id": 1, "name": "Hero", "components": [
      {"type": "Engine.Animator", "fields": {"runtimeAnimatorController": {"asset": "hero.controller"}}},
      {"type": "Quillon.ModelAssemble", "fields": {"skinmeshNode": {"ref": 4}, "rootNode": {"ref": 1},
       "uniformMaterial": {"asset": "plain.mat"}, "uniformShader": {"asset": "lit.shader"}}}],
      "children": [)" +
            arm +
            R"(, {"id": 4, "name": "Skin", "components": [{"type": "Engine.SkinnedMeshRenderer"}]}]}]})");
}

class ModelPartsBundle : public ::testing::Test {
 protected:
  // The types are registered before anything is loaded, because the prefabs name their components
  // by type string. Clearing the folder removes leftovers of an earlier run that had the same
  // process id.
  ModelPartsBundle() {
    RegisterCoreTypes();
    RegisterContentTypes();
    RegisterRenderTypes();
    RegisterAnimationTypes();
    RegisterGameplayTypes();
    loop = std::make_unique<EngineLoop>();
    fs::remove_all(dir_);
  }
  ~ModelPartsBundle() override {
    // Bundles are unloaded while the loop still exists, and the files are deleted last, once
    // nothing loaded from them remains in use.
    AssetBundle::UnloadAllAssetBundles(true);
    loop.reset();
    fs::remove_all(dir_);
  }

  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path dir_ = fs::temp_directory_path() / ("model-parts-" + std::to_string(getpid()));
  std::unique_ptr<EngineLoop> loop;
};

// The packer types the new kinds by their extension, and what it packed loads back as the kinds it
// names: a skinned mesh, a clip, a controller naming the clip, and part assets whose object fields name
// templates. Put together they dress the character and swing its arm.
TEST_F(ModelPartsBundle, PackedPartsClipsAndControllersLoadBackAndDressAnAnimatedCharacter) {
  WriteHero(dir_ / "source/bundles/hero/art.bundle");
  Write(dir_ / "source/game-config.cfg", R"({"enableHostHotUpdate": false})");
  Write(dir_ / "source/scripts/Main.lua", "function Main() end\n");
  std::string output;
  ASSERT_EQ(Pack(dir_ / "source", dir_ / "package", output), 0) << output;
  // The package does not keep the source path: the bundle's file name comes from StorageNameOf,
  // applied to the path below the source's bundles folder.
  const Ref<AssetBundle> bundle =
      AssetBundle::LoadFromFile(dir_ / "package/AssetBundles" / StorageNameOf("hero/art.bundle"));
  ASSERT_TRUE(bundle);

  const Ref<Mesh> mesh = bundle->LoadAsset<Mesh>("arm.mesh");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->BoneWeights().size(), 3u);
  ASSERT_EQ(mesh->Bindposes().size(), 1u);
  // The bone's rest point maps to the origin of bone space: y = 1 plus the offset of -1 gives 0.
  EXPECT_EQ(mesh->Bindposes()[0].MultiplyPoint({0, 1, 0}), Vector3(0, 0, 0));

  const Ref<AnimatorController> controller = bundle->LoadAsset<AnimatorController>("hero.controller");
  ASSERT_TRUE(controller);
  // State 1 is walk. Comparing references, not contents, shows that the controller and a direct
  // load share a single clip object.
  EXPECT_EQ(controller->layers.at(0).states.at(1).motion, bundle->LoadAsset<AnimationClip>("swing.anim"));

  const Ref<ModelJoint> sleeve = bundle->LoadAsset<ModelJoint>("sleeve.joint");
  ASSERT_TRUE(sleeve);
  ASSERT_TRUE(sleeve->originalModel) << "the template stands for its prototype";
  EXPECT_EQ(sleeve->originalModel->Name(), "Wardrobe");
  EXPECT_FALSE(sleeve->originalModel->GetGameObject()->ActiveSelf()) << "the prototype is never shown";
  EXPECT_EQ(bundle->LoadAsset<Template>("wardrobe.prefab")->Prototype()->GetTransform(),
            sleeve->originalModel)
      << "one prototype a template";
  const Ref<ModelHung> hat = bundle->LoadAsset<ModelHung>("hat.hung");
  ASSERT_TRUE(hat);
  EXPECT_EQ(hat->hungPrefab, bundle->LoadAsset<Template>("hat.prefab"))
      << "an object field keeps the template";

  const Ref<GameObject> hero = Instantiate(bundle->LoadAsset<Template>("hero.prefab"));
  const Ref<Animator> animator = hero->GetComponent<Animator>();
  ASSERT_EQ(animator->parameterCount(), 1) << "the template's controller is in place";
  const Ref<ModelAssemble> assemble = hero->GetComponent<ModelAssemble>();
  // A joint is only added here; the renderer is checked after AssembleJoints has run.
  assemble->AddJoint(sleeve);
  assemble->AssembleJoints();
  const Ref<SkinnedMeshRenderer> skin =
      hero->GetTransform()->Find("Skin")->GetComponent<SkinnedMeshRenderer>();
  const Ref<Transform> heroArm = hero->GetTransform()->Find("Arm");
  ASSERT_TRUE(skin->SharedMesh());
  EXPECT_EQ(skin->SharedMesh()->VertexCount(), 3);
  // The sleeve was authored against the wardrobe's Arm, so this fails if the assembly copies the
  // source bones instead of finding the hero's bone of the same name.
  EXPECT_EQ(skin->Bones(), (std::vector<Ref<Transform>>{heroArm})) << "bound to the hero's own bone";
  EXPECT_EQ(assemble->AssembleHung(hat)->GetTransform()->Parent(), heroArm);

  animator->SetBool("IsWalk", true);
  // The starting angle is read after a step with IsWalk set, so the comparison covers motion
  // between two frames. The keys sweep 80 degrees in half a second, about 40 in a quarter second
  // on average, which leaves room above the limit of 20.
  loop->Step(0.1f);
  const float first = heroArm->LocalEulerAngles().x;
  loop->Step(0.25f);
  // DeltaAngle takes the short way round: from 350 to 30 degrees is 40, where plain subtraction
  // would give -320.
  EXPECT_GT(std::abs(Mathf::DeltaAngle(first, heroArm->LocalEulerAngles().x)), 20.0f) << "the arm swings";

  // The reference is taken before the unload, since the joint it is reached through belongs to the
  // bundle. A Ref tests false once its object has been destroyed, even while a variable still
  // holds it.
  const Ref<GameObject> prototype = sleeve->originalModel->GetGameObject();
  AssetBundle::UnloadAllAssetBundles(true);
  loop->Step(0.1f);
  EXPECT_FALSE(prototype) << "the prototype goes with its template";
}

}  // namespace
}  // namespace quillon
