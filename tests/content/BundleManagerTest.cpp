/*
 * Drives bundle loading through real files in a scratch folder, from a manifest built in memory to
 * the assets read out of the bundles. One fixture runs the bundle manager inside a small engine,
 * and tests advance it frame by frame or run a single phase to catch a loader in a chosen state. A
 * second fixture builds on it for batches of resources that report progress and a finish. Tests
 * list their bundles first, then load the manifest, then ask for assets; callbacks store results
 * in local vectors that are checked after enough frames have run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/bundles/AssetTypes.h"
#include "content/bundles/ResourceManager.h"
#include "content/files/FileSystem.h"
#include "core/config/GameConfig.h"
#include "core/tasks/AsyncTaskManager.h"
#include "core/tasks/TaskManager.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/BundleFile.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ContentTypes.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

/// An owner whose life a test controls.
class Owner : public Extends<Owner, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Owner, Object>("Tests.Owner").Build();
    return type;
  }
};

/// A running engine with a bundle manager on a root object, and a cache folder of bundle files named by
/// their manifest names. A frame is the engine's step followed by the task pass.
class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetContentConfig();
    engine::RegisterCoreTypes();
    engine::RegisterContentTypes();
    GameConfig::enableAssetBundle = true;
    TaskManager::Instance()->ClearAll();
    FileSystem::AddSearchPath(cache.Path(), false);
    root = engine::GameObject::Create("Quillon");
    // The manager is a component, so the engine step drives its pump. Without a step, file loads
    // stay in the pending queue.
    manager = root->AddComponent<AssetBundleManager>();
  }
  void TearDown() override {
    // The manager is cleared while its object and the engine still exist. Bundles still loaded
    // after both are gone are then unloaded, so none reach the next test through the global list.
    manager->Clear();
    engine::EngineObject::DestroyImmediate(root);
    loop.reset();
    engine::AssetBundle::UnloadAllAssetBundles(true);
    TaskManager::Instance()->ClearAll();
    testing::ResetContentConfig();
  }

  /// Writes a bundle file holding one text asset per name, and lists it in the manifest.
  void Bundle(const std::string& name, std::vector<std::string> dependencies = {},
              std::vector<std::string> assets = {}, bool writeFile = true) {
    engine::BundleWriter writer(name);
    for (const std::string& dependency : dependencies) writer.AddDependency(dependency);
    for (const std::string& asset : assets) {
      // The stored text contains the asset's own path, so a test can tell which asset came back:
      // ui/login.txt holds "text of ui/login.txt".
      writer.Add(asset, "Engine.TextAsset", "text of " + asset);
      files += std::string(files.empty() ? "" : ",") + R"({"path": ")" + asset + R"(", "bundleName": ")" +
               name + "\"}";
    }
    if (writeFile) {
      // A fatal assertion leaves only this helper. The test goes on, but the bundle is then
      // missing from the manifest's bundle list.
      ASSERT_TRUE(writer.WriteTo(cache / name));
    }
    std::string deps;
    for (const std::string& dependency : dependencies)
      deps += std::string(deps.empty() ? "" : ",") + "\"" + dependency + "\"";
    bundles += std::string(bundles.empty() ? "" : ",") + R"({"bundleName": ")" + name +
               R"(", "dependencies": [)" + deps + "]}";
  }
  void LoadManifest() {
    // The fragments gathered by Bundle are wrapped here, so bundles added after this call are
    // unknown until it is called again.
    ASSERT_TRUE(manager->LoadBundleMap(R"({"bundles": [)" + bundles + R"(], "files": [)" + files + "]}"));
  }
  void Frame() {
    // The step runs before the task pass, so a file load queued by a task in this frame is not
    // picked up by the pump until the next one. Tests therefore allow several frames for a chain
    // of dependencies.
    loop->Step(0.02f);
    AsyncTaskManager::UpdateInMainThread();
    TaskManager::Instance()->Update();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  /// A callback that keeps what it was called with.
  BundleCallback Record(std::vector<Ref<AssetBundleInfo>>& into) {
    // The vector is captured by reference and must outlive every load that may still answer.
    return BundleCallback::FromCallable(
        [&into](const Ref<AssetBundleInfo>& record) { into.push_back(record); });
  }

  testing::ScratchFolder cache;
  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  Ref<engine::GameObject> root;
  Ref<AssetBundleManager> manager;
  std::string bundles, files;
};

TEST_F(BundleTest, AsynchronousLoadWaitsForDependenciesAndSharesOneLoader) {
  Bundle("shared.bundle", {}, {"common/font.txt"});
  Bundle("ui.bundle", {"shared.bundle"}, {"ui/login.txt"});
  LoadManifest();
  std::vector<Ref<AssetBundleInfo>> first, second;
  const Ref<AssetBundleLoader> loader = manager->LoadAsync("ui/login.txt", Record(first));
  // Asset paths are matched without regard to case, so this request joins the loader already at
  // work, and both callbacks later receive the same record.
  EXPECT_EQ(manager->LoadAsync("UI/Login.txt", Record(second)), loader);
  Frames(8);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0], second[0]);
  ASSERT_TRUE(first[0]->isValid());
  EXPECT_EQ(loader->state, LoadState::Complete);
  const Ref<AssetBundleInfo> shared = manager->GetAssetBundleInfo("shared.bundle");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->refCount, 1);  // counted by its dependant
  EXPECT_EQ(shared->depChildren, (std::vector<std::string>{"ui.bundle"}));
  // Two separate tallies: refCount holds the count from dependants, while UpdateReference reports
  // living owners. Here one dependant and no owner give 1 and 0.
  EXPECT_EQ(shared->UpdateReference(), 0);  // the waiting registration was dropped when the load ended
  EXPECT_EQ(first[0]->LoadAsset<engine::TextAsset>("ui/login.txt")->text(), "text of ui/login.txt");

  // A late caller of a complete bundle hears on the next start task.
  std::vector<Ref<AssetBundleInfo>> late;
  manager->LoadAsync("ui/login.txt", Record(late));
  EXPECT_TRUE(late.empty());
  Frame();
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0], first[0]);
}

TEST_F(BundleTest, AtMostFourFilesLoadAtOnceNewestFirst) {
  for (int i = 0; i < 6; ++i)
    Bundle("b" + std::to_string(i) + ".bundle", {}, {"a" + std::to_string(i) + ".txt"});
  LoadManifest();
  std::vector<Ref<AssetBundleInfo>> done;
  for (int i = 0; i < 6; ++i)
    manager->LoadBundleAsync("b" + std::to_string(i) + ".bundle", TaskPriority::Normal, Record(done));
  TaskManager::Instance()->Update();  // start tasks: dependencies (none), then the re-queued file steps
  TaskManager::Instance()->Update();
  // Only task passes have run so far. All six loads have reached the queue, but none can start
  // before the pump runs in the engine step.
  EXPECT_EQ(manager->PendingCount(), 6u);
  loop->Step(0.02f);  // the manager's pump
  // Four of the six start, b5 down to b2, leaving b1 and b0 in the queue until a slot is free.
  EXPECT_EQ(manager->LoadingCount(), 4u);
  EXPECT_EQ(manager->PendingCount(), 2u);
  EXPECT_EQ(manager->FindLoader("b5.bundle")->state, LoadState::LoadingBundle);  // the most recent first
  EXPECT_EQ(manager->FindLoader("b0.bundle")->state, LoadState::WaitingForLoad);
  Frames(6);
  EXPECT_EQ(done.size(), 6u);
  for (const auto& record : done) EXPECT_TRUE(record->isValid());
}

TEST_F(BundleTest, PriorityRaisesTheDependencyChainButNotAQueuedTask) {
  Bundle("base.bundle");
  Bundle("mid.bundle", {"base.bundle"});
  Bundle("top.bundle", {"mid.bundle"});
  LoadManifest();
  // A loader begins at Normal, so asking for Low changes nothing.
  const Ref<AssetBundleLoader> top = manager->LoadBundleAsync("top.bundle", TaskPriority::Low, nullptr);
  EXPECT_EQ(top->priority(), TaskPriority::Normal);  // priorities are only ever raised
  manager->LoadBundleAsync("top.bundle", TaskPriority::Urgent, nullptr);
  EXPECT_EQ(top->priority(), TaskPriority::Urgent);
  EXPECT_EQ(TaskManager::Instance()->GetPoolTaskCount(TaskPriority::Normal), 1);  // the queued task stays put
  EXPECT_EQ(TaskManager::Instance()->GetPoolTaskCount(TaskPriority::Urgent), 0);
  TaskManager::Instance()->Update();  // top starts and hands its priority down the chain
  const Ref<AssetBundleLoader> mid = manager->FindLoader("mid.bundle");
  ASSERT_TRUE(mid);
  EXPECT_EQ(mid->priority(), TaskPriority::Urgent);
  // mid was given Urgent before its start task was queued, so the task sits in the Urgent pool.
  // The task of top had been queued earlier and stayed in the Normal one.
  EXPECT_EQ(TaskManager::Instance()->GetPoolTaskCount(TaskPriority::Urgent), 1);
  Frames(10);
  EXPECT_EQ(top->state, LoadState::Complete);
  EXPECT_EQ(manager->FindLoader("base.bundle")->priority(), TaskPriority::Urgent);
  // A loader whose load ended holds no dependency list, so a later raise stops at it.
  const Ref<AssetBundleLoader> other = manager->LoadBundleAsync("base.bundle", TaskPriority::Normal, nullptr);
  EXPECT_TRUE(top->depLoaders.empty());
  EXPECT_EQ(other->state, LoadState::Complete);
}

TEST_F(BundleTest, SynchronousLoadsMeetTheAsynchronousRoad) {
  Bundle("shared.bundle", {}, {"s.txt"});
  Bundle("ui.bundle", {"shared.bundle"}, {"u.txt"});
  LoadManifest();
  LogCapture log;
  manager->enableLog = true;
  std::vector<Ref<AssetBundleInfo>> heard;
  manager->LoadAsync("u.txt", Record(heard));
  Frames(2);  // waiting in the pending queue or loading
  // The synchronous call must return a usable record at once, although the asynchronous load of
  // the same bundle has not ended. The earlier caller must later hear about this very record, and
  // only once.
  const Ref<AssetBundleInfo> record = manager->Load("u.txt");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->isValid());
  Frames(6);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], record);
  // Either message will do, since the overtaken load may have been stopped before its file was
  // opened or have finished with a second copy to throw away.
  EXPECT_TRUE(log.Contains("async load abort") ||
              log.Contains("Notice: The bundle has been loaded, unload the new one: "));
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 2u);  // no second copy lives on
  EXPECT_EQ(manager->Load("u.txt"), record);                              // complete: the same record
}

TEST_F(BundleTest, MissingBundlesAndFilesFailWithoutHanging) {
  // The manifest resolves the path to a bundle, so this failure shows up when the file is opened.
  // The path nothing/here.txt fails earlier, at the name lookup.
  Bundle("ghost.bundle", {}, {"ghost.txt"}, false);  // listed, but no file
  Bundle("ok.bundle", {"ghost.bundle"}, {"ok.txt"});
  LoadManifest();
  LogCapture log;
  std::vector<Ref<AssetBundleInfo>> none, ghost, ok;
  manager->LoadAsync("nothing/here.txt", Record(none));
  manager->LoadAsync("ghost.txt", Record(ghost));
  manager->LoadAsync("ok.txt", Record(ok));
  EXPECT_TRUE(none.empty());  // never during the call
  Frames(8);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0]->isValid());
  ASSERT_EQ(ghost.size(), 1u);
  EXPECT_FALSE(ghost[0]->isValid());
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_TRUE(ok[0]->isValid());  // a failed dependency does not fail its dependant
  // The failed dependency is not linked, so the record holds nothing that it would have to release
  // later.
  EXPECT_TRUE(ok[0]->deps.empty());
  EXPECT_TRUE(log.Contains("Failed find asset bundle for file: nothing/here.txt"));
  EXPECT_TRUE(log.Contains("Bundle file was not found: ghost.bundle"));
  EXPECT_TRUE(log.Contains("Cant load AB : ghost.bundle"));
  EXPECT_FALSE(manager->Load("nothing/here.txt", true));
  EXPECT_FALSE(manager->Load("ghost.txt"));
}

TEST_F(BundleTest, ADependencyRemovedWhileABundleWaitsLoadsAgainOrFailsItOnce) {
  Bundle("shared.bundle", {}, {"common/font.txt"});
  Bundle("ui.bundle", {"shared.bundle"}, {"ui/login.txt"});
  LoadManifest();
  // With its file in place the dependency loads again; with the file gone it fails, once, and the
  // dependant loads all the same.
  for (const bool fileThere : {true, false}) {
    // The order of the two rounds matters: the second deletes the file and nothing writes it back.
    SCOPED_TRACE(fileThere);
    manager->Clear();
    std::vector<Ref<AssetBundleInfo>> heard;
    manager->LoadAsync("ui/login.txt", Record(heard));
    // A single pass starts ui.bundle and leaves it waiting for shared.bundle. More passes could
    // carry the dependency too far for the removal below to reach it in time.
    TaskManager::Instance()->Update();
    ASSERT_EQ(manager->FindLoader("ui.bundle")->state, LoadState::LoadingDependency);
    if (!fileThere) fs::remove(cache / "shared.bundle");
    LogCapture log;
    manager->RemoveBundle("shared.bundle");
    Frames(8);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0]->isValid());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Cant load AB : shared.bundle"), fileThere ? 0u : 1u);
    const Ref<AssetBundleInfo> shared = manager->GetAssetBundleInfo("shared.bundle");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->isValid(), fileThere);
    EXPECT_EQ(shared->refCount, fileThere ? 1 : 0);  // the dependant counts the fresh record it linked
    // One call takes both because ui.bundle was asked for first and is visited first. Its release
    // brings the count of shared.bundle from 1 to 0 before the walk gets there.
    EXPECT_EQ(manager->UnloadUnusedBundle(), 2);     // the dependant, then what it held or the failure
  }
}

TEST_F(BundleTest, CancellingADependencyDropsItsCallersButNotTheBundleWaitingForIt) {
  Bundle("shared.bundle", {}, {"common/font.txt"});
  Bundle("ui.bundle", {"shared.bundle"}, {"ui/login.txt"});
  LoadManifest();
  for (const bool fileThere : {true, false}) {
    SCOPED_TRACE(fileThere);
    manager->Clear();
    std::vector<Ref<AssetBundleInfo>> heard, sharedHeard;
    manager->LoadAsync("ui/login.txt", Record(heard));
    // The dependency now has two kinds of listener, a caller with a callback and the bundle
    // waiting for it. Cancelling must drop the first and still answer the second, or ui.bundle
    // would wait forever.
    manager->LoadAsync("common/font.txt", Record(sharedHeard));
    TaskManager::Instance()->Update();
    ASSERT_EQ(manager->FindLoader("ui.bundle")->state, LoadState::LoadingDependency);
    if (!fileThere) fs::remove(cache / "shared.bundle");
    LogCapture log;
    manager->FindLoader("shared.bundle")->Cancel();
    Frames(8);
    EXPECT_TRUE(sharedHeard.empty());  // the caller's callback went
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0]->isValid());
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Cant load AB : shared.bundle"), fileThere ? 0u : 1u);
    EXPECT_EQ(manager->GetAssetBundleInfo("shared.bundle")->refCount, fileThere ? 1 : 0);
    std::vector<Ref<AssetBundleInfo>> later;
    manager->LoadAsync("ui/login.txt", Record(later));
    Frames(2);
    ASSERT_EQ(later.size(), 1u);
    EXPECT_EQ(later[0], heard[0]);
    // The later request is answered from the finished load, and the first callback must not run a
    // second time.
    EXPECT_EQ(heard.size(), 1u);
  }
}

TEST_F(BundleTest, UnusedBundlesGoOnlyWhenNothingHoldsThem) {
  Bundle("a.bundle", {}, {"a.txt"});
  Bundle("b.bundle", {"a.bundle"}, {"b.txt"});
  LoadManifest();
  ASSERT_TRUE(manager->Load("a.txt"));  // a's loader comes first in the walk
  const Ref<AssetBundleInfo> b = manager->Load("b.txt");
  ASSERT_TRUE(b);
  auto owner = MakeRef<Owner>();
  b->Retain(Ref<Object>(owner));
  b->Retain(Ref<Object>(owner));
  // Retaining the same owner twice records it once, so the end of that one object is enough to
  // free the bundle.
  EXPECT_EQ(b->references.size(), 1u);
  Frame();  // the synchronous load queued a start task; while it waits the loader is left alone
  EXPECT_EQ(manager->UnloadUnusedBundle(), 0);  // b has a living owner, a is counted by b
  // The record does not keep its owners alive. Dropping the last Ref ends the owner, and the next
  // sweep finds no living one.
  owner = nullptr;
  // The walk meets a.bundle while b still counts it, then removes b, which lowers that count to 0.
  // Since a has already been passed, it takes a second call.
  EXPECT_EQ(manager->UnloadUnusedBundle(), 1);  // b goes; a is freed by the next call
  EXPECT_TRUE(b->isDestroyed);
  EXPECT_EQ(manager->GetAssetBundleInfo("a.bundle")->refCount, 0);
  EXPECT_EQ(manager->UnloadUnusedBundle(), 1);
  EXPECT_EQ(manager->LoaderCount(), 0u);
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  // A loader whose start task is queued is kept even when unused.
  const Ref<AssetBundleInfo> again = manager->Load("a.txt");
  EXPECT_EQ(manager->UnloadUnusedBundle(), 0);
  Frame();
  EXPECT_EQ(manager->UnloadUnusedBundle(), 1);
  EXPECT_FALSE(again->isValid());
}

TEST_F(BundleTest, ClearDuringFileLoadsCallsNobodyBack) {
  Bundle("a.bundle", {}, {"a.txt"});
  LoadManifest();
  LogCapture log;
  std::vector<Ref<AssetBundleInfo>> heard;
  manager->LoadAsync("a.txt", Record(heard));
  TaskManager::Instance()->Update();
  TaskManager::Instance()->Update();
  loop->Step(0.02f);  // the file load starts
  // The file load is already running and cannot be taken back. When it ends it finds its loader
  // destroyed, so the bundle it opened must be unloaded and no callback made.
  manager->Clear();
  Frames(4);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(log.Contains("Notice: The bundle has been loaded, unload the new one: a.bundle"));
  EXPECT_TRUE(log.Contains("OnLoadComplete: Loader has been destroyed a.bundle"));
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(BundleTest, RecordOutlivesItsDestroyedLoadAndReloads) {
  Bundle("a.bundle", {}, {"a.txt", "b.txt"});
  LoadManifest();
  const Ref<AssetBundleInfo> record = manager->Load("a.txt");
  ASSERT_TRUE(record);
  Frame();  // the start task the synchronous load queued
  std::vector<Ref<Object>> assets;
  record->LoadAssetAsync(
      "deep/folder/a.txt", nullptr,
      AssetCallback::FromCallable([&](const Ref<Object>& asset) { assets.push_back(asset); }));
  EXPECT_TRUE(record->isAsyncLoading());
  // Destroying the record in the middle of an asset load only marks the end. The bundle stays open
  // until the load is over, then it is unloaded and the asset callback is dropped.
  record->Destroy();  // while the load runs: the bundle stays until it ends
  EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
  Frames(3);
  EXPECT_TRUE(assets.empty());
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
  const Ref<AssetBundleLoader> loader = manager->FindLoader("a.bundle");
  // The loader itself survives and returns to its starting state, which lets the next Load of the
  // same bundle produce a new record. The old one stays destroyed for whoever still holds it.
  EXPECT_EQ(loader->state, LoadState::None);
  EXPECT_EQ(loader->priority(), TaskPriority::Normal);
  LogCapture log;
  EXPECT_FALSE(record->LoadAsset("a.txt", nullptr));
  EXPECT_TRUE(log.Contains("LoadAsset 'a.txt' failed: bundle 'a.bundle' has been destroyed: "));
  const Ref<AssetBundleInfo> fresh = manager->Load("b.txt");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, record);
  EXPECT_THROW(fresh->Retain(Ref<Object>()), ArgumentError);
  fresh->Release();
  // The count is not held at zero: a Release without a matching Retain takes it from 0 to -1, and
  // the record still counts as unused.
  EXPECT_EQ(fresh->refCount, -1);
  EXPECT_TRUE(fresh->isUnused());
}

TEST_F(BundleTest, AssetsByPathTypeAndAsynchronously) {
  Bundle("a.bundle", {}, {"texts/hello.txt"});
  LoadManifest();
  // Calls that name no type choose it by file extension. With only .txt registered here, the .xyz
  // requests fail before a bundle is looked for.
  AssetTypes::RegisterType(".txt", engine::TextAsset::StaticType());
  EXPECT_EQ(manager->LoadAsset<engine::TextAsset>("texts/hello.txt")->text(), "text of texts/hello.txt");
  EXPECT_TRUE(manager->LoadAsset("texts/hello.txt"));
  LogCapture log;
  EXPECT_FALSE(manager->LoadAsset("texts/hello.xyz"));
  EXPECT_TRUE(log.Contains("[ResourceLoader]can't guess a type for resource: texts/hello.xyz"));
  std::vector<Ref<Object>> got;
  manager->LoadAssetAsync("texts/hello.txt", AssetCallback::FromCallable(
                                                 [&](const Ref<Object>& asset) { got.push_back(asset); }));
  manager->LoadAssetAsync("texts/hello.xyz", AssetCallback::FromCallable(
                                                 [&](const Ref<Object>& asset) { got.push_back(asset); }));
  EXPECT_TRUE(got.empty());
  Frames(4);
  ASSERT_EQ(got.size(), 2u);
  // The order of answers is not the order of requests. The unknown type was asked for second but
  // needs no file, so it is heard first.
  EXPECT_FALSE(got[0]);  // the unknown type answers on the next task pass
  EXPECT_EQ(got[1].As<engine::TextAsset>()->text(), "text of texts/hello.txt");
}

TEST_F(BundleTest, BundlesOffUseThePathItselfAndInitRunsOnce) {
  GameConfig::enableAssetBundle = false;
  // With bundles switched off no manifest is needed: the path is its own bundle name, and a path
  // without an extension gets .prefab.
  EXPECT_EQ(*manager->FileName2BundleName(std::string("ui/icon")), "ui/icon.prefab");
  EXPECT_EQ(*manager->FileName2BundleName(std::string("ui/icon.png")), "ui/icon.png");
  EXPECT_FALSE(manager->FileName2BundleName(std::nullopt));
  EXPECT_TRUE(manager->Init());
  EXPECT_FALSE(manager->Init());
  EXPECT_EQ(AssetBundleManager::Instance(), manager);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Adds a resource manager and two small bundles to the running engine, and counts what its
// callbacks report. The base SetUp has to run first, because it creates the manager that takes the
// manifest.
class ResourceTest : public BundleTest {
 protected:
  void SetUp() override {
    BundleTest::SetUp();
    Bundle("a.bundle", {}, {"a.txt", "b.txt"});
    Bundle("c.bundle", {}, {"c.txt"});
    LoadManifest();
    AssetTypes::RegisterType(".txt", engine::TextAsset::StaticType());
  }
  ResourceManager::ProgressCallback Progress() {
    return ResourceManager::ProgressCallback::FromCallable(
        [this](int32_t loaded, int32_t total) { progress.emplace_back(loaded, total); });
  }
  ResourceManager::FinishCallback Finish() {
    return ResourceManager::FinishCallback::FromCallable([this] { ++finished; });
  }
  Ref<ResourceManager> resources = MakeRef<ResourceManager>();
  std::vector<std::pair<int32_t, int32_t>> progress;
  int finished = 0;
};

TEST_F(ResourceTest, BatchReportsProgressAndFinishesOnce) {
  LogCapture log;
  resources->StartLoad({{std::string("first"), "a.txt"},
                        {7, "c.txt"},
                        {std::string("again"), "a.txt"},
                        {std::string("lost"), "none.txt"}},
                       Progress(), Finish());
  // Of four entries, two count: a.txt under the key first and c.txt under 7. The second a.txt is
  // the same path, and none.txt is in no bundle. Progress therefore runs to a total of 2, not 4.
  EXPECT_EQ(resources->resCount(), 2);  // the repeat and the path without bundle are not accepted
  EXPECT_TRUE(log.Contains("ResourceManager: Failed find bundle for file: none.txt"));
  Frames(8);
  EXPECT_EQ(progress, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(resources->GetObjectByPath("a.txt").As<engine::TextAsset>()->text(), "text of a.txt");
  const auto all = resources->GetAllAssets();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(std::get<std::string>(all[0].first), "first");
  EXPECT_EQ(std::get<int32_t>(all[1].first), 7);
  EXPECT_EQ(resources->GetDictAssets().size(), 2u);

  resources->StartLoad({}, Progress(), Finish());  // nothing to wait for: finished on the next task pass
  EXPECT_EQ(finished, 1);
  Frame();
  EXPECT_EQ(finished, 2);
}

TEST_F(ResourceTest, BundlesAskedForAsBundlesAreHeldUntilCleared) {
  // Naming the record class as the wanted type asks for the bundle itself, so the path is a bundle
  // name and the result is its record.
  resources->StartLoad({{std::string("bundle"), "a.bundle", &AssetBundleInfo::StaticType(), std::nullopt}},
                       Progress(), Finish());
  Frames(6);
  ASSERT_EQ(finished, 1);
  const Ref<AssetBundleInfo> record = resources->GetObjectByPath("a.bundle").As<AssetBundleInfo>();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->UpdateReference(), 1);
  EXPECT_EQ(manager->UnloadUnusedBundle(), 0);
  // The swap moves the cached entry aside without letting go of the bundle. Only ClearCache ends
  // the hold, after which the sweep may unload it.
  resources->SwapCache();  // set aside, still held
  EXPECT_EQ(record->UpdateReference(), 1);
  resources->ClearCache();
  EXPECT_EQ(record->UpdateReference(), 0);
  EXPECT_EQ(manager->UnloadUnusedBundle(), 1);
}

TEST_F(ResourceTest, ClearingMidLoadLetsTheNextBatchFinish) {
  resources->StartLoad({{std::string("a"), "a.txt"}}, Progress(), Finish());
  // The load of a.txt is still under way here. Its late answer must not be counted in the next
  // batch, which would then finish without c.txt.
  resources->Clear();
  EXPECT_EQ(resources->resCount(), 0);
  resources->StartLoad({{std::string("c"), "c.txt"}}, Progress(), Finish());
  Frames(8);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(resources->GetObjectByPath("c.txt"));
  EXPECT_FALSE(resources->GetObjectByPath("a.txt"));

  // The path dropped mid-load asked for again, once set aside by SwapCache and once by Clear: each batch
  // counts its one answer, and neither the dropped load nor an empty batch's deferred finish ends the
  // batch after it early.
  for (bool swap : {true, false}) {
    SCOPED_TRACE(swap ? "SwapCache" : "Clear");
    resources->Clear();
    finished = 0;
    resources->StartLoad({{std::string("a"), "a.txt"}}, Progress(), Finish());
    swap ? resources->SwapCache() : resources->Clear();
    resources->StartLoad({{std::string("a"), "a.txt"}}, Progress(), Finish());
    Frames(8);
    EXPECT_EQ(finished, 1);
    resources->StartLoad({}, Progress(), Finish());
    resources->StartLoad({{std::string("b"), "b.txt"}}, Progress(), Finish());
    for (int frame = 0; frame < 8; ++frame) {
      Frame();
      // The empty batch is replaced before its deferred finish can run, so the count stays at 1
      // until b.txt is really there and only then becomes 2. Checking every frame catches a finish
      // that comes too early, which a check at the end would miss.
      EXPECT_EQ(finished, resources->GetObjectByPath("b.txt") ? 2 : 1) << "frame " << frame;
    }
    EXPECT_EQ(finished, 2);
  }
}

TEST_F(ResourceTest, ResourceLoaderAnswersOnlyItsLatestLoad) {
  auto loader = MakeRef<ResourceLoader>();
  std::vector<std::string> heard;
  auto note = [&](std::string label) {
    return AssetCallback::FromCallable(
        [&heard, label](const Ref<Object>& asset) { heard.push_back(label + (asset ? "+" : "-")); });
  };
  loader->Load("a.txt", note("first"));
  // A new load replaces the one before it, so first is never heard even though its file exists.
  loader->Load("c.txt", note("second"));
  Frames(6);
  EXPECT_EQ(heard, (std::vector<std::string>{"second+"}));
  loader->Load("b.txt", note("stopped"));
  loader->Stop();
  // The answer comes inside the call, before the next Load could replace it. That is why unknown
  // appears in the list while first does not.
  loader->Load("x.unknown", note("unknown"));  // answered at once
  loader->Load("", nullptr, note("empty"));
  Frames(6);
  EXPECT_EQ(heard, (std::vector<std::string>{"second+", "unknown-", "empty-"}));
}

TEST(AssetSearchPathTest, FirstPrefixWithTheFileWins) {
  testing::ScratchFolder folder;
  AssetBundleEditorTool::ClearAssetSearchPath();
  // Backslashes in a search path are accepted, and the path found comes back with forward slashes.
  AssetBundleEditorTool::AddAssetSearchPath(folder / "Assets\\ArtRes\\BuildRes", false);
  AssetBundleEditorTool::AddAssetSearchPath("", false);
  folder.Write("Assets/ArtRes/BuildRes/ui/a.png", "");
  folder.Write("ui/b.png", "");
  EXPECT_EQ(*AssetBundleEditorTool::FindAssetFullPath("ui/a.png"),
            folder / "Assets/ArtRes/BuildRes/ui/a.png");
  EXPECT_EQ(*AssetBundleEditorTool::FindAssetFullPath(folder / "ui/b.png"), folder / "ui/b.png");
  EXPECT_FALSE(AssetBundleEditorTool::FindAssetFullPath("ui/c.png"));
}

}  // namespace
}  // namespace quillon
