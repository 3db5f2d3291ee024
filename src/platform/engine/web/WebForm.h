#pragma once
/// A web request form: named text and binary fields that a request posts as one multipart/form-data
/// body (RFC 7578).

#include <cstdint>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Ref.h"
#include "base/Text.h"
#include "base/TypeInfo.h"

namespace quillon::engine {

/// Fields keep the order in which they were added; a name may repeat. Main thread.
class WebForm final : public Extends<WebForm, Object> {
 public:
  static const TypeInfo& StaticType();

  /// A text field, sent as UTF-8.
  void AddField(const std::string& name, const std::string& value);
  /// A binary field; the file name and the content type may be left out, and the content type is then
  /// "application/octet-stream".
  void AddBinaryData(const std::string& name, std::string bytes,
                     const NullableString& fileName = std::nullopt,
                     const NullableString& mimeType = std::nullopt);

  /// The body to post: every field in order, between boundaries that occur in none of them.
  std::string Data() const;
  /// The header the body needs: "Content-Type" with the multipart type and the body's boundary.
  OrderedMap<std::string, std::string> Headers() const;
  int32_t FieldCount() const { return static_cast<int32_t>(fields_.size()); }

 private:
  struct Field {
    std::string name;
    std::string bytes;
    NullableString fileName;
    NullableString mimeType;
    bool binary = false;
  };
  std::string Boundary() const;

  std::vector<Field> fields_;
};

}  // namespace quillon::engine
