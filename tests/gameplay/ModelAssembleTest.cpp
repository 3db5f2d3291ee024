/*
 * Dresses a character from separate parts and checks the combined mesh, its materials and the
 * bones its vertices end up on. The fixture builds the character's skeleton and a wardrobe whose
 * parts are skinned to bones of their own, so assembling has to rebind them by name. Part makes
 * small meshes with known weights, and VertexBones reads the result back as bone names for
 * comparison with a list built by hand. Lifetimes are followed through Refs that turn false once
 * their object is destroyed, after a Step has let pending destruction happen. The last tests cover
 * objects hung on bones and the drawn bone aid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/CoreTest.h"
#include "gameplay/models/BonePointShow.h"
#include "gameplay/models/ModelAssemble.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/log/LogType.h"

namespace quillon {
namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::LogType;
using engine::Material;
using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Texture2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

/// A character skeleton with its target renderer, and a wardrobe of source models whose parts bind to
/// bones of their own skeletons by name.
class ModelAssembleTest : public testing::CoreTest {
 protected:
  ModelAssembleTest() {
    for (const char* name : {"Spine", "Head", "ArmL", "ArmR"}) Bone(name, skeleton);
    // The hand sits two levels below the arm, so finding it by its bare name needs a search
    // through the whole tree.
    Bone("Hand", Bone("Wrist", skeleton->GetTransform()->Find("ArmL")->GetGameObject()));
    body->GetTransform()->SetParent(hero->GetTransform());
    target = body->AddComponent<SkinnedMeshRenderer>();
    assemble = hero->AddComponent<ModelAssemble>();
    assemble->skinmeshNode = body;
    assemble->rootNode = skeleton->GetTransform();
    assemble->uniformShader = uniform;
    // The template for batched parts: results carry instances named after it, not this material.
    assemble->uniformMaterial = MakeRef<Material>(uniform);
  }

  static Ref<GameObject> Bone(const std::string& name, const Ref<GameObject>& parent) {
    Ref<GameObject> bone = GameObject::Create(name);
    bone->GetTransform()->SetParent(parent->GetTransform());
    return bone;
  }

  /// A part of `quads` sub-meshes, one quad each; vertex i of a quad is moved by the part's bone i % 2.
  Ref<ModelJoint> Part(const std::string& name, std::vector<std::string> bones, int quads,
                       std::vector<Ref<Material>> materials, Ref<Texture2D> texture = nullptr) {
    Ref<GameObject> holder = Bone(name, wardrobe);
    auto mesh = MakeRef<Mesh>(name + " mesh");
    std::vector<Vector3> vertices;
    std::vector<BoneWeight> weights;
    for (int q = 0; q < quads; ++q) {
      for (int i = 0; i < 4; ++i) {
        vertices.emplace_back(static_cast<float>(i), static_cast<float>(q), 0.0f);
        // With one full weight per vertex, the first bone index alone says where the vertex
        // belongs.
        weights.push_back(BoneWeight{.boneIndex0 = i % 2, .weight0 = 1});
      }
    }
    mesh->SetVertices(vertices);
    mesh->SetBoneWeights(weights);
    for (int q = 0; q < quads; ++q) {
      const auto b = static_cast<uint32_t>(4 * q);
      // Quad q starts at vertex 4q, so the second one uses 4, 5, 6 and 6, 5, 7.
      mesh->SetTriangles({b, b + 1, b + 2, b + 2, b + 1, b + 3}, q);
    }
    std::vector<Ref<Transform>> sourceBones;
    // These are new objects that share names with the character's bones but not their identity.
    for (const std::string& bone : bones) sourceBones.push_back(Bone(bone, sourceSkeleton)->GetTransform());
    // Skinning pairs bones and bind poses by index, so there is one pose for each bone.
    mesh->SetBindposes(std::vector<engine::Matrix4x4>(bones.size(), engine::Matrix4x4::Identity()));
    Ref<SkinnedMeshRenderer> renderer = holder->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones(sourceBones);
    renderer->SetSharedMaterials(materials);
    auto joint = engine::DataAsset::CreateInstance<ModelJoint>();
    joint->SetName(name);
    joint->originalModel = wardrobe->GetTransform();
    // The part is looked up under originalModel by this name, which is also the name of the holder
    // made above. Changing it afterwards makes the part impossible to find.
    joint->jointName = name;
    joint->texture = std::move(texture);
    return joint;
  }

  Ref<Material> Uniform() { return MakeRef<Material>(uniform); }
  static Ref<Texture2D> Texture(const std::string& name) {
    auto texture = MakeRef<Texture2D>(2, 2);
    texture->SetName(name);
    return texture;
  }

  /// The skeleton node that each vertex's first bone names, in vertex order.
  std::vector<std::string> VertexBones() const {
    std::vector<std::string> names;
    const Ref<Mesh> mesh = target->SharedMesh();
    for (const BoneWeight& weight : mesh->BoneWeights()) {
      // A bone index beyond the list throws here instead of reading past its end. A bone that was
      // not found is kept as null and shown as "-".
      const Ref<Transform>& bone = target->Bones().at(static_cast<size_t>(weight.boneIndex0));
      names.push_back(bone ? bone->Name() : "-");
    }
    return names;
  }

  /// `pattern` `times` over, one after another.
  template <class T>
  static std::vector<T> Times(std::vector<T> pattern, int times) {
    std::vector<T> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), pattern.begin(), pattern.end());
    return out;
  }
  static void Append(std::vector<std::string>& into, std::vector<std::string> pattern, int times) {
    const std::vector<std::string> more = Times(std::move(pattern), times);
    into.insert(into.end(), more.begin(), more.end());
  }

  // Members are initialised in the order they are declared, and Bone needs its parent: hero has to
  // stand before skeleton, and wardrobe before sourceSkeleton.
  Ref<engine::Shader> uniform = MakeRef<engine::Shader>("Uniform");
  Ref<GameObject> hero = GameObject::Create("hero");
  Ref<GameObject> skeleton = Bone("Bip", hero);
  Ref<GameObject> body = GameObject::Create("body");
  Ref<GameObject> wardrobe = GameObject::Create("wardrobe");
  Ref<GameObject> sourceSkeleton = Bone("source bones", wardrobe);
  Ref<SkinnedMeshRenderer> target;
  Ref<ModelAssemble> assemble;
};

TEST_F(ModelAssembleTest, FiveTexturesMakeTwoBatchesAndEveryVertexKeepsItsBones) {
  std::vector<Ref<Texture2D>> textures;
  const std::vector<std::vector<std::string>> bones{
      {"Spine", "Head"}, {"ArmL", "Hand"}, {"Head", "ArmR"}, {"Wrist", "Spine"}, {"ArmR", "ArmL"}};
  for (int k = 0; k < 5; ++k) {
    textures.push_back(Texture("t" + std::to_string(k)));
    // The second part has two sub-meshes: each brings its bind poses again.
    assemble->AddJoint(Part("part" + std::to_string(k), bones[k], k == 1 ? 2 : 1, {Uniform()}, textures[k]));
  }
  assemble->AssembleJoints();

  const Ref<Mesh> combined = target->SharedMesh();
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->Name(), "Combined skinned mesh_Bip");
  // A batch holds four textures, so the fifth opens a second one, and each batch becomes one
  // sub-mesh with one material.
  EXPECT_EQ(combined->SubMeshCount(), 2);
  ASSERT_EQ(target->SharedMaterials().size(), 2u);
  const Ref<Material> first = target->SharedMaterials()[0], second = target->SharedMaterials()[1];
  EXPECT_EQ(first->Name(), "Bip_uniformMaterialInstance_0");
  EXPECT_EQ(second->Name(), "Bip_uniformMaterialInstance_1");
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(first->GetTexture("_MainTex" + std::to_string(slot)), textures[slot]);
  EXPECT_EQ(second->GetTexture("_MainTex0"), textures[4]);
  // The fifth texture is alone in its batch, so the other slots must be absent or empty. The
  // property is asked for first, so that GetTexture is called just for one that exists.
  EXPECT_FALSE(second->HasProperty("_MainTex1") && second->GetTexture("_MainTex1"));

  // Slots in channel 2: parts 0 to 3 in the first batch, part 4 alone in the second. Each combine entry
  // brings its mesh's every vertex, so the two-quad part comes twice over.
  std::vector<float> slots;
  for (const Vector2& uv : combined->GetUVs(2)) slots.push_back(uv.x);
  std::vector<float> expectedSlots = Times<float>({0}, 4);
  for (float slot : {1, 2, 3, 0}) {
    // Part 1 has 2 quads of 4 vertices and is entered twice, which makes 16; the others bring 4
    // each, 32 in all.
    const std::vector<float> more = Times<float>({slot}, slot == 1 ? 16 : 4);
    expectedSlots.insert(expectedSlots.end(), more.begin(), more.end());
  }
  EXPECT_EQ(slots, expectedSlots);
  // A vertex's index picks the bone and the bind pose alike, so the lists must have the same
  // length.
  EXPECT_EQ(target->Bones().size(), combined->Bindposes().size());
  std::vector<std::string> expectedBones;
  // Each pattern holds two names, so the 16 vertices of part 1 take 8 repeats and the 4 of the
  // other parts take 2.
  for (int k = 0; k < 5; ++k) Append(expectedBones, bones[static_cast<size_t>(k)], k == 1 ? 8 : 2);
  EXPECT_EQ(VertexBones(), expectedBones);
  // The names above would match a source bone as well; this compares the object and shows that it
  // is the character's own.
  EXPECT_EQ(target->Bones()[0], skeleton->GetTransform()->Find("Spine"));

  // The sources are untouched.
  const Ref<SkinnedMeshRenderer> source =
      wardrobe->GetTransform()->Find("part0")->GetComponent<SkinnedMeshRenderer>();
  // The slot numbers go into channel 2 of the combined mesh, and the part's own mesh must not
  // receive them.
  EXPECT_TRUE(source->SharedMesh()->GetUVs(2).empty());
  EXPECT_EQ(log.Count(LogType::Log, "Generating character took: "), 1);
}

TEST_F(ModelAssembleTest, SharedTexturesShareASlotAndOtherShadersKeepTheirMaterials) {
  const Ref<Texture2D> cloth = Texture("cloth");
  const auto other = MakeRef<engine::Shader>("Hair");
  const Ref<Material> shine = MakeRef<Material>(other), tint = MakeRef<Material>(other);
  assemble->AddJoint(Part("coat", {"Spine", "Head"}, 1, {Uniform()}, cloth));
  // One material of another shader unbatches the whole part; its three sub-meshes repeat the last
  // material, and a one-quad part drops the extra ones.
  const Ref<Material> hairBase = Uniform();
  assemble->AddJoint(Part("hair", {"Head", "Spine"}, 3, {hairBase, shine}, cloth));
  // "Tail" does not exist on the character, so this part also covers a bone that cannot be found.
  assemble->AddJoint(Part("cape", {"Spine", "Tail"}, 1, {tint, shine, shine}));
  assemble->AddJoint(Part("boots", {"ArmL", "ArmR"}, 1, {Uniform()}, cloth));
  assemble->AddJoint(nullptr);
  auto lost = Part("lost", {"Spine", "Head"}, 1, {Uniform()}, cloth);
  lost->jointName = "nowhere";
  assemble->AddJoint(lost);  // the last part fails: the open batch still closes
  assemble->AssembleJoints();

  const std::vector<Ref<Material>>& materials = target->SharedMaterials();
  ASSERT_EQ(materials.size(), 5u);
  EXPECT_EQ(materials[0]->Name(), "Bip_uniformMaterialInstance_0");
  // Batched parts come first, whatever the order of adding, so boots precede hair here. The hair's
  // three sub-meshes take hairBase, shine and shine again; the cape's single one takes tint and
  // leaves the other two.
  EXPECT_EQ(std::vector<Ref<Material>>(materials.begin() + 1, materials.end()),
            (std::vector<Ref<Material>>{hairBase, shine, shine, tint}));
  EXPECT_EQ(target->SharedMesh()->SubMeshCount(), 5);
  std::vector<float> slots;
  for (const Vector2& uv : target->SharedMesh()->GetUVs(2)) slots.push_back(uv.x);
  // Coat and boots share the cloth's slot 0; unbatched parts bring no slot. The hair's three entries
  // bring its twelve vertices three times.
  EXPECT_EQ(slots, std::vector<float>(4 + 4 + 36 + 4, 0.0f));
  // The missing bone keeps its place as a null entry; dropping it would shift the index of each
  // bone after it.
  EXPECT_EQ(target->Bones().size(), target->SharedMesh()->Bindposes().size());
  std::vector<std::string> expectedBones;
  Append(expectedBones, {"Spine", "Head"}, 2);
  Append(expectedBones, {"ArmL", "ArmR"}, 2);
  // The hair's 36 vertices make 18 pairs, and they follow the boots, which were added later but
  // belong to the batch.
  Append(expectedBones, {"Head", "Spine"}, 18);
  Append(expectedBones, {"Spine", "-"}, 2);
  EXPECT_EQ(VertexBones(), expectedBones);
  EXPECT_EQ(log.Count(LogType::Log, "该组件不参与材质合成：hair"), 1);
  EXPECT_EQ(log.Count(LogType::Log, "有空的模型组件"), 1);
  EXPECT_EQ(log.Count(LogType::Error, "没有找到模型组件:nowhere"), 1);
  EXPECT_EQ(log.Count(LogType::Error, "Failed find bone: Tail"), 1);
}

TEST_F(ModelAssembleTest, ReDressingDestroysOnlyWhatItMadeAndAFailureKeepsTheLastOutfit) {
  // Stands for a mesh that the renderer showed before the component did anything.
  const auto shared = MakeRef<Mesh>("shared body");
  target->SetSharedMesh(shared);
  assemble->AssembleJoints();  // no parts: nothing, not even the timing line
  EXPECT_TRUE(log.Lines().empty());

  assemble->AddJoint(Part("coat", {"Spine", "Head"}, 1, {Uniform()}, Texture("a")));
  assemble->AssembleJoints();
  Step();
  EXPECT_TRUE(shared) << "a mesh the component did not make is not its to destroy";
  // Holding these Refs does not keep the objects alive, so they can show below whether the old
  // outfit was destroyed.
  const Ref<Mesh> firstMesh = target->SharedMesh();
  const Ref<Material> firstMaterial = target->SharedMaterials()[0];

  assemble->ClearJoints();
  assemble->AddJoint(Part("robe", {"Head", "ArmL"}, 1, {Uniform()}, Texture("b")));
  assemble->AssembleJoints();
  // Destruction is seen after this step; before it, the checks below could still find the old mesh
  // and material.
  Step();
  EXPECT_FALSE(firstMesh);
  EXPECT_FALSE(firstMaterial);
  const Ref<Mesh> secondMesh = target->SharedMesh();
  ASSERT_TRUE(secondMesh);

  // A failure logs, leaves the renderer as it was and destroys nothing it still shows.
  assemble->uniformMaterial = nullptr;
  assemble->AssembleJoints();
  Step();
  EXPECT_EQ(log.Count(LogType::Error, "AssembleJoints Exception:"), 1);
  // The two successful runs and the failed one each log their time; the run without parts did not.
  EXPECT_EQ(log.Count(LogType::Log, "Generating character took: "), 3);
  EXPECT_EQ(target->SharedMesh(), secondMesh);
  // The step above would have carried out a destruction requested by the failed run, so the
  // material must still be there after it.
  EXPECT_TRUE(target->SharedMaterials()[0]);

  const Ref<Material> secondMaterial = target->SharedMaterials()[0];
  assemble->RemoveAssembledJoints();
  Step();
  EXPECT_FALSE(secondMesh);
  EXPECT_FALSE(secondMaterial);
  // Removing the outfit also empties the list of parts, so the hat below is assembled alone.
  EXPECT_TRUE(assemble->jointAssets.empty());
  EXPECT_EQ(log.Count(LogType::Log, "------------RemoveAssembledJoints"), 1);

  // Destroying the component frees what it made.
  assemble->uniformMaterial = Uniform();
  assemble->AddJoint(Part("hat", {"Head", "Head"}, 1, {Uniform()}, Texture("c")));
  assemble->AssembleJoints();
  const Ref<Mesh> thirdMesh = target->SharedMesh();
  engine::EngineObject::Destroy(assemble);
  Step();
  EXPECT_FALSE(thirdMesh);
}

TEST_F(ModelAssembleTest, LargeOutfitsTakeThirtyTwoBitIndices) {
  // Two parts of 35,000 vertices each: the second part's indices pass 65,535.
  for (const char* name : {"left", "right"}) {
    Ref<ModelJoint> joint = Part(name, {"Spine", "Head"}, 1, {Uniform()}, Texture(name));
    const Ref<SkinnedMeshRenderer> renderer =
        wardrobe->GetTransform()->Find(name)->GetComponent<SkinnedMeshRenderer>();
    const Ref<Mesh> big = renderer->SharedMesh();
    // Drops the quad that Part made but keeps the renderer's two bones and its material, so the
    // new mesh again needs two bind poses.
    big->Clear();
    big->SetVertices(std::vector<Vector3>(35000));
    big->SetBindposes(std::vector<engine::Matrix4x4>(2, engine::Matrix4x4::Identity()));
    big->SetBoneWeights(std::vector<BoneWeight>(35000));
    // Using the last vertex makes the highest index visible in the result.
    big->SetTriangles({0, 1, 34999}, 0);
    assemble->AddJoint(joint);
  }
  assemble->AssembleJoints();
  const Ref<Mesh> combined = target->SharedMesh();
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->VertexCount(), 70000);
  // Sixteen-bit indices end at 65,535, and 70,000 vertices do not fit.
  EXPECT_EQ(combined->GetIndexFormat(), engine::IndexFormat::UInt32);
  // Both textures share one batch, so sub-mesh 0 holds both parts. The second part's indices move
  // up by 35,000: 34,999 + 35,000 = 69,999.
  EXPECT_EQ(combined->GetTriangles(0).back(), 69999u);
}

TEST_F(ModelAssembleTest, HungObjectsGoOnTheirBonesAndAreDestroyedOnce) {
  const Ref<GameObject> sword = GameObject::Create("sword");
  auto hung = engine::DataAsset::CreateInstance<ModelHung>();
  hung->hungPrefab = sword;
  hung->bodyPart = "Hand";
  hung->positionOff = {0, 0.5f, 0};
  const Ref<GameObject> first = assemble->AssembleHung(hung);
  // The same bone is used again; the component tracks one object for each bone, and from here on
  // that is the second.
  const Ref<GameObject> second = assemble->AssembleHung(hung);
  ASSERT_TRUE(first && second);
  // On a bone that was found, the copy takes the prefab's name without the "(Clone)" ending. The
  // loose one below keeps that ending.
  EXPECT_EQ(second->Name(), "sword");
  // The bone was asked for as "Hand" alone, and the full path shows how deep it was found.
  EXPECT_EQ(second->GetTransform()->Parent(), skeleton->GetTransform()->Find("ArmL/Wrist/Hand"));
  EXPECT_EQ(second->GetTransform()->LocalPosition(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(first->GetTransform()->Parent(), second->GetTransform()->Parent());

  assemble->RemoveSingleHung(hung);
  // The second is already given up by the call before, so this must not destroy it again.
  assemble->RemoveAssembledHungs();
  Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(first) << "the first was no longer tracked once the second took its bone";

  hung->bodyPart = "Tail";
  const Ref<GameObject> loose = assemble->AssembleHung(hung);
  ASSERT_TRUE(loose);
  EXPECT_EQ(loose->Name(), "sword(Clone)");
  // An unknown bone is logged, but the object is still made and returned, without a parent.
  EXPECT_FALSE(loose->GetTransform()->Parent());
  EXPECT_EQ(log.Count(LogType::Error, "Failed find bone: Tail"), 1);
  assemble->RemoveSingleHung(hung);  // an unknown bone: nothing
  EXPECT_TRUE(loose);
  hung->hungPrefab = nullptr;
  // Without a prefab, or without any description at all, nothing is made and null comes back.
  EXPECT_FALSE(assemble->AssembleHung(hung));
  EXPECT_FALSE(assemble->AssembleHung(nullptr));
}

TEST_F(ModelAssembleTest, TheBoneAidShowsBonesAsSpheresAndPointsAsCubes) {
  const Ref<GameObject> model = GameObject::Create("model");
  const Ref<GameObject> bip = Bone("Bip001", model);
  Bone("point_weapon", Bone("Pelvis", bip));
  // An inactive node is left out of the counts and the drawing.
  Bone("hidden", bip)->SetActive(false);
  Bone("point_outside", model);  // not under Bip001
  // The hierarchy is complete before the aid is added, because the counts are read straight
  // afterwards with no step between.
  const Ref<BonePointShow> aid = model->AddComponent<BonePointShow>();
  EXPECT_EQ(aid->boneCount, 2);  // Bip001 and Pelvis
  EXPECT_EQ(aid->pointCount, 1);
  aid->radius = 0.05f;
  const std::vector<engine::GizmoShape> shapes = engine::Gizmos::Collect();
  // Two bones and one point; the bones are drawn first, so the cube comes at index 2.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].kind, engine::GizmoShape::Kind::WireSphere);
  EXPECT_EQ(shapes[0].size.x, 0.05f);
  EXPECT_EQ(shapes[2].kind, engine::GizmoShape::Kind::WireCube);
  // The radius is used as the full edge of a point's cube.
  EXPECT_EQ(shapes[2].size, Vector3(0.05f, 0.05f, 0.05f));
  EXPECT_EQ(shapes[2].color, engine::Color(0, 1, 0, 1));
  engine::Gizmos::DrawWireSphere({}, 1);  // outside a collection: nothing
  aid->SetEnabled(false);
  EXPECT_TRUE(engine::Gizmos::Collect().empty());
}

}  // namespace
}  // namespace quillon
