#include "platform/engine/web/WebForm.h"

#include <algorithm>

#include "base/TypeInfo.h"

namespace quillon::engine {

namespace {

// Quotes and line breaks would end a header's quoted name early; they are escaped as browsers do.
std::string QuotedHeaderValue(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') {
      quoted += "%22";
    } else if (c == '\r') {
      quoted += "%0D";
    } else if (c == '\n') {
      quoted += "%0A";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// A content type is a header value of its own: a line break in it would start another header.
std::string HeaderSafe(const std::string& text) {
  std::string safe = text;
  std::erase_if(safe, [](char c) { return c == '\r' || c == '\n'; });
  return safe;
}

uint64_t Mix(uint64_t hash, std::string_view bytes) {
  for (unsigned char c : bytes) hash = (hash ^ c) * 0x100000001b3ULL;
  return hash;
}

}  // namespace

const TypeInfo& WebForm::StaticType() {
  static const TypeInfo type = ClassBuilder<WebForm, Object>("Engine.WebForm").Build();
  return type;
}

void WebForm::AddField(const std::string& name, const std::string& value) {
  fields_.push_back(Field{name, value, std::nullopt, std::nullopt, false});
}

void WebForm::AddBinaryData(const std::string& name, std::string bytes, const NullableString& fileName,
                            const NullableString& mimeType) {
  fields_.push_back(Field{name, std::move(bytes), fileName, mimeType, true});
}

// Derived from the content, so that the same form gives the same body in every run; a boundary that
// occurs in a field is passed over.
std::string WebForm::Boundary() const {
  uint64_t seed = 0xcbf29ce484222325ULL;
  for (const Field& field : fields_) seed = Mix(Mix(seed, field.name), field.bytes);
  for (uint64_t attempt = 0;; ++attempt) {
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t value = Mix(seed, std::string_view(reinterpret_cast<const char*>(&attempt), sizeof attempt));
    std::string boundary = "----QuillonForm";
    for (int i = 0; i < 16; ++i, value >>= 4) boundary += kDigits[value & 15];
    bool clash = std::any_of(fields_.begin(), fields_.end(), [&](const Field& field) {
      return field.bytes.find(boundary) != std::string::npos ||
             field.name.find(boundary) != std::string::npos;
    });
    if (!clash) return boundary;
  }
}

std::string WebForm::Data() const {
  const std::string boundary = Boundary();
  std::string body;
  for (const Field& field : fields_) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + QuotedHeaderValue(field.name);
    if (field.binary) {
      if (field.fileName) body += "; filename=" + QuotedHeaderValue(*field.fileName);
      body += "\r\nContent-Type: " + HeaderSafe(field.mimeType.value_or("application/octet-stream"));
    } else {
      body += "\r\nContent-Type: text/plain; charset=utf-8";
    }
    body += "\r\n\r\n" + field.bytes + "\r\n";
  }
  return body + "--" + boundary + "--\r\n";
}

OrderedMap<std::string, std::string> WebForm::Headers() const {
  OrderedMap<std::string, std::string> headers;
  headers.insert_or_assign("Content-Type", "multipart/form-data; boundary=" + Boundary());
  return headers;
}

}  // namespace quillon::engine
