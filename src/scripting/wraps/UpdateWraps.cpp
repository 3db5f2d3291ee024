/*
 * Publishes image loading, download tasks, the downloader and the hot updater to Lua. Each
 * Register binds one class, mostly by direct pointers to its members. Small captureless lambdas,
 * turned into function pointers by the unary plus, fill the gaps: they make a field read-only,
 * adapt an argument type or give a method a second script name. Two classes also expose a shared
 * instance, which scripts may replace for the downloader but only read for the updater.
 */
#include "scripting/wraps/UpdateWraps.h"

#include "content/download/AsyncImageDownload.h"
#include "content/download/DownloadHandlerFile.h"
#include "content/download/HttpDownloader.h"
#include "platform/lua/ClassScope.h"
#include "update/HotUpdater.h"

namespace quillon {

// TextureCall names the overload that takes a path and a Lua function. The asynchronous loaders
// are cast to it, because an overloaded name cannot be bound until one signature is chosen.
void Quillon_AsyncImageDownloadWrap::Register(lua::Binder& binder) {
  using Images = AsyncImageDownload;
  using TextureCall = void (*)(const std::string&, Ref<lua::LuaFunction>);
  // defaultFormat belongs to the class, so a change affects every user of it, whereas timeout and
  // verbose are set per object. rootPath is returned by value through a getter and cannot be
  // assigned from a script.
  binder.Class<Images, engine::Behaviour>("AsyncImageDownload")
      .Method("init", &Images::init)
      .Method("LoadSprite", &Images::LoadSprite)
      .Function("LoadTextureFromFile", &Images::LoadTextureFromFile)
      .Function("LoadTextureFromFileAsync", static_cast<TextureCall>(&Images::LoadTextureFromFileAsync))
      .Function(
          "LoadTextureFromData",
          +[](const std::string& bytes, const std::string& filePath) {
            // A Lua string may hold raw bytes, zeros included, so the length comes from size() and
            // not from a terminator. The pointer refers straight into bytes without copying and is
            // valid only while this call runs.
            return Images::LoadTextureFromData({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()},
                                               filePath);
          })
      .Function("LoadSpriteFromFile", &Images::LoadSpriteFromFile)
      .Function("LoadSpriteFromFileAsync", static_cast<TextureCall>(&Images::LoadSpriteFromFileAsync))
      .Function("SetDefaultTextureFormat", &Images::SetDefaultTextureFormat)
      .Function("LoadGifTexturesFromFile", &Images::LoadGifTexturesFromFile)
      .Variable("httpDownloader", &Images::httpDownloader)
      .Variable("linkPath", &Images::linkPath)
      .Variable("timeout", &Images::timeout)
      .Variable("verbose", &Images::verbose)
      .Static("defaultFormat", &Images::defaultFormat)
      .Getter(
          "rootPath", +[](const Images& self) { return self.rootPath; })
      .End();
}

// The request side of a task, such as url, timeout and retryCount, is bound as writable fields.
// The outcome, such as status, responseCode and data, has getters only, so scripts that need to
// set a result go through SetResult.
void Quillon_DownloadTaskWrap::Register(lua::Binder& binder) {
  using Task = DownloadTask;
  // downloadHandler returns the task itself, which lets scripts use the nested form of a web
  // request: task.downloadHandler.text gives the same result as task.text. The new reference
  // points to the same object, so no second handler exists to be kept in step.
  binder.Class<Task>("DownloadTask")
      .Method("GetResult", &Task::GetResult)
      .Method("OnFinished", &Task::OnFinished)
      .Method("Clear", &Task::Clear)
      .Method("SetResult", &Task::SetResult)
      .Constructor<>()
      .Variable("url", &Task::url)
      .Variable("callback", &Task::callback)
      .Variable("userData", &Task::userData)
      .Variable("outputPath", &Task::outputPath)
      .Variable("timeout", &Task::timeout)
      .Variable("resultMd5", &Task::resultMd5)
      .Variable("needRequestAllData", &Task::needRequestAllData)
      .Variable("httpRequestMethod", &Task::httpRequestMethod)
      .Variable("putPostData", &Task::putPostData)
      .Variable("postForm", &Task::postForm)
      .Variable("contentType", &Task::contentType)
      .Variable("bCanBreakpointResume", &Task::bCanBreakpointResume)
      .Variable("retryCount", &Task::retryCount)
      .Getter(
          "responseCode", +[](const Task& self) { return self.responseCode; })
      .Getter(
          "status", +[](const Task& self) { return self.status; })
      .Getter(
          "downloadHandler", +[](Task& self) { return Ref<Task>(&self); })
      .Getter(
          "data", +[](const Task& self) { return self.resultData; })
      .Getter(
          "text", +[](Task& self) { return self.text(); })
      .Getter("isError", &Task::isError)
      .Getter("isOK", &Task::isOK)
      .End();
}

void Quillon_DownloadHandlerFileWrap::Register(lua::Binder& binder) {
  using Handler = DownloadHandlerFile;
  // The only constructor bound takes one string, so a script cannot create a handler without an
  // argument. The length and progress fields are writable, but assigning them changes just the
  // numbers and not the transfer.
  binder.Class<Handler, engine::DownloadHandlerScript>("DownloadHandlerFile")
      .Method("Destroy", &Handler::Destroy)
      .Method("TryOpenFile", &Handler::TryOpenFile)
      .Constructor<std::string>()
      .Variable("lFileTotalLength", &Handler::lFileTotalLength)
      .Variable("lFileCurLength", &Handler::lFileCurLength)
      .Variable("fProgress", &Handler::fProgress)
      .Variable("fFileTotalM", &Handler::fFileTotalM)
      .Variable("fFileCurM", &Handler::fFileCurM)
      .End();
}

// The downloader is a Behaviour and has no constructor bound here; scripts find the shared one
// through Instance.
void Quillon_HttpDownloaderWrap::Register(lua::Binder& binder) {
  using Downloader = HttpDownloader;
  // Assigning Instance replaces the shared reference for all code that reads it, and the setter
  // neither clears nor cancels the downloader it displaces. Writing paused sets the field alone,
  // while PauseDownload runs the method. The task counts and isEmpty are read-only.
  binder.Class<Downloader, engine::Behaviour>("HttpDownloader")
      .Method("GetDownloadBytes", &Downloader::GetDownloadBytes)
      .Method("PauseDownload", &Downloader::PauseDownload)
      .Method("DownloadFile", &Downloader::DownloadFile)
      .Method("DownloadFileToPath", &Downloader::DownloadFileToPath)
      .Method("DownloadDirectly", &Downloader::DownloadDirectly)
      .Method("Clear", &Downloader::Clear)
      .Method("CancelAll", &Downloader::CancelAll)
      .StaticProperty(
          "Instance", +[] { return Downloader::Instance; },
          +[](Ref<Downloader> downloader) { Downloader::Instance = std::move(downloader); })
      .Variable("flushCountPerFrame", &Downloader::flushCountPerFrame)
      .Variable("parallelCount", &Downloader::parallelCount)
      .Variable("maxRetryCount", &Downloader::maxRetryCount)
      .Variable("isError", &Downloader::isError)
      .Variable("pauseOnError", &Downloader::pauseOnError)
      .Variable("downloadingBytes", &Downloader::downloadingBytes)
      .Variable("downloadedBytes", &Downloader::downloadedBytes)
      .Variable("timeout", &Downloader::timeout)
      .Variable("verbose", &Downloader::verbose)
      .Variable("safeMode", &Downloader::safeMode)
      .Variable("paused", &Downloader::paused)
      .Getter("isEmpty", &Downloader::isEmpty)
      .Getter("runningTaskCount", &Downloader::runningTaskCount)
      .Getter("queuedTaskCount", &Downloader::queuedTaskCount)
      .End();
}

// Several lower-case names are second entries to the same methods: start(true) calls
// StartUpdate(true), and stop() calls StopUpdate(). A change to either method therefore shows
// under both names.
void Quillon_HotUpdaterWrap::Register(lua::Binder& binder) {
  using Updater = HotUpdater;
  // reloadResourceServerUrl and initLocalMode both call LoadResourceURL. The second accepts a
  // string so that the call matches its script signature, but the value is not used. These lambdas
  // return nothing to the script. The running, booted, background and scatter flags are copied out
  // by getters, so a script can watch the updater's state but not force it through them.
  binder.Class<Updater>("HotUpdater")
      .Method("Init", &Updater::Init)
      .Method("Fini", &Updater::Fini)
      .Method("LoadResourceURL", &Updater::LoadResourceURL)
      .Method("CanRunUpdate", &Updater::CanRunUpdate)
      .Method("StartUpdate", &Updater::StartUpdate)
      .Method("StopUpdate", &Updater::StopUpdate)
      .Method("SetStatus", &Updater::SetStatus)
      .Method("SetProgress", &Updater::SetProgress)
      .Method("EnableAutoCheck", &Updater::EnableAutoCheck)
      .Method(
          "start", +[](Updater& self, bool background) { self.StartUpdate(background); })
      .Method(
          "stop", +[](Updater& self) { self.StopUpdate(); })
      .Method("startWithView", &Updater::startWithView)
      .Method(
          "reloadResourceServerUrl", +[](Updater& self) { self.LoadResourceURL(); })
      .Method(
          "initLocalMode", +[](Updater& self, const std::string&) { self.LoadResourceURL(); })
      .Method("repairClient", &Updater::repairClient)
      .Constructor<>()
      .Variable("enableHotUpdate", &Updater::enableHotUpdate)
      .Variable("needValidateFile", &Updater::needValidateFile)
      .Variable("needUpdateResource", &Updater::needUpdateResource)
      .Variable("enableDebugHotUpdate", &Updater::enableDebugHotUpdate)
      .Variable("platform", &Updater::platform)
      .Variable("channel", &Updater::channel)
      .Variable("patchPath", &Updater::patchPath)
      .Variable("resourceTempPath", &Updater::resourceTempPath)
      .Variable("autoCheckInterval", &Updater::autoCheckInterval)
      .Variable("fileDownloader", &Updater::fileDownloader)
      .Getter(
          "isBooted", +[](const Updater& self) { return self.isBooted; })
      .Getter(
          "isBackground", +[](const Updater& self) { return self.isBackground; })
      .Getter(
          "isRunning", +[](const Updater& self) { return self.isRunning; })
      .Getter(
          "isScatterMode", +[](const Updater& self) { return self.isScatterMode; })
      .StaticProperty(
          "instance", +[] { return Updater::instance(); })
      .End();
}

}  // namespace quillon
