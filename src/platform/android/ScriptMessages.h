#pragma once
/// The string channel from the Java side to the scripts, and the form of the Java side's own events on it.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/json/JsonValue.h"

namespace quillon::android {

/// The engine object and its method that take every message of the Java side, with one string.
inline constexpr std::string_view kMessageObject = "SDKMessageCenter";
inline constexpr std::string_view kMessageMethod = "ReceiveMessageFromLocal";

/// Delivers a message to the scripts later, on the main thread, through the engine's call by object and
/// method name. Any thread.
void PostToScripts(std::string message);

/// An event of the Java side as the scripts read it: a JSON object whose "type" comes first, then
/// `fields` in their order, e.g. {"type":"networkChange","networkType":1}.
using EventField = std::pair<std::string_view, engine::JsonValue>;
std::string EventMessage(std::string_view type, std::initializer_list<EventField> fields = {});

}  // namespace quillon::android
