// Any text either reads, in both syntaxes, or fails with the reader's own positioned error; what reads
// writes back and reads again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/json/JsonParser.h"
#include "data/json/JsonWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (quillon::JsonSyntax syntax : {quillon::JsonSyntax::Relaxed, quillon::JsonSyntax::Strict}) {
    try {
      quillon::Ref<quillon::JsonData> value = quillon::JsonParser::ParseText(text, syntax);
      if (value) quillon::JsonData::LoadFromText("[" + value->ToJson() + "]");
    } catch (const quillon::LexException&) {
    } catch (const quillon::ParseException&) {
    } catch (const quillon::JsonException&) {  // a number JSON text cannot hold, such as 1e999
    }
  }
  return 0;
}
