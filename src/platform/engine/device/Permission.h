#pragma once
/// The device's run-time permissions, as the player grants them.

#include <string>
#include <string_view>

namespace quillon::engine {

/// A request never blocks: the answer arrives later, when the player has chosen. This platform holds the
/// granted names itself; tests grant and refuse them. Main thread.
namespace Permission {
inline constexpr const char* Microphone = "android.permission.RECORD_AUDIO";
bool HasUserAuthorizedPermission(std::string_view permission);
/// Asks the player; counted, so that a test can see it was asked.
void RequestUserPermission(std::string_view permission);
/// How many requests were made for the permission.
int RequestCount(std::string_view permission);
/// Grants or withdraws, as the player would in the system settings.
void SetGranted(std::string_view permission, bool granted);
}  // namespace Permission

}  // namespace quillon::engine
