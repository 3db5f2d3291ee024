#pragma once
/// The baseline of Lua's small-block memory: a benchmark run again with the Lua states it makes on the C
/// heap, as they were before, in the same run as the benchmark itself.

#include "platform/lua/Memory.h"

/// While alive, the Lua states made take their memory from the C heap.
struct LuaOnCHeap {
  LuaOnCHeap() { quillon::lua::SetMemoryForNewStates(quillon::lua::LuaMemory::CHeap); }
  ~LuaOnCHeap() { quillon::lua::SetMemoryForNewStates(quillon::lua::LuaMemory::SmallBlocks); }
  LuaOnCHeap(const LuaOnCHeap&) = delete;
  LuaOnCHeap& operator=(const LuaOnCHeap&) = delete;
};
