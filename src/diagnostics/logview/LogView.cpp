#include "diagnostics/logview/LogView.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/Text.h"
#include "core/native/CorvaneDLL.h"
#include "core/time/TimeTool.h"
#include "diagnostics/logview/LogFileLines.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

namespace {

/// The whole file; the native library may be writing to it meanwhile, which a plain read allows.
std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError(Format("Could not open file '{0}': {1}", path, std::strerror(errno)));
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw IOError(Format("Could not read file '{0}'", path));
  return bytes;
}

/// The service library's own record operations, so the viewer reads exactly what the writer wrote.
constexpr LogFileLines::RecordCodec kServiceCodec{&CorvaneDLL::TranslateBytes, &CorvaneDLL::zlibUncompress};

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string FilterName(int32_t index) {
  switch (static_cast<LogFilter>(index)) {
    case LogFilter::Verbose:
      return "Verbose";
    case LogFilter::Warn:
      return "Warn";
    case LogFilter::Error:
      return "Error";
  }
  return Format("{0}", index);
}

}  // namespace

const TypeInfo& DescribeType(TypeTag<LogFilter>) {
  static const TypeInfo type = EnumBuilder<LogFilter>("Quillon.LogView.LogFilter")
                                   .Value("Verbose", LogFilter::Verbose)
                                   .Value("Warn", LogFilter::Warn)
                                   .Value("Error", LogFilter::Error)
                                   .Build();
  return type;
}

const TypeInfo& LogView::StaticType() {
  static const TypeInfo type = ClassBuilder<LogView, engine::Behaviour>("Quillon.LogView")
                                   .Field("listView", &LogView::listView)
                                   .Field("logFilePath", &LogView::logFilePath)
                                   .Field("enableTest", &LogView::enableTest)
                                   .Field("maxFilterNeighbourLines", &LogView::maxFilterNeighbourLines)
                                   .Method("OnBtnClear", &LogView::OnBtnClear)
                                   .Method("OnBtnRefresh", &LogView::OnBtnRefresh)
                                   .Method("OnBtnTest", &LogView::OnBtnTest)
                                   .Method("OnBtnTestException", &LogView::OnBtnTestException)
                                   .Method("OnSeletedFilter", &LogView::OnSeletedFilter)
                                   .Method("OnToggleAutoScroll", &LogView::OnToggleAutoScroll)
                                   .Method("OnToggleListenLog", &LogView::OnToggleListenLog)
                                   .Build();
  return type;
}

void LogView::Awake() { oy09blaul_ = CorvaneDLL::fzlnelbpatni(); }

void LogView::OnEnable() {
  if (!cachedLogs_) cachedLogs_ = logs_;
}

void LogView::Start() {
  if (listView) listView->enableTest = enableTest;
  EnableListenLog(true);
}

void LogView::OnDestroy() { EnableListenLog(false); }

void LogView::LoadLogFile(const std::string& path) {
  if (path == logFilePath) return;
  logFilePath = path;
  ReloadLogs();
}

void LogView::EnableListenLog(bool enable) {
  if (enable == listenLogEnabled_) return;
  listenLogEnabled_ = enable;
  Ref<GameRuntime> runtime = GameRuntime::instance();
  if (enable) {
    // In test mode the test button feeds the viewer itself, so no live lines are taken.
    if (!enableTest && runtime && runtime->logHandler) runtime->logHandler->AddLogMessageListener(Listener());
    ReloadLogs();
    return;
  }
  if (runtime && runtime->logHandler) runtime->logHandler->RemoveLogMessageListener(Listener());
  logs_->values.clear();
  if (cachedLogs_) cachedLogs_->values.clear();
  if (listView) listView->ClearData();
}

void LogView::ReloadLogs() {
  if (Ref<GameRuntime> runtime = GameRuntime::instance()) runtime->FlushLog();
  std::vector<std::string>& lines = logs_->values;
  lines.clear();
  lines.push_back("log file: " + logFilePath);
  if (!logFilePath.empty()) {
    try {
      if (!ReadBinaryLogs()) ReadTextLogs();
    } catch (const std::exception& error) {  // the stream's own failures too, such as reading a folder
      lines.push_back(DescribeException(error));
    }
  }
  // A filtered list made from the previous file would go on showing it.
  if (logFilter_ != LogFilter::Verbose) {
    cachedLogs_ = MakeRef<Lines>();
    for (const std::string& line : lines) FilterLog(line);
  }
  if (!cachedLogs_) cachedLogs_ = logs_;
  if (listView) {
    listView->SetDatas(cachedLogs_);
    listView->ShowLatestData();
  }
}

