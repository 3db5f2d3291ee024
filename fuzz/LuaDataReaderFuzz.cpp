// Any text either reads as Lua-data or fails with the reader's own error; what reads writes back. The same
// bytes taken as a file's are decoded by their mark or refused, and what a UTF-16 or UTF-32 mark decodes is
// well-formed UTF-8 that the reader takes or refuses in the same way.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Unicode.h"
#include "data/json/JsonWriter.h"
#include "data/luadata/LuaDataDumper.h"
#include "data/luadata/LuaDataParser.h"
#include "data/reader/TextFile.h"

namespace {

void Read(std::string text) {
  try {
    quillon::Ref<quillon::JsonData> value = quillon::LuaDataParser(std::move(text)).Parse();
    quillon::LuaDataDumper::JsonToLua(value.Get());
  } catch (const quillon::LexException&) {
  } catch (const quillon::ParseException&) {
  } catch (const quillon::JsonException&) {  // deeper than the writer's limit, or a number it cannot hold
  } catch (const quillon::ArgumentError&) {  // a key given twice in one table
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Read(bytes);
  std::string decoded;
  try {
    decoded = quillon::DecodeText(bytes);
  } catch (const quillon::FormatError&) {
    return 0;
  }
  const bool utf8 = !(bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
                      bytes.starts_with(std::string("\0\0\xFE\xFF", 4)));
  if (!utf8 && !quillon::IsValidUtf8(decoded)) abort();
  if (decoded.find('\0') != std::string::npos) abort();
  if (decoded != bytes) Read(std::move(decoded));
  return 0;
}
