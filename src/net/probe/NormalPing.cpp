/*
 * Measures a host with ICMP echoes. Start extracts the domain from the address and hands Attempts
 * to RunAttempts; Attempts resolves the domain once and sends every echo to the first address
 * found.
 */
#include "net/probe/NormalPing.h"

#include "base/Text.h"
#include "net/sockets/Dns.h"
#include "net/sockets/IPTool.h"
#include "net/sockets/IcmpEcho.h"
#include "net/sockets/SocketError.h"
#include "net/transport/NetServices.h"

namespace quillon {

const TypeInfo& NormalPing::StaticType() {
  static const TypeInfo type = ClassBuilder<NormalPing, SinglePing>("NormalPing").Build();
  return type;
}

void NormalPing::Start() {
  domain = IPTool::GetDomain(address).value_or("");
  if (verbose)
    NetServices::Log(LogSeverity::Info, Format("[ping]start: address: {0}, domain: {1}, timeout: {2}",
                                               address, domain, timeout));
  RunAttempts([this] { Attempts(); }, "normal");
}

void NormalPing::Attempts() {
  // Failures before the loop, such as a name that does not resolve, end the whole run, whereas an
  // exception inside it costs one attempt.
  const std::vector<IPAddress> addresses = Dns::GetHostAddresses(domain);
  if (addresses.empty()) throw SocketError(0, "No address for " + domain);
  const IPAddress target = addresses.front();
  IcmpEcho echo(target.Family());
  for (int32_t attempt = 1; attempt <= maxPingCount; ++attempt) {
    try {
      const IcmpEcho::Reply reply = echo.Send(target, timeout);
      // Replies with another status are not counted and show up only in the verbose log.
      if (reply.status == IcmpEcho::Status::Success) CountSuccess(reply.roundTripMs);
      if (verbose)
        NetServices::Log(
            LogSeverity::Info,
            Format("[ping]step {4}: address: {0}, ping: {1}, ip: {2}, status: {3}", address,
                   reply.roundTripMs, reply.address.ToString(), IcmpEcho::StatusName(reply.status), attempt));
    } catch (const std::exception& error) {
      NetServices::Log(LogSeverity::Warning, DescribeException(error));
    }
  }
}

}  // namespace quillon
