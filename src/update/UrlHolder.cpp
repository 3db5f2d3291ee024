#include "update/UrlHolder.h"

#include <random>

namespace quillon {

const TypeInfo& UrlHolder::StaticType() {
  static const TypeInfo type = ClassBuilder<UrlHolder, Object>("Quillon.UrlHolder")
                                   .Field("startIndex", &UrlHolder::startIndex)
                                   .Field("index", &UrlHolder::index)
                                   .Build();
  return type;
}

UrlHolder::UrlHolder(std::vector<std::string> templates, bool randStart) : urls(std::move(templates)) {
  // The last template is never the first one tried, as the server lists have always been ordered.
  if (randStart && urls.size() > 1) {
    static thread_local std::mt19937 random{std::random_device{}()};
    startIndex = std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(urls.size()) - 2)(random);
  }
  index = startIndex;
}

std::string UrlHolder::Get() const {
  return index >= 0 && static_cast<size_t>(index) < urls.size() ? urls[static_cast<size_t>(index)]
                                                                : std::string();
}

std::string UrlHolder::Get(const std::string& channel, const std::string& platform,
                           const std::string& file) const {
  // Templates come from configuration, so they are filled by plain substitution, never as a pattern.
  const std::string pattern = Get();
  const std::string* values[] = {&channel, &platform, &file};
  std::string out;
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern[at] == '{' && at + 2 < pattern.size() && pattern[at + 2] == '}' && pattern[at + 1] >= '0' &&
        pattern[at + 1] <= '2') {
      out += *values[pattern[at + 1] - '0'];
      at += 2;
    } else {
      out += pattern[at];
    }
  }
  return out;
}

bool UrlHolder::Next() {
  if (urls.empty()) return false;
  index = (index + 1) % static_cast<int32_t>(urls.size());
  return index != startIndex;
}

}  // namespace quillon
