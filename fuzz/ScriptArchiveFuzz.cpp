// Feeds the script archive road: the input as the body of a script archive sealed as anyone can seal one
// (its key is empty), opened as the script host opens it, and every entry found by name and compiled as
// the script loader compiles it, into a state that never runs what it compiled.

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/corvane/ArchiveSeal.h"
#include "platform/corvane/KeyedArchive.h"
#include "platform/corvane/LuaScripts.h"

using namespace quillon::corvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyedArchive::Open(std::span<const uint8_t>(data, size), kScriptArchiveText, {});

  if (size < 8) return 0;
  ArchiveEnvelope envelope;
  envelope.entryCount = uint32_t{data[0]} | uint32_t{data[1]} << 8;
  envelope.body.assign(data + 8, data + size);
  envelope.indexSize = (uint32_t{data[4]} | uint32_t{data[5]} << 8) % (envelope.body.size() + 1);
  const std::optional<std::vector<uint8_t>> sealed = SealArchive(kScriptArchiveText, envelope, {});
  if (!sealed) return 0;
  std::shared_ptr<const KeyedArchive> archive = KeyedArchive::Open(*sealed, kScriptArchiveText, {});
  if (!archive) return 0;
  const ScriptLoader loader({archive});
  std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
  for (const std::string& name : archive->Names()) {
    if (std::optional<std::vector<uint8_t>> bytes = loader.Find(name)) {
      CompileChunk(state.get(), *bytes, "@" + name);
      lua_settop(state.get(), 0);
    }
  }
  return 0;
}
