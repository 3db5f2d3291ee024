/*
 * Checks the components that build meshes from the scene or examine it: merging child meshes into
 * one, draping a decal grid over the ground, reporting scene statistics and resolving a list of
 * colliders to filter. Each test builds a small scene from one-triangle meshes or boxes, then
 * steps frames or toggles a component to make it run. Merging uploads the result and gives up its
 * readable data, which decides what a later merge can still take in. Parts are removed a step
 * after the merge, so their removal is checked only then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "scene/checks/CheckScene.h"
#include "scene/checks/ColliderFilter.h"
#include "scene/meshes/DecalEffect.h"
#include "scene/meshes/MeshCombineComponent.h"
#include "support/SceneTest.h"

namespace quillon {
namespace {

using testing::SceneTest;

/// A one-triangle mesh with a vertex at (1, 0, 0).
Ref<engine::Mesh> Triangle(const std::string& name) {
  Ref<engine::Mesh> mesh = MakeRef<engine::Mesh>(name);
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetUVs(1, {{0, 0}, {1, 0}, {0, 1}});
  mesh->SetTriangles({0, 1, 2}, 0);
  return mesh;
}

Ref<engine::MeshRenderer> AddPart(const std::string& name, const Ref<engine::Transform>& parent,
                                  const Ref<engine::Mesh>& mesh, const Ref<engine::Material>& material) {
  Ref<engine::GameObject> object = engine::GameObject::Create(name);
  // With false the part keeps its local values, so it sits at the parent's origin and moves with
  // the parent.
  object->GetTransform()->SetParent(parent, false);
  object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  Ref<engine::MeshRenderer> renderer = object->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return renderer;
}

TEST_F(SceneTest, CombiningMergesNestedPartsWhereTheyWereDrawn) {
  Ref<engine::Material> stone = MakeRef<engine::Material>(MakeShader("Test/Stone"));
  Ref<engine::Material> moss = MakeRef<engine::Material>(MakeShader("Test/Moss"));
  Ref<engine::GameObject> wall = engine::GameObject::Create("wall");
  Ref<engine::MeshRenderer> first = AddPart("first", wall->GetTransform(), Triangle("a"), stone);
  // The merged renderer takes its lightmap index, tag and material from the first part, so these
  // are set here and looked for on the wall below.
  first->lightmapIndex = 2;
  first->lightmapScaleOffset = {0.5f, 0.5f, 0.5f, 0};
  first->GetGameObject()->SetTag("Wall");
  Ref<engine::GameObject> turned = engine::GameObject::Create("turned");
  turned->GetTransform()->SetParent(wall->GetTransform(), false);
  turned->GetTransform()->SetLocalPosition({0, 0, 5});
  turned->GetTransform()->SetLocalEulerAngles({0, 90, 0});
  Ref<engine::MeshRenderer> deep = AddPart("deep", turned->GetTransform(), Triangle("b"), moss);
  deep->GetTransform()->SetLocalPosition({0, 2, 0});
  // Worked out before the merge, since the part is gone afterwards. The vertex lies at (1, 2, 0)
  // inside the turned parent, whose quarter turn and move by 5 along z then apply.
  engine::Vector3 drawnAt = deep->GetTransform()->TransformPoint({1, 0, 0});
  turned->SetActive(false);  // an inactive parent: its active part is merged all the same

  Ref<MeshCombineComponent> combine = wall->AddComponent<MeshCombineComponent>();
  Step();
  // Different materials do not stop the merge. It warns, and everything is drawn with the first
  // part's material.
  EXPECT_EQ(log.Count(engine::LogType::Warning, "材质不相同，mesh合并结果可能不正确"), 1);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Combine Mesh Count: 2"), 1);
  ASSERT_TRUE(combine->mesh);
  EXPECT_EQ(combine->mesh->Name(), "Combine Mesh: wall");
  // Two parts of three vertices each; vertices are not shared between parts.
  EXPECT_EQ(combine->mesh->VertexCount(), 6);
  EXPECT_FALSE(combine->mesh->IsReadable()) << "uploaded and released";
  Ref<engine::MeshRenderer> merged = wall->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(merged->SharedMaterial(), stone);
  EXPECT_EQ(merged->lightmapIndex, 2);
  // The identity, not the first part's own scale and offset of (0.5, 0.5, 0.5, 0).
  EXPECT_EQ(merged->lightmapScaleOffset, engine::Vector4(1, 1, 0, 0));
  EXPECT_EQ(wall->Tag(), "Wall");
  // Without the nested transforms both triangles would end at y 1, and this point at y 2 would
  // fall outside.
  EXPECT_EQ(combine->mesh->GetBounds().Contains(drawnAt), true);
  Step();
  EXPECT_EQ(wall->GetTransform()->ChildCount(), 0) << "the parts went";

  // A destroyed component takes its mesh along.
  WeakRef<engine::Mesh> mesh = combine->mesh;
  engine::EngineObject::DestroyImmediate(combine);
  EXPECT_FALSE(mesh.Lock());
}

// A group over a group that merged already: the inner group's mesh cannot be read any more, so it is
// left out, with a warning, and keeps drawing itself; the rest merges, and only what merged goes.
TEST_F(SceneTest, CombiningLeavesOutAndKeepsWhatCannotBeRead) {
  Ref<engine::Material> stone = MakeRef<engine::Material>(MakeShader("Test/Stone"));
  Ref<engine::GameObject> outer = engine::GameObject::Create("outer");
  // Held weakly, so that the test does not keep the merged part alive when its removal is checked.
  WeakRef<engine::MeshRenderer> plain = AddPart("plain", outer->GetTransform(), Triangle("a"), stone);
  Ref<engine::GameObject> inner = engine::GameObject::Create("inner");
  inner->GetTransform()->SetParent(outer->GetTransform(), false);
  AddPart("x", inner->GetTransform(), Triangle("b"), stone);
  AddPart("y", inner->GetTransform(), Triangle("c"), stone);
  Ref<MeshCombineComponent> innerCombine = inner->AddComponent<MeshCombineComponent>();
  // The inner group must merge before the outer one is added, because its merged mesh has to be
  // unreadable by then.
  Step();
  ASSERT_TRUE(innerCombine->mesh);
  ASSERT_FALSE(innerCombine->mesh->IsReadable());

  Ref<MeshCombineComponent> outerCombine = outer->AddComponent<MeshCombineComponent>();
  Step();
  Step();
  EXPECT_EQ(log.Count(engine::LogType::Warning, "Combine Mesh: inner' cannot be read"), 1);
  ASSERT_TRUE(outerCombine->mesh);
  // Three vertices are the plain triangle alone; the inner group's six are not in it.
  EXPECT_EQ(outerCombine->mesh->VertexCount(), 3) << "only the plain part merged";
  EXPECT_TRUE(outer->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_FALSE(plain.Lock()) << "the merged part went";
  ASSERT_TRUE(inner) << "the part left out stays";
  EXPECT_TRUE(inner->GetComponent<engine::MeshRenderer>()->Enabled());
  EXPECT_EQ(inner->GetComponent<engine::MeshFilter>()->SharedMesh(), innerCombine->mesh);
}

TEST_F(SceneTest, CombiningNothingDeactivatesTheObject) {
  Ref<engine::GameObject> empty = engine::GameObject::Create("empty");
  Ref<engine::MeshRenderer> part = AddPart("part", empty->GetTransform(), Triangle("a"),
                                           MakeRef<engine::Material>(MakeShader("Test/Stone")));
  // Here the part itself is switched off, so nothing is left to merge. In the first combining test
  // only a parent was inactive, and its part still counted.
  part->GetGameObject()->SetActive(false);
  empty->AddComponent<MeshCombineComponent>();
  Step();
  EXPECT_FALSE(empty->ActiveSelf());
}

TEST_F(SceneTest, DecalGridFollowsTheGroundAndRedropsOnlyWhenMoved) {
  // The decal looks for its ground by this layer name, so the name has to exist before the
  // component is attached; layer 8 gives the mask 1 << 8.
  engine::LayerMask::SetLayerName(8, "Terrain");
  Ref<engine::GameObject> ground = engine::GameObject::Create("ground");
  ground->SetLayer(8);
  ground->GetTransform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});  // top face at y 0

  Ref<engine::GameObject> object = engine::GameObject::Create("decal");
  object->GetTransform()->SetPosition({0, 0.5f, 0});
  Ref<DecalEffect> decal = MakeRef<DecalEffect>();
  decal->row = 2;
  decal->col = 3;
  object->AttachComponent(decal);
  Step();
  ASSERT_TRUE(decal->GetMesh());
  EXPECT_EQ(decal->LayerMask(), 1 << 8);
  // A grid of 2 rows and 3 columns has (2 + 1) * (3 + 1) = 12 corners and 2 * 3 = 6 cells of two
  // triangles, so 6 * 2 * 3 = 36 indices.
  EXPECT_EQ(decal->GetMesh()->VertexCount(), 12);
  EXPECT_EQ(decal->GetMesh()->GetIndexCount(0), 36) << "12 triangles";
  // Vertices are relative to the object: it stands at 0.5 and the ray meets the ground 0.01 above
  // its face, so y is 0.01 - 0.5 = -0.49.
  for (const engine::Vector3& v : decal->GetMesh()->Vertices())
    EXPECT_NEAR(v.y, -0.49f, 1e-3f);  // the physics margin
  int32_t drops = decal->UpdateCount();

  object->GetTransform()->SetPosition({0.005f, 0.5f, 0});
  Step();
  EXPECT_EQ(decal->UpdateCount(), drops) << "5 mm is within the threshold";
  // Measured from where the grid was last dropped, x 0: the 5 mm move did not drop it again, so
  // this one counts as 20 mm, not 15.
  object->GetTransform()->SetPosition({0.02f, 0.5f, 0});
  Step();
  EXPECT_EQ(decal->UpdateCount(), drops + 1);

  // Ground further than half the ray below is not found: the vertex lies at the object's height.
  object->GetTransform()->SetPosition({0, 1.5f, 0});
  Step();
  for (const engine::Vector3& v : decal->GetMesh()->Vertices()) EXPECT_FLOAT_EQ(v.y, 0);

  // A grid of 0 rows would still have (0 + 1) * (3 + 1) = 4 corners. The change is ignored and the
  // old mesh stays.
  decal->row = 0;
  Step();
  EXPECT_EQ(decal->GetMesh()->VertexCount(), 12) << "no grid of no rows";
}

TEST_F(SceneTest, CheckSceneCountsEachRunAfresh) {
  const auto here = std::filesystem::current_path();
  const auto folder = std::filesystem::temp_directory_path() / "quillon-scene" / "check";
  std::filesystem::create_directories(folder);
  // The check writes CheckScene.txt into the working directory, so the test works in a folder of
  // its own. It returns to the old one before the first assertion that could end the test early.
  std::filesystem::current_path(folder);

  Ref<engine::Material> m = MakeRef<engine::Material>(MakeShader("Test/Stone"));
  Ref<engine::Mesh> rock = Triangle("rock");
  // Three objects of one name with two material slots each; the boulder below shares their mesh
  // but has one slot.
  for (int i = 0; i < 3; ++i)
    AddPart("rock", sceneRoot->GetTransform(), rock, m)->SetSharedMaterials(std::vector{m, m});
  AddPart("boulder", sceneRoot->GetTransform(), rock, m);
  Ref<engine::GameObject> tree = engine::GameObject::Create("tree");
  tree->GetTransform()->SetParent(sceneRoot->GetTransform());
  Ref<engine::LODGroup> group = tree->AddComponent<engine::LODGroup>();
  // The second level has no renderers; the tree is the object that the report's LOD section names.
  group->SetLODs({engine::LOD{0.5f, 0, {MakeRenderer("leaf", {m})}}, engine::LOD{0.1f, 0, {}}});

  Ref<CheckScene> check = sceneRoot->AddComponent<CheckScene>();
  // The check runs whenever it is enabled, so this makes a second run. Counts carried over from
  // the first would give 6 rocks instead of 3.
  check->SetEnabled(false);
  check->SetEnabled(true);
  std::ifstream file("CheckScene.txt");
  std::stringstream text;
  text << file.rdbuf();
  std::filesystem::current_path(here);
  std::filesystem::remove_all(folder);

  std::vector<std::string> lines = check->ReportLines();
  ASSERT_EQ(lines.size(), 9u) << text.str();
  EXPECT_EQ(lines[0], "下列物体的LOD设置有误：");
  EXPECT_EQ(lines[1], "Object [tree], Count in scene:[1]");
  EXPECT_EQ(lines[4], "Object [rock], Count in scene:[3]") << "twice enabled, counted once";
  EXPECT_EQ(lines[7], "Object [rock], Mesh [rock], vertex count:3, triangle count:1, Count in scene:3");
  // The mesh lines are kept apart by object name: one mesh under two names gives two lines, with
  // counts 3 and 1.
  EXPECT_EQ(lines[8], "Object [boulder], Mesh [rock], vertex count:3, triangle count:1, Count in scene:1");
  EXPECT_NE(text.str().find("场景内Mesh信息："), std::string::npos);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Finish!!!"), 2);
}

TEST_F(SceneTest, ColliderFilterResolvesPathsAndObjectsOnce) {
  Ref<engine::GameObject> rocks = engine::GameObject::Create("rocks");
  rocks->GetTransform()->SetParent(sceneRoot->GetTransform());
  Ref<engine::GameObject> big = engine::GameObject::Create("big");
  big->GetTransform()->SetParent(rocks->GetTransform());
  Ref<ColliderFilter> filter = engine::GameObject::Create("filter")->AddComponent<ColliderFilter>();
  // Paths start below the scene root. The second one leads nowhere and is skipped without an
  // error.
  filter->filterPaths = {"rocks/big", "rocks/none"};
  // The big rock is already found by its path, so it must not appear twice, and the null entry is
  // dropped.
  filter->filter = {big, rocks, nullptr};
  auto found = filter->GetFilters();
  EXPECT_EQ(std::vector(found.begin(), found.end()), (std::vector<Ref<engine::GameObject>>{big, rocks}));
  engine::EngineObject::DestroyImmediate(sceneRoot);
  // Each call looks the paths up again from the scene root, so it throws once the root is
  // destroyed, even after an earlier call succeeded.
  EXPECT_THROW(filter->GetFilters(), NullReferenceError);
}

}  // namespace
}  // namespace quillon
