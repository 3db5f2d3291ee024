#pragma once
/// The log lines of the file and content layer, through the engine log. Any thread.

#include <string_view>

namespace quillon::ContentLog {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// A warning: the context text followed by the error's text.
void Failure(std::string_view context, std::string_view error);

}  // namespace quillon::ContentLog
