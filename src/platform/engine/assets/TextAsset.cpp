/*
 * Holds a file's bytes and offers them as text by viewing the same storage, so nothing is copied.
 */
#include "platform/engine/assets/TextAsset.h"

namespace quillon::engine {

const TypeInfo& TextAsset::StaticType() {
  static const TypeInfo type = ClassBuilder<TextAsset, Asset>("Engine.TextAsset").Build();
  return type;
}

std::string_view TextAsset::text() const {
  std::string_view text = bytes_;
  // Only the view is shortened: the bytes EF BB BF 41 read as "A", while bytes() still has all
  // four. The view points into bytes_ and must not outlive it.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

void TextAsset::OnDestroyed() {
  bytes_ = {};
  Asset::OnDestroyed();
}

}  // namespace quillon::engine
