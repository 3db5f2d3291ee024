/*
 * Runs maxPingCount timed requests one after another through the base class's RunAttempts,
 * counting each good answer with its duration in milliseconds.
 */
#include "net/probe/HttpPing.h"

#include "net/sockets/HttpGet.h"
#include "net/transport/NetServices.h"

namespace quillon {

const TypeInfo& HttpPing::StaticType() {
  static const TypeInfo type = ClassBuilder<HttpPing, SinglePing>("HttpPing").Build();
  return type;
}

void HttpPing::Start() {
  RunAttempts([this] { Attempts(); }, "http");
}

void HttpPing::Attempts() {
  for (int32_t attempt = 0; attempt < maxPingCount; ++attempt) {
    try {
      const int64_t start = NowMs();
      if (HttpGet(address, timeout).status == 200) CountSuccess(static_cast<int32_t>(NowMs() - start));
    } catch (const std::exception& error) {
      // Caught inside the loop, so a failed request uses up its own attempt and the rest still
      // run.
      NetServices::Log(LogSeverity::Warning, DescribeException(error));
    }
  }
}

}  // namespace quillon
