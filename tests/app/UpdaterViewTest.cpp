#include "update/UpdaterView.h"

#include "content/download/HttpDownloader.h"
#include "core/events/EventBase.h"
#include "runtime/root/GameRuntime.h"
#include "support/AppTest.h"

namespace quillon {
namespace {

class UpdaterViewTest : public testing::AppTest {
 protected:
  Ref<GameRuntime> runtime_ = engine::GameObject::Create("Quillon")->AddComponent<GameRuntime>();
};

TEST_F(UpdaterViewTest, TheStoreReviewAnswerSendsTheViewBackToItsCheck) {
  // The package check has not finished, so each check waits and says so.
  const bool finished = PackageUpdater::instance()->checkFinished;
  PackageUpdater::instance()->checkFinished = false;
  Ref<UpdaterView> view = engine::GameObject::Create("Updater")->AddComponent<UpdaterView>();
  static_cast<engine::Behaviour&>(*view).Start();  // what the first frame calls
  const char* waiting = "[updater]CheckForContinue failed, wait...";
  EXPECT_EQ(log.Count(engine::LogType::Warning, waiting), 1);
  runtime_->dispatcher->Emit<AuditDownloadedEvent>();
  EXPECT_EQ(log.Count(engine::LogType::Warning, waiting), 2);
  engine::EngineObject::DestroyImmediate(view->GetGameObject());
  runtime_->dispatcher->Emit<AuditDownloadedEvent>();
  EXPECT_EQ(log.Count(engine::LogType::Warning, waiting), 2) << "a destroyed view has left the dispatcher";
  PackageUpdater::instance()->checkFinished = finished;
}

TEST_F(UpdaterViewTest, TheFileDownloaderIsTheRootsSecondOneMadeOnlyWhenAskedAndRemadeOnceDestroyed) {
  Ref<HttpDownloader> main = runtime_->GetGameObject()->AddComponent<HttpDownloader>();
  EXPECT_FALSE(GameRuntime::GetFileDownloader(false));
  Ref<HttpDownloader> files = GameRuntime::GetFileDownloader(true);
  ASSERT_TRUE(files);
  EXPECT_NE(files.Get(), main.Get());
  EXPECT_EQ(GameRuntime::GetFileDownloader(false).Get(), files.Get());
  EXPECT_EQ(GameRuntime::GetFileDownloader(true).Get(), files.Get());
  engine::EngineObject::DestroyImmediate(files);
  Ref<HttpDownloader> again = GameRuntime::GetFileDownloader(true);
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->IsAlive());
}

}  // namespace
}  // namespace quillon
