#include "net/probe/SinglePing.h"

#include <chrono>

#include "base/Error.h"
#include "base/Text.h"
#include "net/transport/NetServices.h"

namespace quillon {

const TypeInfo& SinglePing::StaticType() {
  static const TypeInfo type = ClassBuilder<SinglePing, Object>("SinglePing").Build();
  return type;
}

int32_t SinglePing::GetPingTime() const {
  const int32_t successes = successCount.load();
  return successes <= 0 ? kNoAnswer : totalPingTime.load() / successes;
}

void SinglePing::RunAttempts(std::function<void()> attempts, std::string_view kind,
                             std::function<void()> finish) {
  Ref<SinglePing> self(this);
  NetServices::RunJob(
      [self, attempts = std::move(attempts), kind = std::string(kind), finish = std::move(finish)] {
        try {
          attempts();
        } catch (const std::exception& error) {
          NetServices::Log(LogSeverity::Warning, DescribeException(error));
        }
        if (finish) finish();
        if (self->verbose)
          NetServices::Log(LogSeverity::Info, Format("[ping]{0} ping finish: address: {1}, ping: {2}", kind,
                                                     self->address, self->GetPingTime()));
        self->PostComplete();
      });
}

void SinglePing::CountSuccess(int32_t milliseconds) {
  successCount.fetch_add(1);
  totalPingTime.fetch_add(milliseconds);
}

void SinglePing::PostComplete() {
  Ref<SinglePing> self(this);
  NetServices::PostToMainThread([self] { self->Complete(); });
}

void SinglePing::Complete() {
  if (auto hook = completeCallback) hook(Ref<SinglePing>(this));
}

int64_t SinglePing::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace quillon
