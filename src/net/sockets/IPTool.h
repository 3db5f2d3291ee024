#pragma once
/// Address helpers for the scripts and the probes: the device's own addresses, name resolution, the host
/// part of a URL, the IPv4-mapped form, and whether the device's network location lies in mainland
/// China. All synchronous and stateless, so any thread may call them; lookups block for as long as the
/// network takes.

#include <optional>
#include <string>
#include <string_view>

namespace quillon::IPTool {

/// Base address of the geolocation service; the device's address is appended. A setting, set at
/// start-up.
extern std::string ipUrl;

/// The IPv4-mapped IPv6 text (::ffff:a.b.c.d) of a text holding an IPv4 address; anything else
/// unchanged. An IPv4-like text that is no address logs a warning and comes back unchanged.
std::string TryResovleIpv6(std::string_view ip);
/// The device's first IPv4 address, else its first IPv6 one; nothing when the lookups fail.
std::optional<std::string> GetLocalIPAddress();
/// Every address of the device, each followed by ";"; nothing when the lookups fail.
std::optional<std::string> GetAllIPAddress();
/// The first address a name resolves to; nothing, with a warning, on a failure.
std::optional<std::string> Domain2IP(std::string_view domain);
/// The host part of a URL or host:port text: the first stretch free of ':' and '/' that holds a '.'; empty
/// when there is none; nothing for an empty text.
std::optional<std::string> GetDomain(std::string_view text);
/// The service's answer as JSON text: cut to the first '{', its keys city and province quoted; nothing
/// for a status other than 200. Throws when there is no answer.
std::optional<std::string> getIpData();
/// Whether the service places the device in mainland China; false on any failure (logged as info).
bool LocalIPIsChinaInland();

}  // namespace quillon::IPTool
