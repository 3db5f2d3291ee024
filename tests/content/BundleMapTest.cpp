/*
 * Feeds manifests as JSON text to the map that leads from asset paths to bundle names. Most tests
 * query one shared manifest for records, dependencies, default extensions and language folders.
 * The last one replaces it with broken or empty manifests to see which tables remain.
 */
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "base/Error.h"
#include "content/bundles/AssetBundleMap.h"
#include "content/files/StorageName.h"
#include "core/config/GameConfig.h"

namespace quillon {
namespace {

using testing::LogCapture;

// The entries are chosen for edge cases: ui/icon.prefab is listed twice with different bundles,
// shared.bundle has no dependency field, layout/launch.bundle has no files, and hello.png exists
// both plain and in the enus folder.
constexpr std::string_view kManifest = R"({
  "version": 3, "numBundles": 9, "rawFiles": ["x"], "unknown": {"a": 1},
  "bundles": [
    {"bundleName": "ui.bundle", "dependencies": ["shared.bundle"]},
    {"bundleName": "shared.bundle"},
    {"bundleName": "fr.bundle", "dependencies": []},
    {"bundleName": "layout/launch.bundle"}
  ],
  "files": [
    {"path": "ui/icon.prefab", "bundleName": "shared.bundle"},
    {"path": "ui/icon.prefab", "bundleName": "ui.bundle"},
    {"path": "ui/icon.png", "bundleName": "ui.bundle"},
    {"path": "enus/ui/hello.png", "bundleName": "shared.bundle"},
    {"path": "ui/hello.png", "bundleName": "ui.bundle"},
    {"path": "dede/ui/only.png", "bundleName": "fr.bundle"}
  ]})";

class BundleMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetContentConfig();
    GameConfig::enableAssetBundle = true;
    ASSERT_TRUE(map.LoadFromText(kManifest));
  }
  void TearDown() override { testing::ResetContentConfig(); }
  AssetBundleMap map;
};

TEST_F(BundleMapTest, RecordsAndTheirDependencies) {
  EXPECT_EQ(map.BundleCount(), 4u);
  const Ref<AssetBundleData> ui = map.GetAssetBundleData("ui.bundle");
  ASSERT_TRUE(ui);
  ASSERT_EQ(ui->dependentBundles.size(), 1u);
  // The dependency is the same record that a lookup returns, not a copy. It stands after ui.bundle
  // in the manifest, so links can only be made once all bundles have been read.
  EXPECT_EQ(ui->dependentBundles[0], map.GetAssetBundleData("shared.bundle"));
  EXPECT_TRUE(map.GetAssetBundleData("shared.bundle")->dependencies.empty());  // absent field: empty list
  EXPECT_FALSE(map.GetAssetBundleData("UI.bundle"));
  EXPECT_EQ(map.GetBundleDisplayName("ui.bundle"), "ui.bundle");
}

TEST_F(BundleMapTest, CandidatePaths) {
  EXPECT_EQ(map.FindBundleName("ui/icon"), "ui.bundle");  // the default extension, and the later record wins
  // Asset paths ignore case, unlike bundle names, where UI.bundle finds nothing.
  EXPECT_EQ(map.FindBundleName("UI/Icon.PNG"), "ui.bundle");
  EXPECT_EQ(map.FindBundleName("ui/none.png"), "");
  // No file entry has this path. It resolves because it is itself the name of a bundle.
  EXPECT_EQ(map.FindBundleName("layout/launch.bundle"), "layout/launch.bundle");
  GameConfig::enableEncryptPath = true;  // the bundle file must then be its storage name
  EXPECT_EQ(map.FindBundleName("layout/launch.bundle"), "");
}

TEST_F(BundleMapTest, LanguageFoldersComeFirst) {
  struct Case {
    const char* language;
    const char* path;
    const char* bundle;
  };
  for (const Case& c :
       {Case{"dede", "ui/hello.png", "shared.bundle"}, Case{"zhcn", "ui/hello.png", "ui.bundle"},
        Case{"enus", "ui/hello.png", "shared.bundle"}, Case{"dede", "ui/only.png", "fr.bundle"},
        Case{"zhcn", "ui/only.png", ""}}) {
    // There is no dede/ui/hello.png, so dede falls back to the enus folder and gets shared.bundle.
    // For zhcn that fallback is not used: hello.png comes from the plain path, and only.png is not
    // found.
    EXPECT_EQ(map.ResolveBundleName(c.path, c.language), c.bundle) << c.language << " " << c.path;
  }
}

TEST_F(BundleMapTest, BrokenManifests) {
  LogCapture log;
  EXPECT_FALSE(map.LoadFromText("not json"));
  EXPECT_FALSE(map.LoadFromText("[1]"));
  EXPECT_FALSE(map.LoadFromText(R"({"bundles": 3})"));
  // Text that is not JSON or has the wrong shape is logged and gives false. Well-formed manifests
  // that contradict themselves, tried below, throw instead.
  EXPECT_EQ(log.Count(engine::LogType::Error), 3u);
  EXPECT_TRUE(log.Contains("Failed load asset bundle info from json"));
  EXPECT_EQ(map.BundleCount(), 4u);  // the old tables stay

  EXPECT_THROW(map.LoadFromText(R"({"bundles": [{"bundleName": "a"}, {"bundleName": "a"}]})"), FormatError);
  EXPECT_THROW(map.LoadFromText(R"({"bundles": [{"bundleName": "a", "dependencies": ["b"]}]})"), FormatError);
  // The three bundles depend on each other in a ring, a on b, b on c and c on a, so no load order
  // could satisfy them.
  EXPECT_THROW(map.LoadFromText(R"({"bundles": [{"bundleName": "a", "dependencies": ["b"]},
                                                {"bundleName": "b", "dependencies": ["c"]},
                                                {"bundleName": "c", "dependencies": ["a"]}]})"),
               FormatError);
  // The old tables also survive the throws, so a new manifest must be checked in full before it
  // replaces them.
  EXPECT_EQ(map.FindBundleName("ui/icon"), "ui.bundle");
  // An empty object is a valid manifest and replaces the tables with empty ones, unlike the
  // failures above.
  EXPECT_TRUE(map.LoadFromText("{}"));
  EXPECT_EQ(map.BundleCount(), 0u);
}

}  // namespace
}  // namespace quillon
