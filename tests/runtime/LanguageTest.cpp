/*
 * Covers where the game's texts come from: loose dictionary files, a sealed locale archive in
 * release mode, and a script table that takes the place of the loaded dictionary. InitLaunchText
 * loads by GameConfig's language and release mode, and GetText gives the key back when it finds no
 * text. Scripts can hold a loader for the archive's entries, so one test calls it after Clear has
 * closed the archive. The last test maps system languages to codes and codes to culture names.
 */
#include "runtime/text/Language.h"

#include "RuntimeTest.h"
#include "content/files/FileSystem.h"
#include "core/config/GameConfig.h"
#include "platform/corvane/ArchiveWriter.h"
#include "platform/corvane/ServiceKeys.h"
#include "platform/engine/device/Device.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaRef.h"

namespace quillon::testing {
namespace {

class LanguageTest : public RuntimeTest {
 protected:
  // Runs after the RuntimeTest constructor, which clears the file loaders and the language, so
  // both have to be set here for each test.
  LanguageTest() {
    FileSystem::AddSearchPath(Path("cache"), false);
    GameConfig::language = "enus";
  }
  // Writes the archive to the place release mode reads for "enus". ASSERT_TRUE needs a function
  // returning void and leaves only this helper, so after a failed seal the calling test goes on
  // without the file.
  void WriteLocaleArchive(const std::string& dictionary) {
    corvane::ArchiveWriter writer;
    writer.Add("dictionary/all_in_one.txt", dictionary);
    writer.Add("ui/title.txt", "Tarnwick");
    std::optional<std::vector<uint8_t>> sealed = writer.Seal("CVM", corvane::ServiceKeys::ArchiveKey());
    ASSERT_TRUE(sealed);
    Write("cache/locale/enus.dat", std::string(sealed->begin(), sealed->end()));
  }
  // Puts the table in a Lua global, then reaches it through the stack. The two pushed values, the
  // global table and texts, are popped at the end to leave the stack as it was.
  void SetTable(const std::string& body) {
    Scripts().DoString("texts = " + body);
    lua_State* L = Scripts().Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, "texts");
    Language::SetTextTable(lua::LuaTable::At(L, -1));
    lua::Pop(L, 2);
  }
};

TEST_F(LanguageTest, LooseFilesJoinOnKeyLinesWithTrimmedKeys) {
  // The order matters: b.txt is read after a.txt, so its "Failed" replaces "Oops  " for the same
  // key. The missing file between them costs only a warning.
  Language::localeFiles = {"a.txt", "missing.txt", "b.txt"};
  // Keys are trimmed but values are not, so " ui.error " becomes "ui.error" while "Oops  " keeps
  // its spaces. The last line is a key without a value and is left out; GetText would return
  // "dropped" either way, so the dictionary size is what proves it.
  Write("cache/locale/enus/dictionary/a.txt", " ui.error \nOops  \ndropped");
  Write("cache/locale/enus/dictionary/b.txt", "ui.ok\r\nOK\r\nui.error\r\nFailed\r\n");
  Language::InitLaunchText();
  EXPECT_EQ(Language::GetText("ui.ok"), "OK");
  EXPECT_EQ(Language::GetText("ui.error"), "Failed");
  EXPECT_EQ(Language::GetText("dropped"), "dropped");
  EXPECT_EQ(Language::Dictionary().size(), 2u);
  EXPECT_EQ(log.Count(engine::LogType::Warning,
                      "Failed to find launch text file: locale/enus/dictionary/missing.txt"),
            1);

  Language::localeFiles = {"a.txt"};
  // The dictionary is built anew, so the "Failed" from b.txt does not linger.
  Language::InitLaunchText();
  EXPECT_EQ(Language::GetText("ui.error"), "Oops  ");
}

TEST_F(LanguageTest, ScriptTableReplacesTheDictionaryAndMissingKeysComeBack) {
  Write("cache/locale/enus/dictionary/all_in_one.txt", "ui.error\nFailed\nhost.hint\nWait");
  Language::InitLaunchText();
  EXPECT_EQ(Language::GetText("ui.error"), "Failed");
  EXPECT_EQ(Language::GetText("nope"), "nope");

  SetTable(R"({["ui.ok"] = "OK", count = 3, fmt = "{0} of {1}", only = "{1}"})");
  // The metatable is set after the table was handed over, so it works only if lookups go to that
  // same table. For an absent key, __index returns nil or raises an error, and both must end in
  // the key being returned.
  Scripts().DoString(R"(setmetatable(texts, {__index = function(_, k)
    if k == "raise" then error("no") end end}))");
  EXPECT_EQ(Language::GetText("ui.ok"), "OK");
  EXPECT_EQ(Language::GetText("ui.error"), "ui.error");
  // The stored value is the number 3, not a string, and so counts as no text.
  EXPECT_EQ(Language::GetText("count"), "count");
  EXPECT_EQ(Language::GetText("raise"), "raise");
  const Variant args[] = {Variant(int64_t{2}), Variant(std::string("five"))};
  EXPECT_EQ(Language::GetTextFormat("fmt", args), "2 of five");
  // Only one argument is passed, so index 1 is out of range and the pattern comes back unfilled.
  EXPECT_EQ(Language::GetTextFormat("only", std::span(args, 1)), "{1}");

  // A reboot's InitLaunchText drops the table again.
  Language::InitLaunchText();
  EXPECT_EQ(Language::GetText("ui.error"), "Failed");
}

