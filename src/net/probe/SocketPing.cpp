#include "net/probe/SocketPing.h"

#include <array>
#include <charconv>
#include <chrono>
#include <ctime>

#include "base/Error.h"
#include "core/time/TimeTool.h"
#include "net/FrameFormat.h"
#include "net/MessageDumper.h"
#include "net/sockets/SocketError.h"
#include "net/transport/NetServices.h"

namespace quillon {
namespace {

constexpr int16_t kKeepAliveKind = 1;

int32_t ParsePort(std::string_view text) {
  int32_t port = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    throw FormatError("Input string was not in a correct format: " + std::string(text));
  return port;
}

}  // namespace

const TypeInfo& SocketPing::StaticType() {
  static const TypeInfo type = ClassBuilder<SocketPing, SinglePing>("SocketPing").Build();
  return type;
}

void SocketPing::Start() {
  maxPingCount = 1;
  const size_t colon = address.find(':');
  if (colon == std::string::npos) return Complete();
  const std::string_view rest = std::string_view(address).substr(colon + 1);
  const int32_t parsedPort = ParsePort(rest.substr(0, rest.find(':')));
  host = address.substr(0, colon);
  port = parsedPort;
  connection_ = MakeRef<SocketConnection>(SocketKind::Stream);
  connection_->verbose = verbose;
  connection_->timeout = timeout / 1000;
  connection_->nonBlocking = true;
  connection_->onConnectedCallback =
      Delegate<void(bool)>::Bind(Ref<SocketPing>(this), &SocketPing::OnConnectedCallback);
  connection_->connect(host, port);
}

std::vector<uint8_t> SocketPing::KeepAliveMessage() const {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  KeepAlivePayload clock;
  clock.timeZone = static_cast<int64_t>(TimeTool::GetTimeZone());
  clock.time = std::chrono::duration_cast<std::chrono::seconds>(now).count();
  clock.ping = 0;
  NetStreamWriter payload(kKeepAlivePayloadLength);
  WriteKeepAlive(payload, clock);
  MessageDumper dumper(kDefaultMagicNumber);
  const BodyHeader header{kKeepAliveKind, kProbeCmd, static_cast<int16_t>(successCount.load())};
  MessageDumper::Result frame = dumper.Dump(header, payload.Written());
  frame.data.resize(static_cast<size_t>(frame.length));
  return frame.data;
}

void SocketPing::OnConnectedCallback(bool ok) {
  Ref<SocketConnection> connection = std::exchange(connection_, nullptr);
  if (!ok) return Complete();
  socket_ = connection->getResult();
  connection->destroy();
  RunAttempts([this] { Attempt(); }, "socket", [this] { CloseSocket(); });
}

void SocketPing::Attempt() {
  try {
    socket_->SetBlocking(true);
    socket_->setSendTimeout(timeout);
    socket_->setReceiveTimeout(timeout);
  } catch (const std::exception& error) {
    NetServices::Log(LogSeverity::Warning, DescribeException(error));
    return;
  }
  const int64_t start = NowMs();
  const std::vector<uint8_t> frame = KeepAliveMessage();
  for (size_t sent = 0; sent < frame.size();) {
    const int32_t count = socket_->Send(std::span(frame).subspan(sent));
    if (count <= 0) throw SocketError(0, "The probe frame could not be sent");
    sent += static_cast<size_t>(count);
  }
  std::array<uint8_t, 1024> answer;
  socket_->Receive(answer);  // any answer counts, a closed connection included
  CountSuccess(static_cast<int32_t>(NowMs() - start));
}

void SocketPing::CloseSocket() {
  if (!socket_) return;
  socket_->Close();
  socket_ = nullptr;
}

}  // namespace quillon
