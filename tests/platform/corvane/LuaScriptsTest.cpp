/*
 * Drives the Lua script loaders through the library's exported functions, against real archives
 * written to a temporary folder. The fixture prepares one Lua state and two archives that share
 * the name shared.lua, so the search order shows in the result. Most checks are Lua chunks full of
 * asserts, and Run hands back the text of the first one that fails. The C++ checks then use the
 * same state, where stack balance and the moment a handle is released matter.
 */
#include "platform/corvane/LuaScripts.h"

#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <string>
#include <vector>

#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/CorvaneLibrary.h"
#include "platform/corvane/TempDir.h"

namespace quillon::corvane {
namespace {

using testing::CorvaneLibrary;
using testing::TempDir;
using testing::WriteAll;

// ASSERT_TRUE leaves only this helper: if a file is refused, the archive is not written and the
// calling test goes on without it.
void WriteScriptArchive(const std::string& path, std::vector<std::pair<std::string, std::string>> files) {
  ArchiveWriter writer;
  for (const auto& [name, text] : files) ASSERT_TRUE(writer.Add(name, text));
  WriteAll(path, *writer.Seal(kScriptArchiveText, {}));
}

// Serves both as the key an archive is sealed with and as the callback given when it is opened, so
// the bytes must be repeatable: 0, 7, 14 and so on up to 105 for 16 bytes.
void FillKey(uint8_t* buffer, int32_t length) {
  for (int32_t i = 0; i < length; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
}

class LuaScripts : public ::testing::Test {
 protected:
  void SetUp() override {
    state_ = luaL_newstate();
    luaL_openlibs(state_);
    CV(cv0001)(state_);
    // The text `return ...` gives back the arguments of its chunk, which lets a test see what
    // require passes to a module.
    WriteScriptArchive(dir_.File("patch.dat"),
                       {{"shared.lua", "return 'patched'"}, {"game/main.lua", "return ..."}});
    WriteScriptArchive(dir_.File("scripts.dat"),
                       {{"shared.lua", "return 'original'"}, {"only.lua", "return 42"}});
  }
  // Runs before dir_ is destroyed, so whatever the state holds is released while the folder still
  // exists.
  void TearDown() override { lua_close(state_); }

  /// Runs a chunk that has `paths` as a global; returns the error text, empty on success.
  std::string Run(const std::string& code) {
    // The earlier path has priority, so patch.dat must stay in front of scripts.dat.
    lua_pushstring(state_, (dir_.File("patch.dat") + "," + dir_.File("scripts.dat")).c_str());
    lua_setglobal(state_, "paths");
    if (luaL_dostring(state_, code.c_str()) == LUA_OK) return "";
    // The pointer belongs to the Lua value on the stack, so the text is copied before the pop.
    std::string error = lua_tostring(state_, -1);
    lua_pop(state_, 1);
    return error;
  }

  TempDir dir_;
  lua_State* state_ = nullptr;
};

TEST_F(LuaScripts, FileLoaderSearchesTheArchivesInOrderAtPositionTwo) {
  // The count is compared after each creation: it grows by one, table.remove brings it back, and
  // the second creation must raise it to count + 1 again. Position 1 has to remain the preload
  // searcher.
  EXPECT_EQ(Run(R"(
    local preload = package.searchers[1]
    local count = #package.searchers
    assert(cvlua.LuaFileLoader["function"](paths, "string") == true)
    assert(#package.searchers == count + 1 and package.searchers[1] == preload)
    assert(require("shared") == "patched", "the earlier archive wins")
    assert(require("only") == 42)
    assert(require("game.main") == "game.main", "dots are folders; the chunk gets the module name")
    local ok, message = pcall(require, "absent")
    assert(not ok and message:find("no file 'absent.lua' in the script archives", 1, true), message)
    -- The host removes the searcher before creating the loader again: still one of ours.
    table.remove(package.searchers, 2)
    assert(cvlua.LuaFileLoader["function"](paths, "string") == true)
    assert(#package.searchers == count + 1)
  )"),
            "");

  // The loader that the chunk created is fetched from the state. It finds only.lua, which just the
  // second archive holds.
  CvScriptLoader* loader = CV(cv0004)(state_);
  ASSERT_NE(loader, nullptr);
  CvFileData* data = CV(cv0005)(loader, "only.lua");
  ASSERT_NE(data, nullptr);
  // The length is asked first to size the string, then the bytes are copied into it, and data is
  // given back last.
  std::string text(CV(cv0007)(data), '\0');
  CV(cv0008)(data, reinterpret_cast<uint8_t*>(text.data()));
  CV(cv0009)(data);
  EXPECT_EQ(text, "return 42");
  EXPECT_EQ(CV(cv0005)(loader, "missing.lua"), nullptr);
}

TEST_F(LuaScripts, FileLoaderFailsWithoutChangingTheSearchers) {
  EXPECT_EQ(CV(cv0004)(state_), nullptr);
  // The pattern takes the text before the first comma, which is patch.dat, and "r+b" overwrites
  // one byte in place without emptying the file. One damaged archive fails the whole call,
  // although scripts.dat is intact.
  EXPECT_EQ(Run(R"(
    local count = #package.searchers
    local damaged = io.open(paths:match("^[^,]+"), "r+b"); damaged:seek("set", 40); damaged:write("!"); damaged:close()
    assert(cvlua.LuaFileLoader["function"](paths, "string") == false)
    assert(cvlua.LuaFileLoader["function"]("", "string") == false)
    assert(cvlua.LuaFileLoader["function"](paths, "binary") == false)
    assert(#package.searchers == count)
  )"),
            "");
  EXPECT_EQ(CV(cv0004)(state_), nullptr);
}

TEST_F(LuaScripts, ArchiveLoaderSharesTheArchiveWithItsHandle) {
  ArchiveWriter writer;
  writer.Add("dictionary/en", std::string("hello"));
  writer.Add("script", std::string("return 1 + 1"));
  std::vector<uint8_t> key(16);
  FillKey(key.data(), 16);
  WriteAll(dir_.File("locale.dat"), *writer.Seal("qla", key));

  const int top = lua_gettop(state_);
  // A successful open leaves exactly one value on the Lua stack, a function that takes an entry's
  // name. With 0 as the last argument it returns the entry's bytes, with 1 a compiled chunk.
  CvArchive* archive = CV(cv0010)(state_, dir_.File("locale.dat").c_str(), "qla", FillKey, 0);
  ASSERT_NE(archive, nullptr);
  ASSERT_EQ(lua_gettop(state_), top + 1);
  lua_setglobal(state_, "bytes");
  EXPECT_EQ(CV(cv0013)(archive, state_), 0);
  lua_setglobal(state_, "pushed");
  CV(cv0011)(archive);  // the Lua values keep the archive open

  CvArchive* compiling = CV(cv0010)(state_, dir_.File("locale.dat").c_str(), "qla", FillKey, 1);
  ASSERT_NE(compiling, nullptr);
  lua_setglobal(state_, "chunks");
  CV(cv0011)(compiling);

  // Both handles are released by now, and the forced collection would free an archive that no Lua
  // value kept alive.
  EXPECT_EQ(Run(R"(
    collectgarbage()
    assert(bytes("dictionary/en") == "hello" and pushed("dictionary/en") == "hello")
    assert(bytes("missing") == nil)
    assert(chunks("script")() == 2)
  )"),
            "");

  EXPECT_EQ(CV(cv0010)(state_, dir_.File("absent.dat").c_str(), "qla", FillKey, 0), nullptr);
  EXPECT_EQ(lua_gettop(state_), top);  // nothing is pushed for an archive that did not open
  // A null archive still pushes a value, nil, so the stack has to be popped here too.
  EXPECT_EQ(CV(cv0013)(nullptr, state_), -1);
  EXPECT_TRUE(lua_isnil(state_, -1));
  lua_pop(state_, 1);
}

}  // namespace
}  // namespace quillon::corvane
