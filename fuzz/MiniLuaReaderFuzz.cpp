// Any text either reads as MiniLua assignments or fails with the reader's own error; what reads writes
// back, unless it holds a number Lua has no literal for.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/minilua/MiniLuaDump.h"
#include "data/minilua/MiniLuaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const quillon::MiniLua::Data root =
        quillon::MiniLua::Parser(std::string(reinterpret_cast<const char*>(data), size), "fuzz").parse();
    quillon::MiniLua::Dump::easyDump(root, 3);
  } catch (const quillon::MiniLua::InvalidToken&) {
  } catch (const quillon::MiniLua::InvalidExpresion&) {
  } catch (const quillon::ArgumentError&) {  // 1e999 reads as infinity, which has no literal
  }
  return 0;
}
