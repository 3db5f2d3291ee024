/*
 * Checks that many props sharing a mesh are drawn together as instances and that the bookkeeping
 * follows their changes. Props register with a manager on their parent object, which turns their
 * own renderers off, tracks a bounding sphere for each and issues the instanced draws. The tests
 * move, disable, destroy or add props, let two frames pass, and read the sizes and materials of
 * the recorded draws.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "scene/instancing/InstanceDrawMgr.h"

namespace quillon {
namespace {

using engine::Vector3;

class InstanceDrawing : public testing::StreamedSceneTest {
 protected:
  InstanceDrawing() { manager = engine::GameObject::Create("props")->AddComponent<InstanceDrawMgr>(); }

  // Makes the prop a child of the manager's object before adding InstanceDraw, so the component
  // finds its manager above it.
  Ref<InstanceDraw> Prop(Vector3 at, Ref<engine::Material> with = nullptr) {
    const Ref<engine::MeshRenderer> renderer = AddProp("prop", at, manager->GetTransform(), 1, with);
    return renderer->GetGameObject()->AddComponent<InstanceDraw>();
  }
  // One entry per instanced draw call, so the result shows the chunk sizes as well as the total.
  std::vector<size_t> DrawSizes() const {
    std::vector<size_t> sizes;
    for (const engine::DrawRecord& record : Instanced()) sizes.push_back(record.instances.size());
    return sizes;
  }

  Ref<InstanceDrawMgr> manager;
};

TEST_F(InstanceDrawing, VisiblePropsDrawInChunksOfTwentyWithTheFirstMaterials) {
  std::vector<Ref<InstanceDraw>> props;
  // Nine props to a row, with x from -4 to 4 and z from 10 to 14, all in front of the camera.
  for (int i = 0; i < 45; ++i)
    props.push_back(Prop(Vector3(static_cast<float>(i % 9) - 4, 0, 10.0f + i / 9)));
  Prop(Vector3(0, 0, 30), InstancingMaterial("other"));  // same mesh: drawn with the first material
  Step();
  Step();
  // With the extra prop there are 46 to draw: 20 + 20 + 6.
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{20, 20, 6}));
  for (const engine::DrawRecord& record : Instanced()) EXPECT_EQ(record.material, material);
  // The manager draws the prop now; its own renderer stays off, or it would be drawn twice.
  EXPECT_FALSE(props[0]->meshRenderList[0]->Enabled());
  // Out of view: no matrices, but the sphere follows the object.
  props[0]->GetTransform()->SetPosition(Vector3(0, 0, -50));
  Step();
  Step();
  // One prop fewer in view shortens the last chunk from 6 to 5.
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{20, 20, 5}));
  EXPECT_EQ(manager->boundingSpheres->spheres[0].position, Vector3(0, 0, -50));
  // A disabled prop is not drawn, even when it enters the view.
  props[0]->SetEnabled(false);
  props[0]->GetTransform()->SetPosition(Vector3(0, 0, 12));
  Step();
  Step();
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{20, 20, 5}));
  // Removing the first moves the others' spheres down.
  const Vector3 second = props[1]->GetTransform()->Position();
  engine::EngineObject::Destroy(props[0]->GetGameObject());
  Step();
  EXPECT_EQ(manager->boundingSpheres->spheres[0].position, second);
  // The 46 registered props less the destroyed one; the count the group culls must shrink along
  // with the list.
  EXPECT_EQ(manager->cullingGroup->BoundingSphereCount(), 45);
}

TEST_F(InstanceDrawing, ADestroyedPartOfOnePropLeavesEveryOtherPartDrawing) {
  std::vector<Ref<InstanceDraw>> props;
  Ref<engine::MeshRenderer> part;
  for (int i = 0; i < 3; ++i) {
    const Vector3 at(static_cast<float>(i) - 1, 0, 10);
    const Ref<engine::MeshRenderer> body = AddProp("prop", at, manager->GetTransform());
    // Only the middle prop gets a second renderer, so the three props make four instances.
    if (i == 1) part = AddProp("part", at + Vector3(0, 1, 0), body->GetTransform());
    props.push_back(body->GetGameObject()->AddComponent<InstanceDraw>());
  }
  Step();
  Step();
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{4}));
  engine::EngineObject::Destroy(part->GetGameObject());
  Step();
  Step();
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{3})) << "the other props and the part's own prop still draw";
  // The destroyed part leaves both lists. They have to shrink together, as a renderer and its mesh
  // belong to the same prop's records.
  EXPECT_EQ(props[1]->meshRenderList.size(), 1u);
  EXPECT_EQ(props[1]->meshList.size(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(InstanceDrawing, MissingSubMeshMaterialsUseTheFirstAndBareRenderersGoDark) {
  auto twoParts = Cube();
  // Adds a second submesh while the renderer still has a single material, so submesh 1 has none of
  // its own.
  twoParts->SetTriangles({0, 1, 2}, 1);
  const Ref<engine::MeshRenderer> renderer = AddProp("two", Vector3(0, 0, 10), manager->GetTransform());
  renderer->GetComponent<engine::MeshFilter>()->SetSharedMesh(twoParts);
  const Ref<engine::GameObject> bare = engine::GameObject::Create("bare");
  bare->GetTransform()->SetParent(renderer->GetTransform());
  // A renderer without a mesh filter has nothing to instance; it is switched off like the others
  // and adds no draw.
  const Ref<engine::MeshRenderer> unfiltered = bare->AddComponent<engine::MeshRenderer>();
  // Added last, when the mesh and the child are in place for it to collect.
  renderer->GetGameObject()->AddComponent<InstanceDraw>();
  Step();
  Step();
  EXPECT_FALSE(unfiltered->Enabled());
  // One draw for each of the two submeshes, and none for the bare child.
  ASSERT_EQ(Instanced().size(), 2u);
  EXPECT_EQ(Instanced()[1].subMesh, 1);
  EXPECT_EQ(Instanced()[1].material, material);
}

TEST_F(InstanceDrawing, RegistrationsSurviveAReEnableAndTheTwoHundredFirstIsRefused) {
  // One more than the manager accepts, in rows of 20 with z from 10 to 20.
  for (int i = 0; i < 201; ++i) Prop(Vector3(static_cast<float>(i % 20) - 10, 0, 10.0f + i / 20));
  Step();
  EXPECT_EQ(log.Count(engine::LogType::Error, "at most 200"), 1);
  EXPECT_EQ(manager->instancesList.size(), 200u);
  // The children are in order of creation, so index 200 is the 201st prop, the one refused.
  const Ref<InstanceDraw> refused =
      manager->GetTransform()->GetChild(200)->GetGameObject()->GetComponent<InstanceDraw>();
  EXPECT_TRUE(refused->meshRenderList[0]->Enabled());  // it draws itself
  // Switching the manager off and on must neither lose registrations nor add them twice; either
  // would change the total of 200 below.
  manager->SetEnabled(false);
  manager->SetEnabled(true);
  Step();
  Step();
  size_t drawn = 0;
  for (size_t size : DrawSizes()) drawn += size;
  EXPECT_EQ(drawn, 200u);
  // A second registration of one object is refused with its own message.
  manager->AddInstance(manager->instancesList[0]);
  EXPECT_EQ(log.Count(engine::LogType::Error, "此Instance已经存在:"), 1);
}

}  // namespace
}  // namespace quillon
