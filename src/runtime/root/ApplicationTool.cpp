/*
 * Watches the screen from Start until OnDestroy and turns engine callbacks into script events.
 * Start stores the current size and registers a repeating timer whose ticks run Poll. Poll
 * compares the device facts with the stored size, hands a change to GameRuntime, and then resets a
 * portrait orientation if that is asked for.
 */
#include "runtime/root/ApplicationTool.h"

#include "base/Text.h"
#include "core/events/EventDispatcher.h"
#include "core/time/TimeTool.h"
#include "core/timer/PriorityTimer.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/log/Debug.h"
#include "runtime/root/GameRuntime.h"

namespace quillon {

const TypeInfo& ApplicationTool::StaticType() {
  static const TypeInfo type = ClassBuilder<ApplicationTool, engine::Behaviour>("Quillon.ApplicationTool")
                                   .Field("disallowPortriat", &ApplicationTool::disallowPortriat)
                                   .Build();
  return type;
}

void ApplicationTool::Start() {
  screenWidth = engine::Device::Facts().screenWidth;
  screenHeight = engine::Device::Facts().screenHeight;
  if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) {
    // The timer's callback holds only a weak reference, so the timer does not keep the component
    // alive; a tick after its end does nothing.
    WeakRef<ApplicationTool> self(RefTo(this));
    timerHandle = timer->addLoopTimer(kPollSeconds, kPollSeconds, [self] {
      if (Ref<ApplicationTool> tool = self.Lock()) tool->Poll();
    });
  }
}

void ApplicationTool::OnApplicationFocus(bool focused) {
  engine::Debug::Log("Application Focus:" + ToText(focused));
  EventDispatcher::Emit(std::string("application.focus"), focused);
}

void ApplicationTool::OnApplicationPause(bool paused) {
  engine::Debug::Log("Application Pause:" + ToText(paused));
  EventDispatcher::Emit(std::string("application.pause"), paused);
}

void ApplicationTool::OnApplicationQuit() { engine::Debug::Log("Application Quit"); }

void ApplicationTool::OnDestroy() {
  // The handle is still 0 when Start never ran or found no timer, so there is nothing to delete.
  if (timerHandle == 0) return;
  if (Ref<PriorityTimer> timer = PriorityTimer::Instance()) timer->delTimer(timerHandle);
  timerHandle = 0;
}

void ApplicationTool::Poll() {
  const engine::DeviceFacts& facts = engine::Device::Facts();
  if (facts.screenWidth != screenWidth || facts.screenHeight != screenHeight) {
    // Stored before the report, so one change is reported once; without a live runtime it is not
    // reported later either.
    screenWidth = facts.screenWidth;
    screenHeight = facts.screenHeight;
    if (Ref<GameRuntime> runtime = GameRuntime::instance())
      runtime->OnResolutionChange(screenWidth, screenHeight);
  }
  const bool portrait = facts.orientation == engine::ScreenOrientation::Portrait ||
                        facts.orientation == engine::ScreenOrientation::PortraitUpsideDown;
  if (!disallowPortriat || !portrait) return;
  const int64_t now = TimeTool::GetTimeMills();
  // The first portrait poll resets at once, because the limit starts at 0. A reset at 10000 moves
  // the limit to 12000: a poll at 11999 does nothing, one at 12000 may reset again.
  if (now < nextResetOrientationTime) return;
  nextResetOrientationTime = now + kOrientationResetMillis;
  engine::Device::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  engine::Debug::LogWarning("Screen orientation is portrait, auto reset to Landscape");
}

}  // namespace quillon
