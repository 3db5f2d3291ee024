#pragma once
/// The update stage that downloads the server's version file and compares it with the local content.

#include "content/download/DownloadTask.h"
#include "update/StageBase.h"
#include "update/UpdateVersionData.h"
#include "update/UrlHolder.h"

namespace quillon {

class StageCheckVersion final : public Extends<StageCheckVersion, StageBase> {
 public:
  static const TypeInfo& StaticType();

  void OnStart() override;

  UpdateVersionData newVersionData;
  VersionInfo latestVersion;
  Ref<UrlHolder> resourceURL;

 private:
  void Download();
  void OnDownloaded(const Ref<DownloadTask>& task);
  void OnAnswer(const std::string& text);
  void FinishWith(VersionState state);
};

}  // namespace quillon
