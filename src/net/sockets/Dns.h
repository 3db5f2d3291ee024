#pragma once
/// Name lookups, blocking the calling thread for as long as the resolver takes. Any thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "net/sockets/IPAddress.h"

namespace quillon::Dns {

/// The addresses of a host, IPv4 and IPv6, in the resolver's order without repeats. An address in text
/// form is its own answer and asks no one. Throws SocketError when the lookup fails.
std::vector<IPAddress> GetHostAddresses(std::string_view host);
/// A lookup that answers for host names in place of the system resolver (address literals still answer
/// themselves), so that a test can give a name several addresses; an empty one restores the resolver.
using NameLookup = std::function<std::vector<IPAddress>(std::string_view host)>;
void SetNameLookup(NameLookup lookup);
/// This machine's own host name. Throws SocketError when it cannot be read.
std::string GetHostName();

}  // namespace quillon::Dns
