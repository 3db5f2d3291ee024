/*
 * Checks three separate helpers: a runner that starts queued actions in order, a table of XML
 * entries looked up by kind and id, and a loader that fetches a texture over several frames. The
 * runner tests read one shared trace, to which the actions add their starts and cancels and the
 * runner its end, so a single list shows the order across objects. The table and loader tests also
 * count log messages, because bad input there is reported in the log and not thrown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Error.h"
#include "base/TypeInfo.h"
#include "content/bundles/AssetBundleManager.h"
#include "core/config/GameConfig.h"
#include "core/support/CoreTest.h"
#include "environment/runner/EnvTextureLoader.h"
#include "environment/runner/Process.h"
#include "environment/runner/XmlConfigManager.h"
#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/BundleFile.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/assets/TextureFile.h"
#include "platform/engine/scene/ContentTypes.h"
#include "scene/support/SceneTest.h"

namespace quillon {
namespace {

/// An action that notes its start in a shared list; `wait` makes the runner wait for Finish.
class Stage final : public Action {
 public:
  // The trace is kept by reference, so the list must outlive the action.
  Stage(std::string name, std::vector<std::string>& trace, bool wait)
      : name_(std::move(name)), trace_(trace) {
    SetWaitToCompleted(wait);
  }

 protected:
  void OnExcute() override { trace_.push_back(name_); }
  void OnCancel() override { trace_.push_back("cancel " + name_); }

 private:
  std::string name_;
  std::vector<std::string>& trace_;
};

class SequentialRunner : public testing::CoreTest {
 protected:
  SequentialRunner() {
    // The callback writes to the same trace as the actions, and its flag tells a stop from a
    // normal end.
    runner->ProcessCompleted.Add(Delegate<void(Ref<IProcess>, bool)>::FromCallable(
        [this](const Ref<IProcess>&, bool stopped) { trace.push_back(stopped ? "stopped" : "completed"); }));
  }
  Ref<Stage> Add(const std::string& name, bool wait = false) {
    auto step = MakeRef<Stage>(name, trace, wait);
    runner->Add(step);
    return step;
  }

  // Declared before the runner and so destroyed after it, because queued actions still refer to
  // this list.
  std::vector<std::string> trace;
  Ref<Process> runner = MakeRef<Process>();
};

TEST_F(SequentialRunner, RunsUntilAWaitingActionThenGoesOnWhenItCompletes) {
  Add("a");
  const Ref<Stage> b = Add("b", true);
  Add("c");
  // Start returns as soon as b waits, with c not yet begun.
  runner->Start();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(runner->Peek(), b);
  // Finish runs the rest within this call: c starts and, as it does not wait, the runner completes
  // before Finish returns.
  b->Finish();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c", "completed"}));
  EXPECT_TRUE(runner->afterNodes.empty());

  trace.clear();
  runner->Start();
  EXPECT_EQ(trace, (std::vector<std::string>{"completed"})) << "nothing to run completes at once";
  // The same bad index throws on removal but gives null on lookup.
  EXPECT_THROW(runner->RemoveAt(0), IndexError);
  EXPECT_FALSE(runner->GetNodeAtIndex(0));
}

TEST_F(SequentialRunner, StopCancelsTheStartedActionAndALateFinishCompletesNothing) {
  Add("a");
  const Ref<Stage> b = Add("b", true);
  Add("c");
  runner->Start();
  // Stop cancels what has begun, in start order, including a, which did not wait. c never started,
  // so it gets no cancel.
  runner->Stop();
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "cancel a", "cancel b", "stopped"}));
  b->Finish();
  EXPECT_EQ(trace.back(), "stopped");
  EXPECT_EQ(runner->Count(), 0);
}

/// A table entry with a name of its own.
class WeatherEntry final : public Extends<WeatherEntry, XmlConfigBase> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<WeatherEntry, XmlConfigBase>("Quillon.Tests.WeatherEntry").Build();
    return type;
  }
  // An entry without a name attribute gets an empty name rather than failing.
  void OnLoadData(const XmlNode& data) override { name = data.Attribute("name").value_or(""); }
  std::string name;
};

class XmlTable : public testing::CoreTest {
 protected:
  XmlTable() {
    // The registry outlives the fixture, so the type is added once, however often the fixture is
    // built.
    if (TypeRegistry::Find("Quillon.Tests.WeatherEntry") == nullptr)
      TypeRegistry::Add(WeatherEntry::StaticType());
  }
  ~XmlTable() override { XmlConfigManager::ClearInstance(); }
};

TEST_F(XmlTable, LoadsEntriesByKindAndIdSkippingCommentsAndReplacingRepeats) {
  const Ref<XmlConfigManager> table = XmlConfigManager::Instance();
  // The root's type attribute names the class made for the entries. The second id 1 replaces rain
  // with storm and warns once, and the id "two" is no number and is filed under 0.
  table->LoadXml(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- the weather of the test -->
<table type="Quillon.Tests.WeatherEntry">
  <!-- first -->
  <entry id="1" name="rain"/>
  <entry id="two" name="no id"/>
  <entry id="1" name="storm"/>
</table>)",
                 "weather");
  ASSERT_TRUE(table->GetConfig<WeatherEntry>(1));
  EXPECT_EQ(table->GetConfig<WeatherEntry>(1)->name, "storm");
  EXPECT_EQ(table->GetConfig<WeatherEntry>(0)->name, "no id");
  EXPECT_EQ(table->GetConfig<WeatherEntry>(2), nullptr);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "XmlConfigManager: weather Xml ID has Exited!->1"), 1);

  table->LoadXml(R"(<?xml version="1.0"?><table type="Quillon.GameLoop"><entry id="3"/></table>)", "loop");
  EXPECT_EQ(log.Count(engine::LogType::Error, "XmlConfigManager: loop Root Type Wrong!->Quillon.GameLoop"), 1)
      << "only entry kinds may be named";
  // Markup cut off in the middle is logged as an error and does not throw.
  table->LoadXml("<?xml version=\"1.0\"?><table type=", "torn");
  EXPECT_EQ(log.Count(engine::LogType::Error, "XmlConfigManager: Load Xml Fail!->torn, E:"), 1);
  // The two weather entries count as one here, so the outer table is not keyed by entry, and
  // neither failed load left anything in it.
  EXPECT_EQ(table->allXmlDic.size(), 1u);
}

using TextureLoader = testing::SceneTest;

TEST_F(TextureLoader, ReportsWhatArrivesAndWhatFails) {
  engine::RegisterCoreTypes();
  engine::RegisterContentTypes();
  GameConfig::enableAssetBundle = false;
  Loop();
  const Ref<AssetBundleManager> bundles =
      engine::GameObject::Create("bundles")->AddComponent<AssetBundleManager>();
  engine::BundleWriter writer("sky/night.tex");
  writer.Add("night.tex", "Engine.Texture2D", engine::EncodeTextureFile(engine::Texture2D(2, 2)));
  ASSERT_TRUE(writer.WriteTo(Folder() / "sky/night.tex"));

  // An empty base path selects the loader's default, while a given one is kept; both are checked
  // below.
  const auto night = MakeRef<EnvTextureLoader>(std::string());
  night->id = 4, night->texturePath = "sky/night.tex";
  const auto missing = MakeRef<EnvTextureLoader>(std::string("Assets/Other/"));
  missing->id = 5;
  night->StartLoad();
  missing->LoadTexture("sky/none.tex");
  // Loads finish in later frames. The limit of 20 steps makes a stuck load fail the checks below
  // instead of looping for ever.
  for (int i = 0; i < 20 && (night->loadStatus == LOADTEXTURESTATUS::WAITFOR ||
                             missing->loadStatus == LOADTEXTURESTATUS::WAITFOR);
       ++i) {
    Step();
  }
  EXPECT_EQ(night->loadStatus, LOADTEXTURESTATUS::SUCCESS);
  ASSERT_TRUE(night->GetTexure());
  EXPECT_EQ(night->GetTexure()->width(), 2);
  EXPECT_EQ(night->assetBasePath, "Assets/ArtRes/BuildRes/");
  EXPECT_EQ(missing->loadStatus, LOADTEXTURESTATUS::FAIL);
  EXPECT_EQ(missing->assetBasePath, "Assets/Other/");
  EXPECT_EQ(log.Count(engine::LogType::Error,
                      "[EnvTextureLoader] AsyncLoadTexture fail , path : sky/none.tex , id : 5"),
            1);
  // LoadTexture got its path as an argument and texturePath stayed unset, so StartLoad has nothing
  // to load and warns.
  missing->StartLoad();
  EXPECT_EQ(log.Count(engine::LogType::Warning,
                      "[EnvTextureLoader] LoadTexture fail , path is null or empty, id: 5"),
            1);
  night->Clear();
  EXPECT_EQ(night->id, 0);
  // WAITFOR is also the status during a load, so status alone does not tell a cleared loader from
  // a busy one.
  EXPECT_EQ(night->loadStatus, LOADTEXTURESTATUS::WAITFOR);
  EXPECT_FALSE(night->GetTexure());
  EXPECT_FALSE(night->texturePath);
  // Loaded bundles are shared beyond this test, so they are released here to keep them out of
  // later ones.
  bundles->Clear();
  engine::AssetBundle::UnloadAllAssetBundles(true);
}

}  // namespace
}  // namespace quillon
