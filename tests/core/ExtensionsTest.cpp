#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extensions/ComponentExtension.h"
#include "core/extensions/EngineObjectExtension.h"
#include "core/extensions/TransformExtension.h"
#include "core/singleton/ComponentSingleton.h"
#include "core/singleton/UpdaterManager.h"
#include "support/CoreTest.h"

namespace quillon {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

class Extensions : public testing::CoreTest {
 protected:
  Ref<GameObject> Make(const std::string& name, const Ref<GameObject>& parent = nullptr) {
    Ref<GameObject> object = GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
    return object;
  }
  static std::vector<std::string> Names(const Ref<Transform>& t) {
    std::vector<std::string> names;
    for (const auto& child : t->Children()) names.push_back(child->Name());
    return names;
  }
};

TEST_F(Extensions, FindChildRecursivelyPrefersDirectChildrenThenEarlierSiblings) {
  Ref<GameObject> root = Make("root");
  Ref<GameObject> first = Make("first", root);
  Ref<GameObject> deepUnderFirst = Make("n", Make("middle", first));
  Ref<GameObject> second = Make("second", root);
  Ref<GameObject> underSecond = Make("m", second);
  Make("m", Make("deeper", first));
  EXPECT_EQ(TransformExtension::FindChildRecursively(root->GetTransform(), "n"),
            deepUnderFirst->GetTransform());
  Ref<GameObject> direct = Make("n", root);
  EXPECT_EQ(TransformExtension::FindChildRecursively(root->GetTransform(), "n"), direct->GetTransform());
  EXPECT_NE(TransformExtension::FindChildRecursively(root->GetTransform(), "m"), underSecond->GetTransform());
  EXPECT_FALSE(TransformExtension::FindChildRecursively(root->GetTransform(), "root"));
  second->SetActive(false);  // inactive ones are found too
  EXPECT_EQ(EngineObjectExtension::FindChildRecursively(root, "second"), second->GetTransform());
}

TEST_F(Extensions, FindWithPathWalksChildByChild) {
  Ref<GameObject> root = Make("root");
  Ref<GameObject> b = Make("b", Make("a", root));
  EXPECT_EQ(TransformExtension::FindWithPath(root->GetTransform(), "a/b"), b->GetTransform());
  EXPECT_FALSE(TransformExtension::FindWithPath(root->GetTransform(), "x/b"));
  EXPECT_FALSE(TransformExtension::FindWithPath(root->GetTransform(), "a//b"));
  EXPECT_EQ(TransformExtension::FindWithPath(root->GetTransform(), "a")->Name(), "a");
}

TEST_F(Extensions, MovingAndRemovingChildren) {
  Ref<GameObject> src = Make("src");
  Ref<GameObject> dst = Make("dst");
  Make("kept", dst);
  for (const char* name : {"x", "y", "z"}) Make(name, src);
  EXPECT_FALSE(TransformExtension::PopChild(dst->GetTransform()->GetChild(0), src->GetTransform(), true));
  Ref<Transform> popped = TransformExtension::PopChild(src->GetTransform(), dst->GetTransform(), true);
  EXPECT_EQ(popped->Name(), "z");
  TransformExtension::TransferChildren(src->GetTransform(), dst->GetTransform(), false);
  EXPECT_EQ(Names(dst->GetTransform()), (std::vector<std::string>{"kept", "z", "x", "y"}));
  EXPECT_EQ(src->GetTransform()->ChildCount(), 0);

  EngineObjectExtension::RemoveAllChildren(dst);
  EXPECT_EQ(dst->GetTransform()->ChildCount(), 4);  // until the end of the frame
  Step();
  EXPECT_EQ(dst->GetTransform()->ChildCount(), 0);
  Make("gone", src);
  TransformExtension::RemoveAllChildrenImmediate(src->GetTransform());
  EXPECT_EQ(src->GetTransform()->ChildCount(), 0);
}

TEST_F(Extensions, PosesAndSingleCoordinates) {
  Ref<Transform> t = Make("t")->GetTransform();
  TransformExtension::SetEuler(t, 30, 40, 50);
  TransformExtension::SetPosition(t, 1, 2, 3);
  TransformExtension::SetPosition2D(t, 5, 6);
  EXPECT_EQ(t->Position(), Vector3(5, 2, 6));
  TransformExtension::SetYaw(t, 90);
  EXPECT_NEAR(t->EulerAngles().x, 0, 1e-4f);
  EXPECT_NEAR(t->EulerAngles().z, 0, 1e-4f);
  EXPECT_NEAR(TransformExtension::GetYaw(t), 90, 1e-3f);
  TransformExtension::SetPositionY(t, 9);
  EXPECT_EQ(TransformExtension::GetPositionY(t), 9);
  EXPECT_EQ(TransformExtension::GetPositionX(t), 5);
  Ref<Transform> child = Make("child", t->GetGameObject())->GetTransform();
  TransformExtension::SetLocalTransform(child, {1, 0, 0}, {0, 0, 0}, {2, 2, 2});
  TransformExtension::SetLocalPositionZ(child, 4);
  EXPECT_EQ(child->LocalPosition(), Vector3(1, 0, 4));
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(child->Position().x, 5 + 4, 1e-4f);  // the parent's yaw of 90 turns local +z to world +x
}

TEST_F(Extensions, ComponentsLayersTagsAndActivity) {
  Ref<GameObject> root = Make("root");
  Ref<GameObject> hidden = Make("hidden", root);
  hidden->SetActive(false);
  Ref<GameObject> leaf = Make("leaf", hidden);
  EngineObjectExtension::SetLayerRecursively(root, 5);
  EngineObjectExtension::SetTagRecursively(root, "Enemy");
  EXPECT_EQ(leaf->Layer(), 5);
  EXPECT_EQ(leaf->Tag(), "Enemy");
  EXPECT_TRUE(EngineObjectExtension::IsActive(leaf));  // its own flag, whatever its parent

  Ref<UpdaterManager> first = EngineObjectExtension::GetOrAddComponent<UpdaterManager>(root);
  EXPECT_EQ(EngineObjectExtension::GetOrAddComponent<UpdaterManager>(root), first);
  Ref<engine::Component> replaced =
      EngineObjectExtension::ReCreateComponent(root, UpdaterManager::StaticType());
  EXPECT_NE(replaced, first);
  EXPECT_TRUE(first);  // destroyed at the end of the frame only
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(ComponentExtension::GetLayer(replaced), 5);

  ComponentExtension::SetActive(replaced, false);
  EXPECT_FALSE(ComponentExtension::IsActive(replaced));
  ComponentExtension::SetActive(replaced, true);
  EXPECT_TRUE(root->ActiveSelf());
}

class Audio final : public ComponentSingleton<Audio> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Audio, engine::Behaviour>("Tests.Audio").Build();
    return type;
  }
  const TypeInfo& GetType() const override { return StaticType(); }
  void Init() override { ++inits; }
  static inline int inits = 0;
};

