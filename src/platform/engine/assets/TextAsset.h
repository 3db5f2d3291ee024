#pragma once

#include <string>
#include <string_view>

#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// A file's bytes, as shipped, and the same bytes read as UTF-8 text. Main thread.
class TextAsset : public Extends<TextAsset, Asset> {
 public:
  static const TypeInfo& StaticType();

  TextAsset() = default;
  /// An asset holding `text`, as scripts make one.
  explicit TextAsset(std::string text) : bytes_(std::move(text)) {}
  TextAsset(std::string name, std::string bytes) : Extends(std::move(name)), bytes_(std::move(bytes)) {}

  /// The bytes exactly as shipped.
  const std::string& bytes() const { return bytes_; }
  /// The bytes as text, without a leading UTF-8 byte-order mark.
  std::string_view text() const;

 protected:
  void OnDestroyed() override;

 private:
  std::string bytes_;
};

}  // namespace quillon::engine