TEST_F(LanguageTest, LaunchGetTextTakesTheFirstKeyHoldingTheText) {
  Write("cache/locale/enus/dictionary/all_in_one.txt",
        "update.download.size\nFirst\nupdate.download\nSecond");
  Language::InitLaunchText();
  // The search is for a key that contains the text, in file order, so "update.download.size" wins
  // over the shorter key after it.
  EXPECT_EQ(Language::LaunchGetText("download"), "First");
  EXPECT_EQ(Language::LaunchGetText("absent"), "absent");
}

TEST_F(LanguageTest, ReleaseModeReadsTheArchiveAndItsLoaderDiesWithIt) {
  GameConfig::releaseMode = true;
  Language::InitLaunchText();
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to find launch package file: locale/enus.dat"), 1);

  // Values of the archive keep a carriage return; keys are trimmed.
  WriteLocaleArchive("ui.error\r\nFailed\r\nui.ok\nOK\nodd");
  Language::InitLaunchText();
  EXPECT_EQ(Language::GetText("ui.error"), "Failed\r");
  EXPECT_EQ(Language::GetText("ui.ok"), "OK");
  EXPECT_EQ(Language::Dictionary().size(), 2u);

  lua_State* L = Scripts().Raw();
  lua::PushGlobalTable(L);
  lua::PushFunction(L, &Language::GetLocaleData);
  // SetField takes the function off the stack, and the Pop after it removes the global table.
  lua::SetField(L, -2, "GetLocaleData");
  lua::Pop(L);
  Scripts().DoString(R"(
    loader = GetLocaleData()
    assert(loader("ui/title.txt") == "Tarnwick")
    assert(loader("missing.txt") == nil))");

  // A reboot clears the texts while the scripts keep their loader.
  Language::Clear();
  // The scripts still hold the old loader, so calling it must raise a Lua error that pcall can
  // catch instead of reading a closed archive. The last argument of find makes it search for the
  // message literally, not as a pattern.
  Scripts().DoString(R"(
    assert(GetLocaleData() == nil)
    local ok, message = pcall(loader, "ui/title.txt")
    assert(not ok and message:find("the locale data archive is closed", 1, true), tostring(message)))");
}

TEST_F(LanguageTest, SystemLanguageAndCulture) {
  struct Case {
    engine::SystemLanguage system;
    const char* code;
  };
  // All three Chinese variants share one code; Japanese has none of its own here and gives "enus".
  for (const Case& c : {Case{engine::SystemLanguage::Chinese, "zhcn"},
                        Case{engine::SystemLanguage::ChineseSimplified, "zhcn"},
                        Case{engine::SystemLanguage::ChineseTraditional, "zhcn"},
                        Case{engine::SystemLanguage::Japanese, "enus"}}) {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.systemLanguage = c.system;
    engine::Device::SetFacts(facts);
    EXPECT_EQ(Language::GetSystemLanguage(), c.code);
  }
  struct Culture {
    const char* code;
    const char* culture;
  };
  // A four-letter code is split in the middle and its second half put in capitals, so "enus" gives
  // "en-US", while "zh" stands as it is. "z" and "e1us" read as "zh" as well, and exactly two
  // errors are logged over the five rows.
  for (const Culture& c : {Culture{"zhcn", "zh-CN"}, Culture{"enus", "en-US"}, Culture{"zh", "zh"},
                           Culture{"z", "zh"}, Culture{"e1us", "zh"}}) {
    Language::SetSystemLanguage(c.code);
    EXPECT_EQ(Language::CurrentCulture(), c.culture) << c.code;
  }
  EXPECT_EQ(log.Count(engine::LogType::Error, "ArgumentError"), 2);
}

}  // namespace
}  // namespace quillon::testing