TEST_F(Extensions, ASecondComponentSingletonDestroysItself) {
  EXPECT_FALSE(Audio::Instance());
  Ref<Audio> first = Make("audio")->AddComponent<Audio>();
  Ref<Audio> second = Make("other")->AddComponent<Audio>();
  EXPECT_FALSE(second);
  EXPECT_EQ(Audio::Instance(), first);
  EXPECT_EQ(Audio::inits, 1);
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "Another instance ofTests.Audio is already exist! Destroying self..."),
            1);
  Engine().RequestQuit();
  Step();
  EXPECT_FALSE(Audio::Instance());
}

TEST_F(Extensions, UpdaterManagerCallsItsListsEachFrame) {
  struct Counter final : IUpdate {
    void OnUpdate(float) override { ++calls; }
    int calls = 0;
  };
  auto early = MakeRef<Counter>();
  auto late = MakeRef<Counter>();
  float updaterTime = 0;
  Ref<UpdaterManager> manager = UpdaterManager::Instance();
  EXPECT_EQ(manager->GetGameObject()->Name(), "UpdaterManager_Single");
  manager->RegisterUpdate(early);
  manager->RegisterLateUpdate(late);
  manager->Updater = [&](float dt) { updaterTime += dt; };
  Step(0.25f);
  Step(0.25f);
  manager->UnRegisterUpdate(early);
  Step(0.25f);
  EXPECT_EQ(early->calls, 2);
  EXPECT_EQ(late->calls, 3);
  EXPECT_EQ(updaterTime, 0.75f);
  UpdaterManager::ForceDestroy();
  EXPECT_FALSE(manager);
  EXPECT_NE(UpdaterManager::Instance(), manager);
  UpdaterManager::ForceDestroy();
}

}  // namespace
}  // namespace quillon
