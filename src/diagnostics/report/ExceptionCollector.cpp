#include "diagnostics/report/ExceptionCollector.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/Text.h"
#include "base/Unicode.h"
#include "core/timer/PriorityTimer.h"
#include "data/json/JsonWriter.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/threading/MainThread.h"

namespace quillon {
namespace {

std::string FirstUnits(std::string_view text, int32_t limit) {
  if (limit <= 0) return {};
  if (text.size() <= static_cast<size_t>(limit)) return std::string(text);  // fewer bytes than units
  return Utf16Substring(text, 0, static_cast<size_t>(limit));
}

std::string LastUnits(std::string_view text, int32_t limit) {
  if (limit <= 0) return {};
  if (text.size() <= static_cast<size_t>(limit)) return std::string(text);
  const size_t length = Utf16Length(text);
  if (length <= static_cast<size_t>(limit)) return std::string(text);
  return Utf16Substring(text, length - static_cast<size_t>(limit), static_cast<size_t>(limit));
}

std::string UtcTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc) == nullptr) return {};
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", utc.tm_mon + 1,
                                   utc.tm_mday, utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}

const char* FamilyName(engine::OperatingSystemFamily family) {
  switch (family) {
    case engine::OperatingSystemFamily::MacOSX:
      return "MacOSX";
    case engine::OperatingSystemFamily::Windows:
      return "Windows";
    case engine::OperatingSystemFamily::Linux:
      return "Linux";
    default:
      return "Other";
  }
}

// The graphics interface's name is the first word of its version text ("OpenGLES3 3.0" gives "OpenGLES3").
std::string GraphicsApiName(std::string_view version) {
  return std::string(version.substr(0, version.find(' ')));
}

void WriteSize(JsonWriter& writer, const ExceptionCollector::Size& size) {
  writer.WriteObjectStart();
  writer.WritePropertyName("name");
  writer.Write(size.name);
  writer.WritePropertyName("totalSize");
  writer.Write(size.totalSize);
  writer.WritePropertyName("remainSize");
  writer.Write(size.remainSize);
  writer.WriteObjectEnd();
}

void WriteNode(JsonWriter& writer, const ExceptionCollector::ExceptionNode& node) {
  writer.WriteObjectStart();
  writer.WritePropertyName("name");
  writer.Write(node.name);
  writer.WritePropertyName("message");
  writer.Write(node.message);
  writer.WritePropertyName("stack");
  writer.Write(node.stack);
  writer.WritePropertyName("count");
  writer.Write(node.count);
  writer.WritePropertyName("time");
  writer.Write(node.time);
  writer.WritePropertyName("logs");
  writer.Write(node.logs);
  writer.WriteObjectEnd();
}

std::vector<uint8_t> Gzip(std::string_view content) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("gzip cannot start");
  std::vector<uint8_t> output(deflateBound(&stream, static_cast<uLong>(content.size())) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  const int result = deflate(&stream, Z_FINISH);
  output.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip failed");
  return output;
}

void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

const TypeInfo& ExceptionCollector::StaticType() {
  static const TypeInfo type = ClassBuilder<ExceptionCollector, Object>("Quillon.ExceptionCollector").Build();
  return type;
}

ExceptionCollector::ExceptionCollector(ReportSettings settings) : channel(settings.channel) {
  const engine::DeviceFacts& device = engine::Device::Facts();
  ReportData& r = reportData_;
  r.uuid = device.deviceUniqueIdentifier;
  r.os = device.operatingSystem;
  r.osFamily = FamilyName(device.operatingSystemFamily);
  r.cpuName = device.processorType;
  r.cpuCount = device.processorCount;
  r.cpuFrequency = device.processorFrequency;
  r.gpuName = device.graphicsDeviceName;
  r.gpuDriver = GraphicsApiName(device.graphicsDeviceVersion);
  r.gpuMemory = device.graphicsMemorySize;
  r.version = settings.appVersion;
  r.memorySize = {"", device.systemMemorySize, 0};
  r.language = settings.language;
  r.platform = settings.platformName;
  r.channel = settings.channel;

  SetField("tags", "exception");
  SetField("deviceID", device.deviceUniqueIdentifier);
  SetField("deviceName", device.deviceModel);
  SetField("packageVersion", settings.appVersion);
  SetField("hotUpdateVersion", settings.appVersion);
  SetField("language", settings.language);
  SetField("channel", settings.channel);
  SetField("os", settings.platformName == "win" ? "windows" : settings.platformName);
  SetField("osVersion", device.operatingSystem);
}

Ref<ExceptionCollector> ExceptionCollector::Create(ReportSettings settings) {
  Ref<ExceptionCollector> collector = MakeRef<ExceptionCollector>(std::move(settings));
  collector->SetReportInterval(3);
  return collector;
}

ExceptionCollector::~ExceptionCollector() {
  // The last reference may go on any thread, as a report holds one; the timer is the main thread's.
  if (timerHandle_ != 0) {
    const auto cancel = [handle = timerHandle_] {
      if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) timer->delTimer(handle);
    };
    if (engine::MainThread::IsCurrent())
      cancel();
    else
      engine::MainThread::Post(cancel);
  }
  for (std::future<void>& upload : uploads_) upload.wait();
}

Ref<ExceptionCollector> ExceptionCollector::Current() {
  Ref<IExceptionCollector> collector = BugReport::Collector();
  return Ref<ExceptionCollector>(dynamic_cast<ExceptionCollector*>(collector.Get()));
}

