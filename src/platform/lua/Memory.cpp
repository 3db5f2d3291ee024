#include "platform/lua/Memory.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>

namespace quillon::lua {

namespace {

LuaMemory chosen = LuaMemory::SmallBlocks;

/// The entry points of the small-block allocator.
struct SmallBlockAllocator {
  void* (*reallocate)(void* block, size_t size) = nullptr;
  void (*release)(void* block) = nullptr;
};

// The library also exports malloc and free, and linking it would hand it every allocation of the
// process. Loaded with its symbols kept local, it serves only the calls made through these pointers.
SmallBlockAllocator* LoadSmallBlocks() {
#if QUILLON_LUA_C_HEAP_ONLY
  return nullptr;
#else
  static SmallBlockAllocator* const loaded = []() -> SmallBlockAllocator* {
    void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SmallBlockAllocator allocator;
    allocator.reallocate = reinterpret_cast<void* (*)(void*, size_t)>(dlsym(library, "mi_realloc"));
    allocator.release = reinterpret_cast<void (*)(void*)>(dlsym(library, "mi_free"));
    if (allocator.reallocate == nullptr || allocator.release == nullptr) return nullptr;
    return &allocator;
  }();
  return loaded;
#endif
}

/// The largest block the small-block allocator serves; larger ones come from the C heap. Its gain is in the
/// small tables and strings scripts churn through; whole large messages (64 KB strings) came out slower on
/// it than on the C heap.
constexpr size_t kLargestSmallBlock = 16 * 1024;

void* OnSmallBlocks(void* data, void* block, size_t oldSize, size_t newSize) {
  const auto& small = *static_cast<const SmallBlockAllocator*>(data);
  // With a block Lua passes its size, which tells whose it is; without one, oldSize is a type tag.
  const bool wasSmall = block == nullptr || oldSize <= kLargestSmallBlock;
  const auto release = [&](void* gone) { wasSmall ? small.release(gone) : std::free(gone); };
  if (newSize == 0) {
    release(block);
    return nullptr;
  }
  const bool willBeSmall = newSize <= kLargestSmallBlock;
  if (block == nullptr || wasSmall == willBeSmall)
    return willBeSmall ? small.reallocate(block, newSize) : std::realloc(block, newSize);
  // Across the bound the block moves to the other allocator; on failure Lua keeps the old one.
  void* moved = willBeSmall ? small.reallocate(nullptr, newSize) : std::malloc(newSize);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, std::min(oldSize, newSize));
  release(block);
  return moved;
}

void* OnCHeap(void*, void* block, size_t, size_t newSize) {
  if (newSize == 0) {
    std::free(block);
    return nullptr;
  }
  return std::realloc(block, newSize);
}

}  // namespace

void SetMemoryForNewStates(LuaMemory memory) { chosen = memory; }

bool SmallBlocksAvailable() { return LoadSmallBlocks() != nullptr; }

lua_State* NewStateOnChosenMemory() {
  SmallBlockAllocator* smallBlocks = chosen == LuaMemory::SmallBlocks ? LoadSmallBlocks() : nullptr;
  if (smallBlocks != nullptr) return lua_newstate(&OnSmallBlocks, smallBlocks);
  return lua_newstate(&OnCHeap, nullptr);
}

}  // namespace quillon::lua
