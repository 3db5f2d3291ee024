#include "net/sockets/IPTool.h"

#include "base/Text.h"
#include "net/sockets/Dns.h"
#include "net/sockets/HttpGet.h"
#include "net/sockets/SocketError.h"
#include "net/transport/NetServices.h"
#include "platform/engine/json/JsonReader.h"

namespace quillon::IPTool {
namespace {

constexpr std::string_view kChina = "中国";
constexpr std::string_view kTaiwan = "台湾";
constexpr std::string_view kHongKong = "香港";
constexpr std::string_view kMacao = "澳门";
constexpr int32_t kQueryTimeoutMs = 3000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the text holds four runs of ASCII digits joined by single dots, anywhere. A scan in one pass:
// texts come from scripts and server lists, of any length, so nothing here may recurse or backtrack.
bool HasIPv4Shape(std::string_view text) {
  int runs = 0;             // runs of digits in the chain that reaches the current character
  bool afterDigit = false;  // the previous character was a digit
  bool afterDot = false;    // the previous character was a dot that follows a run
  for (const char c : text) {
    if (IsDigit(c)) {
      if (!afterDigit) runs = afterDot ? runs + 1 : 1;
      if (runs == 4) return true;
      afterDigit = true;
      afterDot = false;
    } else {
      afterDot = c == '.' && afterDigit;
      if (!afterDot) runs = 0;
      afterDigit = false;
    }
  }
  return false;
}

bool IsDomainChar(char c) { return c != ':' && c != '/'; }

std::vector<IPAddress> OwnAddresses() { return Dns::GetHostAddresses(Dns::GetHostName()); }

void ReplaceAll(std::string& text, std::string_view word, std::string_view with) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + with.size()))
    text.replace(at, word.size(), with);
}

std::string TextField(const engine::JsonValue& object, std::string_view key) {
  const engine::JsonValue* value = object.Find(key);
  if (!value) throw FormatError("The answer has no field " + std::string(key));
  return value->IsString() ? value->AsString() : std::string();
}

}  // namespace

std::string ipUrl = "http://ip.geo.quillon.invalid/ipquery?ip=";

std::string TryResovleIpv6(std::string_view ip) {
  if (!HasIPv4Shape(ip)) return std::string(ip);
  if (auto address = IPAddress::TryParse(ip)) return address->MapToIPv6().ToString();
  NetServices::Log(LogSeverity::Warning, Format("Failed to convert ipv6: {0}, {1}", std::string(ip),
                                                "An invalid IP address was specified."));
  return std::string(ip);
}

std::optional<std::string> GetLocalIPAddress() {
  std::vector<IPAddress> addresses;
  try {
    addresses = OwnAddresses();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  for (const auto family : {AddressFamily::InterNetwork, AddressFamily::InterNetworkV6})
    for (const IPAddress& address : addresses)
      if (address.Family() == family) return address.ToString();
  return std::nullopt;
}

std::optional<std::string> GetAllIPAddress() {
  try {
    std::string all;
    for (const IPAddress& address : OwnAddresses()) all.append(address.ToString()).append(";");
    return all;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> Domain2IP(std::string_view domain) {
  try {
    const std::vector<IPAddress> addresses = Dns::GetHostAddresses(domain);
    if (addresses.empty()) throw SocketError(0, "No address for " + std::string(domain));
    return addresses.front().ToString();
  } catch (const std::exception& error) {
    NetServices::Log(LogSeverity::Warning, DescribeException(error));
    return std::nullopt;
  }
}

std::optional<std::string> GetDomain(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // The leftmost match of "[^:/]+\.[^:/]+" is always a whole stretch free of ':' and '/': the first one
  // with a dot that is neither its first nor its last character. Found by walking the stretches once.
  for (size_t start = 0; start < text.size();) {
    size_t end = start;
    while (end < text.size() && IsDomainChar(text[end])) ++end;
    if (end - start >= 3) {
      const std::string_view inner = text.substr(start + 1, end - start - 2);
      if (inner.find('.') != std::string_view::npos) return std::string(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return std::string();
}

std::optional<std::string> getIpData() {
  const HttpResponse response =
      HttpGet(ipUrl + GetLocalIPAddress().value_or(""), kQueryTimeoutMs, "application/json");
  if (response.status != 200) return std::nullopt;
  std::string text = DecodeBody(response);
  const size_t brace = text.find('{');
  if (brace == std::string::npos) throw FormatError("The answer holds no object");
  text.erase(0, brace);
  // The service writes its keys unquoted; the words are quoted wherever they appear.
  ReplaceAll(text, "city", "\"city\"");
  ReplaceAll(text, "province", "\"province\"");
  return text;
}

bool LocalIPIsChinaInland() {
  try {
    const std::optional<std::string> data = getIpData();
    if (!data) throw HttpError("The service did not answer with 200");
    // The object is read on its own; the script around it may close with ";".
    const engine::JsonValue answer =
        engine::ParseJson(std::string_view(*data).substr(0, data->rfind('}') + 1));
    const std::string province = TextField(answer, "province");
    const std::string city = TextField(answer, "city");
    return province == kChina && city != kTaiwan && city != kHongKong && city != kMacao;
  } catch (const std::exception& error) {
    NetServices::Log(LogSeverity::Info, DescribeException(error));
    return false;
  }
}

}  // namespace quillon::IPTool
