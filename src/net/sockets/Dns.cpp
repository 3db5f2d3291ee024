#include "net/sockets/Dns.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>

#include "net/sockets/SocketError.h"

namespace quillon::Dns {
namespace {

std::mutex lookupMutex;
NameLookup replacedLookup;

}  // namespace

void SetNameLookup(NameLookup lookup) {
  std::lock_guard lock(lookupMutex);
  replacedLookup = std::move(lookup);
}

std::vector<IPAddress> GetHostAddresses(std::string_view host) {
  if (auto literal = IPAddress::TryParse(host)) return {*literal};
  NameLookup lookup;
  {
    std::lock_guard lock(lookupMutex);
    lookup = replacedLookup;
  }
  if (lookup) return lookup(host);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;  // one entry an address rather than one a socket type
  addrinfo* found = nullptr;
  const std::string name(host);
  if (const int code = getaddrinfo(name.c_str(), nullptr, &hints, &found); code != 0)
    throw SocketError(code, "No such host is known: " + name + " (" + gai_strerror(code) + ")");
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owner(found, &freeaddrinfo);
  std::vector<IPAddress> addresses;
  for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
    const auto endPoint = IPEndPoint::FromSockaddr(entry->ai_addr);
    if (endPoint && std::find(addresses.begin(), addresses.end(), endPoint->address) == addresses.end())
      addresses.push_back(endPoint->address);
  }
  return addresses;
}

std::string GetHostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) throw SocketError::FromErrno("gethostname");
  return name;
}

}  // namespace quillon::Dns
