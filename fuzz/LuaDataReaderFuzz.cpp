// Any text either reads as Lua-data or fails with the reader's own error; what reads writes back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/json/JsonWriter.h"
#include "data/luadata/LuaDataDumper.h"
#include "data/luadata/LuaDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    quillon::Ref<quillon::JsonData> value =
        quillon::LuaDataParser(std::string(reinterpret_cast<const char*>(data), size)).Parse();
    quillon::LuaDataDumper::JsonToLua(value.Get());
  } catch (const quillon::LexException&) {
  } catch (const quillon::ParseException&) {
  } catch (const quillon::JsonException&) {  // deeper than the writer's limit, or a number it cannot hold
  } catch (const quillon::ArgumentError&) {  // a key given twice in one table
  }
  return 0;
}