bool LogView::ReadBinaryLogs() {
  return LogFileLines::ReadBinary(ReadWholeFile(logFilePath), oy09blaul_, kServiceCodec, logs_->values);
}

void LogView::ReadTextLogs() { LogFileLines::ReadText(ReadWholeFile(logFilePath), logs_->values); }

std::string LogView::GetDateTime() {
  const DateTime now = TimeTool::GetLocalNow();
  return Format("[{0}:{1}:{2}-{3}]", now.Hour(), now.Minute(), now.Second(), now.Millisecond());
}

void LogView::OnLogMessageReceived(engine::LogType logType, const std::string& log) {
  if (log.find('\n') == std::string::npos) {
    // The handler's lines carry their own prefix and time already; both are shown twice on purpose.
    AddLog(LogHandler::GetLogPrefix(logType) + GetDateTime() + log);
    return;
  }
  for (size_t start = 0;;) {
    const size_t feed = log.find('\n', start);
    AddLog(log.substr(start, feed == std::string::npos ? std::string::npos : feed - start));
    if (feed == std::string::npos) return;
    start = feed + 1;
  }
}

void LogView::AddLog(std::string log) {
  if (logFilter_ != LogFilter::Verbose) {
    FilterLog(log);  // a live line taken while filtering is not kept in `logs`
    return;
  }
  logs_->values.push_back(std::move(log));
  if (listView) listView->OnAppendData();
}

LogFilter LogView::GetLogFilter(std::string_view log) {
  if (StartsWith(log, "[Error]") || StartsWith(log, "[Assert]") || StartsWith(log, "[Exception]")) {
    return LogFilter::Error;
  }
  if (StartsWith(log, "[Warn]")) return LogFilter::Warn;
  return LogFilter::Verbose;
}

void LogView::FilterLog(const std::string& log) {
  if (logFilter_ == LogFilter::Verbose) return;
  int32_t distance = 0;
  if (GetLogFilter(log) >= logFilter_) {
    distance = maxFilterNeighbourLines;
  } else if (lastFilteredLineDistance_ <= 0) {
    return;
  } else {
    distance = lastFilteredLineDistance_ - 1;
  }
  lastFilteredLineDistance_ = distance;
  cachedLogs_->values.push_back(log);
  if (listView) listView->OnAppendData();
}

void LogView::SetFilter(LogFilter filter) {
  if (filter == logFilter_) return;
  logFilter_ = filter;
  if (filter == LogFilter::Verbose) {
    cachedLogs_ = logs_;
  } else {
    cachedLogs_ = MakeRef<Lines>();
    for (const std::string& line : logs_->values) FilterLog(line);
  }
  if (listView) listView->SetDatas(cachedLogs_);
}

void LogView::OnBtnClear() {
  if (listView) listView->ClearData();
}

void LogView::OnBtnRefresh() { ReloadLogs(); }

void LogView::OnBtnTest() {
  engine::Debug::Log("OnBtnTest");
  for (int i = 0; i < 10; ++i) {
    const engine::LogType type = i == 9 ? engine::LogType::Error : engine::LogType::Log;
    const std::string text = Format("test {0}", ++testCounter);
    if (enableTest) {
      OnLogMessageReceived(type, text);
    } else {
      engine::Debug::LogMessageOfType(type, text);
    }
  }
}

void LogView::OnBtnTestException() {
  engine::Debug::LogException(Error("Exception", "Test LogException"));
  throw Error("Exception", "Test Throw Exception");
}

void LogView::OnSeletedFilter(int32_t index) {
  engine::Debug::Log("OnSelectedFilter " + FilterName(index));
  SetFilter(static_cast<LogFilter>(index));
}

void LogView::OnToggleAutoScroll(bool selected) {
  engine::Debug::Log(Format("OnToggleAutoScroll {0}", selected));
  if (listView) listView->autoScroll = selected;
}

void LogView::OnToggleListenLog(bool selected) { EnableListenLog(selected); }

}  // namespace quillon
