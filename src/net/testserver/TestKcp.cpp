/*
 * Drives one UDP client through the component's life: Start creates and connects it, Update pumps
 * it each frame, and OnDestroy ends it. OnTestSend can be called by name through the registered
 * type and queues numbered test messages on that client.
 */
#include "net/testserver/TestKcp.h"

#include <vector>

#include "base/Text.h"
#include "net/transport/NetServices.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {
namespace {

constexpr int32_t kTestMessageSize = 100;
constexpr int32_t kTestCmd = 1;

}  // namespace

const TypeInfo& TestKcp::StaticType() {
  static const TypeInfo type = ClassBuilder<TestKcp, engine::Behaviour>("Quillon.TestKcp")
                                   .Field("host", &TestKcp::host)
                                   .Field("port", &TestKcp::port)
                                   .Field("sendCount", &TestKcp::sendCount)
                                   .Field("sendIndex", &TestKcp::sendIndex)
                                   .Method("OnTestSend", &TestKcp::OnTestSend)
                                   .Build();
  return type;
}

void TestKcp::Start() {
  // The host and port are read once here; changing the fields later does not move the connection.
  udpClient = MakeRef<UdpKcpClient>();
  udpClient->Connect(host, port);
}

void TestKcp::Update() {
  if (udpClient) udpClient->Update();
}

void TestKcp::OnDestroy() {
  if (udpClient) udpClient->Destroy();
}

void TestKcp::OnTestSend() {
  NetServices::Log(LogSeverity::Info, "send message: " + ToText(sendIndex));
  for (int32_t i = 0; i < sendCount; ++i) {
    std::vector<uint8_t> buffer(kTestMessageSize);
    // Only the first byte differs; the rest stay zero. From 254, three messages carry 254, 255 and
    // 0. The index advances even when there is no client.
    buffer[0] = sendIndex++;
    if (udpClient)
      udpClient->SendMessage(kTestCmd, udpClient->GenMessageID(), std::move(buffer), kTestMessageSize);
  }
}

}  // namespace quillon
