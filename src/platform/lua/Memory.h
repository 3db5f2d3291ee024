#pragma once
/// Where a Lua state's blocks come from. Scripts make and drop small tables and strings all the time, which
/// a small-block allocator serves in a fraction of the C heap's time.

struct lua_State;

namespace quillon::lua {

enum class LuaMemory {
  /// The small-block allocator for blocks up to 16 KB, the C heap for larger ones; loaded beside the C
  /// heap so that the rest of the process keeps its own. The C heap alone where it is not installed, and in
  /// sanitizer builds, whose checks see only the C heap's blocks.
  SmallBlocks,
  /// The C heap's realloc and free: the benchmarks' baseline.
  CHeap,
};

/// The memory the states made from now on take. SmallBlocks unless a benchmark says otherwise. Main thread.
void SetMemoryForNewStates(LuaMemory memory);

/// Whether SmallBlocks is served by the small-block allocator rather than the C heap in this process.
bool SmallBlocksAvailable();

/// A new Lua state on the chosen memory, or null when it cannot be made.
lua_State* NewStateOnChosenMemory();

}  // namespace quillon::lua
