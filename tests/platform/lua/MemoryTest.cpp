/*
 * Checks that scripts compute the same results on either allocator and that blocks land on the
 * expected heap. The allocator is a setting held outside the state and read when a State is built,
 * so each helper sets it, builds the state and at once puts SmallBlocks back. The first test
 * compares both choices with the standalone interpreter; the second calls a state's allocator
 * directly and asks mimalloc which blocks it owns.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <memory>
#include <string>

#include "platform/lua/Memory.h"
#include "platform/lua/State.h"

namespace quillon::lua {
namespace {

// Tables and strings of many sizes made, grown, shrunk and dropped, then a digest of what survived.
constexpr const char* kChurn = R"(
  local kept, digest = {}, 0
  for round = 1, 40 do
    local t = {}
    for i = 1, round * 500 do t[i] = string.rep(string.char(65 + i % 26), (i * 7 + round) % 300) end
    local joined = table.concat(t, ",", 1, round * 50)
    kept[round % 7] = {joined, t[#t], #t}
    for i = #t, 1, -3 do t[i] = nil end
    collectgarbage(round % 5 == 0 and "collect" or "step")
    digest = (digest * 31 + #joined + #(t[2] or "")) % 1000000007
  end
  local big = string.rep("x", 5000000)
  for k, v in pairs(kept) do digest = (digest * 31 + k + #v[1] + #v[2] + v[3]) % 1000000007 end
  result = digest .. " " .. #big .. " " .. big:sub(-3)
)";

// The script travels inside single shell quotes, so kChurn must not contain a single quote itself.
// io.write adds no newline, which lets the output be compared exactly.
std::string ChurnInInterpreter() {
  const std::string command = std::string("lua5.3 -e '") + kChurn + " io.write(result)'";
  // If popen fails the pointer is null: pclose is not called, the loop is skipped and the empty
  // result stops the test at its ASSERT_FALSE.
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), &pclose);
  std::string out;
  char buffer[256];
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
  return out;
}

std::string ChurnInState(LuaMemory memory) {
  SetMemoryForNewStates(memory);
  State state;
  // Restored before the script runs, so even a failing script leaves the setting as later states
  // expect it.
  SetMemoryForNewStates(LuaMemory::SmallBlocks);
  state.DoString(kChurn);
  lua_getglobal(state.Raw(), "result");
  // Copied before the pop, because Lua may collect the string once nothing refers to it.
  std::string result = lua_tostring(state.Raw(), -1);
  lua_pop(state.Raw(), 1);
  return result;
}

TEST(LuaMemory, ScriptsRunOnEitherMemoryAsTheInterpreterRunsThem) {
  const std::string expected = ChurnInInterpreter();
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ChurnInState(LuaMemory::SmallBlocks), expected);
  EXPECT_EQ(ChurnInState(LuaMemory::CHeap), expected);
}

// The small-block allocator serves the states that chose it and nothing else: the process's malloc stays
// the C heap's.
TEST(LuaMemory, OnlyTheStatesTakeTheSmallBlockAllocator) {
  if (!SmallBlocksAvailable()) GTEST_SKIP() << "no small-block allocator in this build or on this machine";
  // RTLD_NOLOAD only finds a library already in the process, so the question goes to the copy in
  // use and no second one is loaded.
  void* library = dlopen("libmimalloc.so.2", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  const auto owns = reinterpret_cast<bool (*)(const void*)>(dlsym(library, "mi_is_in_heap_region"));
  ASSERT_NE(owns, nullptr);
  const auto blockOf = [&](LuaMemory memory, size_t size = 64) {
    SetMemoryForNewStates(memory);
    State state;
    SetMemoryForNewStates(LuaMemory::SmallBlocks);
    void* data = nullptr;
    const lua_Alloc allocate = lua_getallocf(state.Raw(), &data);
    // For a new block Lua's allocator takes the kind of object in place of the old size.
    void* block = allocate(data, nullptr, LUA_TTABLE, size);
    const bool small = owns(block);
    // A new size of 0 frees the block. Ownership is read before this, while the pointer is still
    // valid.
    allocate(data, block, size, 0);
    return small;
  };
  EXPECT_TRUE(blockOf(LuaMemory::SmallBlocks));
  EXPECT_FALSE(blockOf(LuaMemory::CHeap));
  EXPECT_FALSE(blockOf(LuaMemory::SmallBlocks, 64 * 1024)) << "large blocks stay on the C heap";

  // A block that grows past the bound moves to the C heap with its bytes, and back when it shrinks.
  SetMemoryForNewStates(LuaMemory::SmallBlocks);
  State state;
  void* data = nullptr;
  const lua_Alloc allocate = lua_getallocf(state.Raw(), &data);
  auto* block = static_cast<unsigned char*>(allocate(data, nullptr, LUA_TSTRING, 1000));
  // A pattern that differs between neighbours, cut to a byte: block[100] holds 700 % 256 = 188.
  for (int i = 0; i < 1000; ++i) block[i] = static_cast<unsigned char>(i * 7);
  // The old size has to be the true one, as Lua's allocator contract requires.
  block = static_cast<unsigned char*>(allocate(data, block, 1000, 100000));
  EXPECT_FALSE(owns(block));
  block = static_cast<unsigned char*>(allocate(data, block, 100000, 500));
  EXPECT_TRUE(owns(block));
  int same = 0;
  // Only the first 500 bytes survive the shrink, and each must have come through both moves.
  for (int i = 0; i < 500; ++i) same += block[i] == static_cast<unsigned char>(i * 7);
  EXPECT_EQ(same, 500);
  allocate(data, block, 500, 0);
  void* fromMalloc = std::malloc(64);
  EXPECT_FALSE(owns(fromMalloc));
  std::free(fromMalloc);
  // Drops just the reference that dlopen took; state is destroyed after this line and still has
  // memory to free.
  dlclose(library);
}

}  // namespace
}  // namespace quillon::lua
