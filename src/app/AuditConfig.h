#pragma once
/// The store-review state: whether this platform, channel and app version is under review, learned from a
/// small list on the content server ("auditURL" of the chosen server entry) and kept in the writable folder
/// as "config/audit-config.cfg", so that a failed download falls back on the last list. Nothing in the
/// client starts the check; a caller runs Instance()->Init() once the configuration is read. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "base/TypeInfo.h"
#include "core/events/EventBase.h"

namespace quillon {

/// Emitted on the runtime's dispatcher when the check ends after a download attempt.
class AuditDownloadedEvent final : public Extends<AuditDownloadedEvent, EventBase> {
 public:
  static const TypeInfo& StaticType();
};

class AuditConfig final : public Extends<AuditConfig, Object> {
 public:
  static const TypeInfo& StaticType();

  enum class AuditState : int32_t { UNKNOWN = 0, INAUDIT = 1, NOAUDIT = 2 };

  /// One element of the list.
  struct AuditInfo {
    std::string channel;
    std::string platform;
    std::string version;
    AuditState auditState = AuditState::UNKNOWN;
  };

  /// The single instance, made at the first call.
  static Ref<AuditConfig> Instance();

  AuditConfig();

  /// The list read from the file, its only key.
  std::vector<AuditInfo> audits;
  /// The state of this build; UNKNOWN until learned.
  AuditState curState = AuditState::UNKNOWN;
  /// The URL of the last download.
  std::string configURL;
  /// "config/audit-config.cfg" under the writable folder.
  std::string localPath;

  /// LoadFromLocal, then StartDownload.
  void Init();
  /// Derives curState from the stored list; nothing changes when there is no file.
  void LoadFromLocal();
  /// Downloads the list over the stored file; without a URL the check ends at once, with no event.
  void StartDownload();
  /// Deletes the stored list.
  void ClearLocal();
  /// A state not learned yet counts as under review.
  bool IsAuditVersion() const { return curState == AuditState::UNKNOWN || curState == AuditState::INAUDIT; }
  bool IsAuditUnkown() const { return curState == AuditState::UNKNOWN; }
  void SetAuditState(AuditState state) { curState = state; }
  /// The check has ended.
  bool isDownloaded() const { return isDownloaded_; }

  /// How long a download may take, in seconds.
  static constexpr int32_t kDownloadTimeoutSeconds = 20;

 private:
  void OnDownloadFinish(bool succeeded, int32_t responseCode);

  bool isDownloaded_ = false;
};

const TypeInfo& DescribeType(TypeTag<AuditConfig::AuditState>);
const TypeInfo& DescribeType(TypeTag<AuditConfig::AuditInfo>);

}  // namespace quillon
