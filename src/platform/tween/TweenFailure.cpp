/*
 * Sends exceptions caught while running a tween to the engine's log.
 */
#include "platform/engine/log/Debug.h"
#include "platform/tween/Tween.h"

namespace quillon::tween {

void ReportTweenFailure(const std::exception& error) { engine::Debug::LogException(error); }

}  // namespace quillon::tween
