#pragma once
/// Gathers the failures that BugReport records, merges repeats of one failure into a count, and every few
/// seconds posts the batch with a description of the device to the report server, as a multipart form
/// whose file part is the report JSON, plain or compressed.

#include <atomic>
#include <cstdint>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "base/TypeInfo.h"
#include "core/report/BugReport.h"
#include "diagnostics/report/ReportForm.h"

namespace quillon {

/// What the collector takes from the game's configuration when it is made.
struct ReportSettings {
  std::string appVersion;    ///< the app's version, also the first content version
  std::string channel;       ///< the build channel
  std::string language;      ///< the game's language code
  std::string platformName;  ///< "win", "osx", "ios", "android" or "linux"
};

/// Any thread may record; the setters, the fields and Flush belong to the main thread. Uploads run on
/// their own threads, which the destructor joins.
class ExceptionCollector final : public Extends<ExceptionCollector, IExceptionCollector> {
 public:
  static const TypeInfo& StaticType();

  /// The value of "reportVersion" in every report.
  static constexpr int32_t REPORT_VERSION = 1;
  /// The version word at the head of a compressed report.
  static constexpr int16_t contentVersion = 1;

  /// A memory or disk figure, in megabytes.
  struct Size {
    std::string name;
    int32_t totalSize = 0;
    int32_t remainSize = 0;
  };
  /// One distinct failure and how often it came within the batch.
  struct ExceptionNode {
    std::string name;
    std::string message;
    std::string stack;
    int32_t count = 1;
    std::string time;  ///< UTC, "MM/dd/yyyy HH:mm:ss", of the first report
    std::string logs;
  };
  /// The report: the device, the user and this batch's failures.
  struct ReportData {
    std::string username, userid, uuid, os, osFamily, cpuName;
    int32_t cpuCount = 0, cpuFrequency = 0;
    std::string gpuName, gpuDriver;
    int32_t gpuMemory = 0;
    std::string version;
    Size memorySize;
    std::vector<Size> diskSizes;
    std::vector<ExceptionNode> exceptions;
    int32_t reportVersion = REPORT_VERSION;
    std::string language, platform, channel;
  };

  /// A collector with its flush timer started every 3 seconds on the PriorityTimer instance, if there is
  /// one. Main thread.
  static Ref<ExceptionCollector> Create(ReportSettings settings = {});
  /// Describes the device from the engine's facts and fills the first form fields; no timer yet.
  explicit ExceptionCollector(ReportSettings settings = {});
  ~ExceptionCollector() override;

  /// The collector BugReport holds, when it is one of these; else null.
  static Ref<ExceptionCollector> Current();

  void Collect(std::string name, std::string message, std::string stack) override {
    RecordException(std::move(name), std::move(message), std::move(stack));
  }
  /// Records one failure: message and stack cut to `maxMessageLength`, logs to their last `maxLogLength`
  /// UTF-16 units; a failure with equal message and stack only counts up. Any thread; never throws.
  void RecordException(std::string name, std::string message, std::string stack,
                       std::optional<std::string> logs = std::nullopt) noexcept;
  /// Sends what has been gathered and empties the batch; nothing while it is empty.
  void Flush();

  /// Restarts the flush timer with a period in seconds.
  void SetReportInterval(int32_t interval) override;
  int32_t reportInterval() const { return reportInterval_; }
  int64_t timerHandle() const { return timerHandle_; }
  void SetCompress(bool compress) override { compress_ = compress; }
  bool compress() const { return compress_; }
  /// The longest message and stack kept, in UTF-16 units; below 0 keeps nothing.
  void SetMaxMessageLength(int32_t length) override {
    maxMessageLength_.store(length, std::memory_order_relaxed);
  }
  int32_t maxMessageLength() const { return maxMessageLength_.load(std::memory_order_relaxed); }
  /// The longest log text kept (its end), in UTF-16 units.
  int32_t maxLogLength = 2048;

  void SetVersion(const std::string& version);
  void SetUserName(const std::string& name) override;
  void SetUserID(const std::string& id) override;
  /// Adds or replaces a form field; a replaced one keeps its place.
  void SetField(const std::string& name, const std::string& value) { fields_.insert_or_assign(name, value); }
  void RemoveField(const std::string& name) { fields_.erase(name); }
  void ClearFields() { fields_.clear(); }
  const OrderedMap<std::string, std::string>& fields() const { return fields_; }
  /// Empties the list: disk sizes are not reported.
  void CollectDiskFreeSpace(std::vector<Size>& sizes) const { sizes.clear(); }

  /// The report as compact JSON with the given failures.
  std::string ToJson(const std::vector<ExceptionNode>& exceptions) const;
  /// The compressed report: version 1 (16 bits), the gzip length (32 bits), the gzip of the text.
  static std::vector<uint8_t> ToBinaryData(std::string_view content);
  /// A copy of the failures gathered for the next batch.
  std::vector<ExceptionNode> PendingExceptions() const;

  /// The build channel; not reported.
  std::string channel;
  /// The report endpoint; with none, a batch is dropped with the send-failure warning.
  std::string url;
  void SetUrl(const std::string& address) override { url = address; }

 private:
  void SendRequest(ReportForm form);
  void ReapUploads();

  ReportData reportData_;
  mutable std::mutex reportLock_;  // guards reportData_.exceptions
  OrderedMap<std::string, std::string> fields_;
  int64_t timerHandle_ = 0;
  int32_t reportInterval_ = 3;
  bool compress_ = false;
  std::atomic<int32_t> maxMessageLength_{1024};
  std::vector<std::future<void>> uploads_;
};

}  // namespace quillon
