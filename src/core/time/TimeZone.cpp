#include "core/time/TimeZone.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>

#include "base/Text.h"

namespace quillon {

namespace {

std::string OffsetText(int32_t offset) {
  const int32_t minutes = (offset < 0 ? -offset : offset) / 60;
  std::string text = offset < 0 ? "(UTC-" : "(UTC+";
  text += Format("{0:D2}:{1:D2})", minutes / 60, minutes % 60);
  return text;
}

// The zone the C library reads from the TZ variable or /etc/localtime. Only the library's thread-safe
// conversion is used: its global offset variables are written by every refresh, on any thread.
class SystemTimeZone final : public TimeZone {
 public:
  explicit SystemTimeZone(std::string id) : id_(std::move(id)) { tzset(); }
  const std::string& Id() const override { return id_; }
  int32_t StandardOffset() const override {
    // Daylight saving never lasts the whole year: one of now and half a year either side is standard.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    constexpr int64_t kHalfYear = 182 * 86'400;
    int32_t offset = 0;
    for (int64_t instant : {now, now + kHalfYear, now - kHalfYear}) {
      bool daylight = false;
      if (!Convert(instant, offset, daylight)) return 0;
      if (!daylight) return offset;
    }
    return offset;
  }
  int32_t OffsetAt(int64_t unixSeconds) const override {
    int32_t offset = 0;
    bool daylight = false;
    return Convert(unixSeconds, offset, daylight) ? offset : StandardOffset();
  }

 private:
  bool Convert(int64_t unixSeconds, int32_t& offset, bool& daylight) const {
    Refresh();
    const time_t instant = static_cast<time_t>(unixSeconds);
    struct tm local {};
    if (localtime_r(&instant, &local) == nullptr) return false;
    offset = static_cast<int32_t>(local.tm_gmtoff);
    daylight = local.tm_isdst > 0;
    return true;
  }
  // A refresh reads the zone file again, so that a zone the user changes takes effect; the clocks ask
  // for offsets many times a frame, so it runs at most once a second.
  void Refresh() const {
    using namespace std::chrono;
    const int64_t second = duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
    int64_t last = lastRefresh_.load(std::memory_order_relaxed);
    if (second != last && lastRefresh_.compare_exchange_strong(last, second, std::memory_order_relaxed))
      tzset();
  }

  std::string id_;
  mutable std::atomic<int64_t> lastRefresh_{0};
};

bool IsPosixZoneRule(std::string_view rule) {
  // "CST-8", "<+08>-8", "CET-1CEST,M3.5.0,M10.5.0/3": a name of three letters or more, or one in angle
  // brackets, followed by an offset.
  size_t at = 0;
  if (!rule.empty() && rule[0] == '<') {
    at = rule.find('>');
    if (at == std::string_view::npos) return false;
    ++at;
  } else {
    while (at < rule.size() && ((rule[at] >= 'A' && rule[at] <= 'Z') || (rule[at] >= 'a' && rule[at] <= 'z')))
      ++at;
    if (at < 3) return false;
  }
  return at < rule.size() && (rule[at] == '+' || rule[at] == '-' || (rule[at] >= '0' && rule[at] <= '9'));
}

// The operating system's zone, or null when it cannot be found.
Ref<TimeZone> FindSystemZone() {
  std::error_code error;
  const char* setting = std::getenv("TZ");
  if (setting == nullptr) {
    if (!std::filesystem::exists("/etc/localtime", error)) return nullptr;
    const auto target = std::filesystem::read_symlink("/etc/localtime", error);
    const std::string path = error ? std::string("Local") : target.string();
    const auto zoneinfo = path.find("zoneinfo/");
    return MakeRef<SystemTimeZone>(zoneinfo == std::string::npos ? path : path.substr(zoneinfo + 9));
  }
  std::string_view name = setting;
  if (!name.empty() && name[0] == ':') name.remove_prefix(1);
  if (name.empty()) return MakeRef<SystemTimeZone>("UTC");
  if (IsPosixZoneRule(name)) return MakeRef<SystemTimeZone>(std::string(name));
  const std::filesystem::path file =
      name[0] == '/' ? std::filesystem::path(name) : std::filesystem::path("/usr/share/zoneinfo") / name;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  return MakeRef<SystemTimeZone>(std::string(name));
}

std::mutex& InstalledMutex() {
  static std::mutex mutex;
  return mutex;
}
Ref<TimeZone>& Installed() {
  static Ref<TimeZone> zone;
  return zone;
}

// The system zone is looked up again only when the zone setting changes, as clocks read it every frame.
Ref<TimeZone> CachedSystemZone() {
  static std::optional<std::string> lastSetting;
  static bool looked = false;
  static Ref<TimeZone> zone;
  const char* setting = std::getenv("TZ");
  std::optional<std::string> current = setting ? std::optional<std::string>(setting) : std::nullopt;
  if (!looked || current != lastSetting) {
    zone = FindSystemZone();
    lastSetting = std::move(current);
    looked = true;
  }
  return zone;
}

}  // namespace

std::string TimeZone::ToString() const { return OffsetText(StandardOffset()) + " " + Id(); }

FixedTimeZone::FixedTimeZone(std::string id, int32_t offsetSeconds, std::string displayName)
    : id_(std::move(id)), offset_(offsetSeconds), displayName_(std::move(displayName)) {}

std::string FixedTimeZone::ToString() const { return OffsetText(offset_) + " " + displayName_; }

namespace LocalTimeZone {

Ref<TimeZone> Get() {
  std::lock_guard lock(InstalledMutex());
  if (Installed()) return Installed();
  return CachedSystemZone();
}

void Install(Ref<TimeZone> zone) {
  std::lock_guard lock(InstalledMutex());
  Installed() = std::move(zone);
}

int32_t OffsetAt(int64_t unixSeconds) {
  Ref<TimeZone> zone = Get();
  return zone ? zone->OffsetAt(unixSeconds) : 0;
}

}  // namespace LocalTimeZone

}  // namespace quillon
