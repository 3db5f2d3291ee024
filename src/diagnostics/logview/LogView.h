#pragma once
/// The in-game log viewer: one log file as a scrolling list of lines, followed by the lines the log
/// handler records while it listens, with a level filter.

#include <cstdint>
#include <string>
#include <vector>

#include "core/log/LogHandler.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "ui/scroll/FlexibleListView.h"

namespace quillon {

/// How much of the log the viewer shows: every line, or the lines at or above a level together with the
/// lines that follow each of them.
enum class LogFilter : int32_t { Verbose = 0, Warn = 1, Error = 2 };

const TypeInfo& DescribeType(TypeTag<LogFilter>);

/// Placed on a developer view, whose controls call the public operations. The file is read whole at each
/// reload; live lines are appended without copying the list. Main thread only.
class LogView final : public Extends<LogView, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  using Lines = FlexibleListView::Lines;

  /// The first word of the versioned log files of earlier builds; today's begin with their flags word.
  static constexpr int32_t fileMagic = 0x00676C62;

  /// The list widget that shows the lines.
  Ref<FlexibleListView> listView;
  /// The file shown; empty until set.
  std::string logFilePath;
  /// Test lines made so far.
  int32_t testCounter = 0;
  /// In test mode the test button writes straight into the viewer and no live lines are taken.
  bool enableTest = true;
  /// Lines below the filter level kept after each line at or above it.
  int32_t maxFilterNeighbourLines = 10;

  /// Shows the file, unless it is the one shown already.
  void LoadLogFile(const std::string& path);
  /// Reads the file again from its start.
  void ReloadLogs();
  void EnableListenLog(bool enable);
  /// Changes the level and rebuilds the shown list.
  void SetFilter(LogFilter filter);

  void OnBtnClear();
  void OnBtnRefresh();
  void OnBtnTest();
  /// Logs an exception, then throws one to the caller.
  void OnBtnTestException();
  void OnSeletedFilter(int32_t index);
  void OnToggleAutoScroll(bool selected);
  void OnToggleListenLog(bool selected);

  /// The live-line listener: a text of the log handler with its type.
  void OnLogMessageReceived(engine::LogType logType, const std::string& log);

  /// The level of a line by its prefix.
  static LogFilter GetLogFilter(std::string_view log);
  /// The local time as "[H:M:S-ms]", without leading zeros.
  static std::string GetDateTime();

  /// Every line read from the file and, while no filter is set, every live line.
  const Ref<Lines>& logs() const { return logs_; }
  /// The list the widget shows: `logs` itself while no filter is set.
  const Ref<Lines>& cachedLogs() const { return cachedLogs_; }
  LogFilter logFilter() const { return logFilter_; }
  bool listenLogEnabled() const { return listenLogEnabled_; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool ReadBinaryLogs();
  void ReadTextLogs();
  void AddLog(std::string log);
  void FilterLog(const std::string& log);
  LogHandler::LogMessageDelegate Listener() {
    return LogHandler::LogMessageDelegate::Bind<&LogView::OnLogMessageReceived>(this);
  }

  Ref<Lines> logs_ = MakeRef<Lines>();
  Ref<Lines> cachedLogs_;
  LogFilter logFilter_ = LogFilter::Verbose;
  int32_t lastFilteredLineDistance_ = 0;
  bool listenLogEnabled_ = false;
  std::vector<uint8_t> oy09blaul_;
};

}  // namespace quillon