void ExceptionCollector::RecordException(std::string name, std::string message, std::string stack,
                                         std::optional<std::string> logs) noexcept {
  try {
    const int32_t limit = maxMessageLength();
    ExceptionNode node{std::move(name),
                       FirstUnits(message, limit),
                       FirstUnits(stack, limit),
                       1,
                       UtcTimeText(),
                       logs ? LastUnits(*logs, maxLogLength) : std::string()};
    std::lock_guard lock(reportLock_);
    for (ExceptionNode& known : reportData_.exceptions) {
      if (known.message == node.message && known.stack == node.stack) {
        if (known.count < INT32_MAX) ++known.count;
        return;
      }
    }
    reportData_.exceptions.push_back(std::move(node));
  } catch (...) {
    // Reporting runs inside the callers' own failure handling and must never fail them.
  }
}

std::vector<ExceptionCollector::ExceptionNode> ExceptionCollector::PendingExceptions() const {
  std::lock_guard lock(reportLock_);
  return reportData_.exceptions;
}

std::string ExceptionCollector::ToJson(const std::vector<ExceptionNode>& exceptions) const {
  const ReportData& r = reportData_;
  JsonWriter writer;
  writer.SetPrettyPrint(false);
  writer.SetUseUTF8(true);
  writer.WriteObjectStart();
  const auto text = [&](const char* key, const std::string& value) {
    writer.WritePropertyName(key);
    writer.Write(value);
  };
  const auto number = [&](const char* key, int32_t value) {
    writer.WritePropertyName(key);
    writer.Write(value);
  };
  text("username", r.username);
  text("userid", r.userid);
  text("uuid", r.uuid);
  text("os", r.os);
  text("osFamily", r.osFamily);
  text("cpuName", r.cpuName);
  number("cpuCount", r.cpuCount);
  number("cpuFrequency", r.cpuFrequency);
  text("gpuName", r.gpuName);
  text("gpuDriver", r.gpuDriver);
  number("gpuMemory", r.gpuMemory);
  text("version", r.version);
  writer.WritePropertyName("memorySize");
  WriteSize(writer, r.memorySize);
  writer.WritePropertyName("diskSizes");
  writer.WriteArrayStart();
  for (const Size& size : r.diskSizes) WriteSize(writer, size);
  writer.WriteArrayEnd();
  writer.WritePropertyName("exceptions");
  writer.WriteArrayStart();
  for (const ExceptionNode& node : exceptions) WriteNode(writer, node);
  writer.WriteArrayEnd();
  number("reportVersion", r.reportVersion);
  text("language", r.language);
  text("platform", r.platform);
  text("channel", r.channel);
  writer.WriteObjectEnd();
  return writer.ToString();
}

std::vector<uint8_t> ExceptionCollector::ToBinaryData(std::string_view content) {
  const std::vector<uint8_t> packed = Gzip(content);
  std::vector<uint8_t> body;
  body.reserve(packed.size() + 6);
  AppendLittleEndian(body, static_cast<uint16_t>(contentVersion), 2);
  AppendLittleEndian(body, static_cast<uint32_t>(packed.size()), 4);
  body.insert(body.end(), packed.begin(), packed.end());
  return body;
}

void ExceptionCollector::Flush() {
  std::vector<ExceptionNode> batch;
  {
    std::lock_guard lock(reportLock_);
    if (reportData_.exceptions.empty()) return;
    batch.swap(reportData_.exceptions);
  }
  std::string json;
  try {
    json = ToJson(batch);
  } catch (...) {
    return;  // the batch is dropped without a word, as a report of a report would loop
  }
  engine::Debug::Log("Flush exceptions. count: " + ToText(static_cast<int64_t>(batch.size())));
  try {
    ReportForm form;
    for (const auto& [name, value] : fields_) form.fields.push_back({name, value});
    form.fields.push_back({"content", "Exception Count: " + ToText(static_cast<int64_t>(batch.size()))});
    if (compress_) {
      form.file = ToBinaryData(json);
    } else {
      form.file.assign(json.begin(), json.end());
    }
    SendRequest(std::move(form));
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("Failed to send exception: ") + error.what());
  }
}

void ExceptionCollector::SendRequest(ReportForm form) {
  ReapUploads();
  if (url.empty()) {
    engine::Debug::LogWarning("send exception failed: no report url");
    return;
  }
  // The post runs on its own thread so that the frame goes on; its outcome is logged on the main thread.
  uploads_.push_back(std::async(std::launch::async, [url = url, form = std::move(form)] {
    ReportPostResult result = PostReportForm(url, form);
    if (!result.delivered) {
      engine::MainThread::Post([error = std::move(result.error)] {
        engine::Debug::LogWarning("send exception failed: " + error);
      });
    }
  }));
}

void ExceptionCollector::ReapUploads() {
  std::erase_if(uploads_, [](const std::future<void>& upload) {
    return upload.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}

void ExceptionCollector::SetReportInterval(int32_t interval) {
  Ref<PriorityTimer> timer = PriorityTimer::Instance();
  if (timerHandle_ != 0) {
    if (timer) timer->delTimer(timerHandle_);
    timerHandle_ = 0;
  }
  reportInterval_ = interval;
  if (!timer) return;
  WeakRef<ExceptionCollector> self(RefTo(this));
  timerHandle_ = timer->addLoopTimer(interval, interval, [self] {
    if (Ref<ExceptionCollector> collector = self.Lock()) collector->Flush();
  });
}

void ExceptionCollector::SetVersion(const std::string& version) {
  reportData_.version = version;
  SetField("hotUpdateVersion", version);
}

void ExceptionCollector::SetUserName(const std::string& name) {
  reportData_.username = name;
  SetField("userName", name);
}

void ExceptionCollector::SetUserID(const std::string& id) {
  reportData_.userid = id;
  SetField("userID", id);
}

}  // namespace quillon
