/*
 * Feeds JSON documents to the loader, from strings and from a file on a search path, and checks
 * which server entry it settles on and which settings it keeps. The choice depends on the channel
 * and server in GameAppInfo as well as on the document, so those are set before loading. Passing
 * several documents to one loader shows what carries over from one to the next. A missing or
 * malformed document is expected to show up in the log and not as an exception.
 */
#include "runtime/config/GameConfigLoader.h"

#include "RuntimeTest.h"
#include "content/files/FileSystem.h"
#include "core/config/GameAppInfo.h"

namespace quillon::testing {
namespace {

class GameConfigLoaderTest : public RuntimeTest {
 protected:
  /// The name of the entry a document's servers give, "null" for none.
  std::string Choice(const std::string& servers) {
    // A new loader for each call, so that no entry or choice of an earlier case can carry over.
    GameConfigLoader loader;
    loader.LoadFromText(R"({"servers": )" + servers + "}");
    return loader.cdnConfig ? loader.cdnConfig->name : "null";
  }
};

TEST_F(GameConfigLoaderTest, ChoosesByChannelThenServerNameThenEn) {
  GameAppInfo::channel = "zv_release";
  struct Case {
    const char* server;
    const char* servers;
    const char* chosen;
  };
  // The channel list is split at commas and compared exactly: in the second row the item is "
  // zv_release" with its space, so the channel does not match and the entry named "en" is taken.
  // With neither a channel nor a name to match, the third row gives none. "jp" is found by name
  // although "en" stands before it, and falls back on "en" when missing. Of two channel matches
  // the first wins.
  const Case cases[] = {
      {"en", R"([{"name":"asia","channels":"zv_test,zv_release"},{"name":"en"}])", "asia"},
      {"en", R"([{"name":"asia","channels":"zv_test, zv_release"},{"name":"en"}])", "en"},
      {"en", R"([{"name":"asia","channels":"zv_test"}])", "null"},
      {"jp", R"([{"name":"en"},{"name":"jp"}])", "jp"},
      {"jp", R"([{"name":"en","channels":""},{"name":"other"}])", "en"},
      {"en", R"([{"name":"first","channels":"zv_release"},{"name":"second","channels":"zv_release"}])",
       "first"},
  };
  for (const Case& c : cases) {
    GameAppInfo::server = c.server;
    EXPECT_EQ(Choice(c.servers), c.chosen) << c.servers;
  }
}

TEST_F(GameConfigLoaderTest, DocumentOverwritesOnlyItsKeysAndReplacesTheServerList) {
  GameConfigLoader loader;
  loader.LoadFromText(R"({"enableHostHotUpdate": false, "autoCheckInterval": 30, "unknown": 1,
                          "servers": [{"name":"en","patchURL":"http://a/{0},http://b/{0}"}]})");
  EXPECT_FALSE(loader.enableHostHotUpdate);
  // The document holds the integer 30, which has to be accepted for a float setting.
  EXPECT_EQ(loader.autoCheckInterval, 30.0f);
  // This and the next setting are not named in the document and keep their defaults; the unknown
  // key does no harm.
  EXPECT_EQ(loader.promotPatchSizeThreshold4G, 10.0f);
  EXPECT_EQ(loader.launchBG, "ui/loadingbg/bj.jpg");
  ASSERT_EQ(loader.servers.size(), 1u);
  // The comma-separated addresses and their placeholders are kept as one raw string; loading
  // neither splits nor fills them.
  EXPECT_EQ(loader.servers[0]->patchURL, "http://a/{0},http://b/{0}");

  // An empty array replaces the list instead of adding nothing to it, and the earlier choice goes
  // with it. The host setting stays false because this document does not name it.
  loader.LoadFromText(R"({"servers": []})");
  EXPECT_TRUE(loader.servers.empty());
  EXPECT_FALSE(loader.cdnConfig);
  EXPECT_FALSE(loader.enableHostHotUpdate);
  EXPECT_EQ(log.Count(engine::LogType::Log, "Best CDN Config: null"), 1);
}

TEST_F(GameConfigLoaderTest, MalformedDocumentIsLoggedAndTheChoiceStillRuns) {
  GameConfigLoader loader;
  loader.LoadFromText(R"({"servers": [{"name":"en"}]})");
  // The text ends before the closing bracket and brace. The entry "en" loaded just before must not
  // survive this, and neither may the choice that pointed to it.
  loader.LoadFromText(R"({"servers": [{"name":"en"})");
  EXPECT_EQ(log.Count(engine::LogType::Exception, "game-config.cfg"), 1);
  EXPECT_TRUE(loader.servers.empty());
  EXPECT_FALSE(loader.cdnConfig);
}

TEST_F(GameConfigLoaderTest, UpdateReadsTheShippedFileAndWrapsTheVideoLists) {
  // The loader opens the file by its bare name, so the folder written to below has to be on the
  // search path.
  FileSystem::AddSearchPath(Path("cache"), false);
  GameConfigLoader loader;
  // Nothing has been written yet, so this call must end in a logged error and leave the loader
  // usable for the next one.
  loader.Update();
  EXPECT_EQ(log.Count(engine::LogType::Error, "Failed to open game config file: game-config.cfg"), 1);

  Write(
      "cache/game-config.cfg",
      R"({"showLaunchVideoSDKs": "googleplay,oriel", "showLaunchEndVideoSDKs": "mall", "servers": [{"name":"en"}]})");
  loader.Update();
  // With a comma at both ends, each name can be looked up together with its commas. So "google" is
  // refused, because ",google," does not occur although "googleplay" does.
  EXPECT_EQ(loader.showLaunchVideoSDKs, ",googleplay,oriel,");
  EXPECT_EQ(log.Count(engine::LogType::Log, "Load Game Config file:game-config.cfg"), 1);
  ASSERT_TRUE(loader.cdnConfig);
  struct Case {
    const char* sdk;
    bool start;
    bool end;
  };
  for (const Case& c : {Case{"googleplay", true, true}, Case{"oriel", true, true},
                        Case{"google", false, true}, Case{"steam", false, true}}) {
    EXPECT_EQ(loader.CanShowLaunchVideo(c.sdk), c.start) << c.sdk;
    // "all" matches as a substring, here inside "mall".
    EXPECT_EQ(loader.CanShowLaunchEndVideo(c.sdk), c.end) << c.sdk;
  }
  // A list the next document does not name is wrapped once more and still matches the same names.
  Write("cache/game-config.cfg", R"({"servers": []})");
  loader.Update();
  EXPECT_EQ(loader.showLaunchVideoSDKs, ",,googleplay,oriel,,");
  EXPECT_TRUE(loader.CanShowLaunchVideo("oriel"));
  // A new loader that has read no document refuses the start video even for a name accepted above.
  EXPECT_FALSE(GameConfigLoader().CanShowLaunchVideo("googleplay"));
}

}  // namespace
}  // namespace quillon::testing
