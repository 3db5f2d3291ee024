#include "platform/lua/Memory.h"

#include <dlfcn.h>

#include <cstdlib>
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

void* OnSmallBlocks(void* data, void* block, size_t, size_t newSize) {
  const auto& allocator = *static_cast<const SmallBlockAllocator*>(data);
  if (newSize == 0) {
    allocator.release(block);
    return nullptr;
  }
  return allocator.reallocate(block, newSize);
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
