#pragma once

#include <string_view>

#include "platform/engine/json/JsonValue.h"

namespace quillon::engine {

/// Deepest nesting of arrays and objects a document may have; deeper text is an error, not a stack
/// overflow.
inline constexpr int kJsonMaxDepth = 512;

/// Reads one strict JSON document (RFC 8259: no comments, no trailing commas, no duplicate keys, UTF-8
/// only; a leading byte-order mark is skipped). Throws JsonError "file:line:column: message", the column
/// counted in characters from 1; `fileName` may be empty. Any thread.
JsonValue ParseJson(std::string_view text, std::string_view fileName = {});

}  // namespace quillon::engine
