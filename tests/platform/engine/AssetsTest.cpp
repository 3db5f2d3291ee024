/*
 * Follows asset data from serialized bytes to live objects: BundleWriter packs entries,
 * AssetBundle opens them from memory or disk, and Instantiate turns templates into game objects.
 * Panel and Tuning supply reflected fields that the JSON fills in, so references, asset links and
 * numbers can be compared after loading or cloning. SetUp has to register the types before a
 * bundle names them, and TearDown unloads whatever is left because loaded bundles are global state
 * shared between tests. The final test needs no bundle and checks Texture2D pixel order, formats
 * and refused input.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/assets/TextureFile.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/scene/ContentTypes.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon::engine::asset_fixture {

// Holds one field for each kind of link that cloning treats differently: a transform in the same
// tree, a list, an object that may lie outside the tree, an asset and a plain number.
class Panel : public Extends<Panel, Behaviour> {
 public:
  static const TypeInfo& StaticType();
  // Captures the title as it stands when Awake runs, which proves whether asset fields were filled
  // in beforehand.
  void Awake() override { titleAtAwake = title ? std::string(title->text()) : "none"; }

  Ref<Transform> button;
  std::vector<Ref<Transform>> rows;
  Ref<GameObject> outside;
  Ref<TextAsset> title;
  int32_t count = 0;
  std::string titleAtAwake;
};

const TypeInfo& Panel::StaticType() {
  // The strings are the keys of the "fields" object in the JSON, so renaming one here breaks
  // kUpdater. titleAtAwake is not registered, hence loading cannot fill it and only Awake writes
  // it.
  static const TypeInfo type = ClassBuilder<Panel, Behaviour>("Fixture.Panel")
                                   .Field("button", &Panel::button)
                                   .Field("rows", &Panel::rows)
                                   .Field("outside", &Panel::outside)
                                   .Field("title", &Panel::title)
                                   .Field("count", &Panel::count)
                                   .Build();
  return type;
}

class Tuning : public Extends<Tuning, DataAsset> {
 public:
  static const TypeInfo& StaticType();
  float gravity = 9.8f;
  Ref<TextAsset> notes;
  // Unregistered, so it counts real OnEnable calls and cannot be set from JSON.
  int32_t enabledCalls = 0;

 protected:
  void OnEnable() override { ++enabledCalls; }
};

const TypeInfo& Tuning::StaticType() {
  static const TypeInfo type = ClassBuilder<Tuning, DataAsset>("Fixture.Tuning")
                                   .Field("gravity", &Tuning::gravity)
                                   .Field("notes", &Tuning::notes)
                                   .Build();
  return type;
}

}  // namespace quillon::engine::asset_fixture

namespace quillon::engine {
namespace {
using namespace asset_fixture;

// The ids are local to the template. Both children come after the component that refers to them,
// so these references can only be resolved once the whole tree is known.
constexpr std::string_view kUpdater = R"({"objects": [{"name": "Updater", "transform": {"position": {"x": 5}},
  "components": [{"type": "Fixture.Panel", "fields": {"button": {"ref": 2}, "rows": [{"ref": 2}, {"ref": 3}],
                  "title": {"asset": "texts/title.txt"}, "count": 3}}],
  "children": [{"id": 2, "name": "Button"}, {"id": 3, "name": "Row"}]}]})";

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreTypes();
    RegisterContentTypes();
    TypeRegistry::Register<Panel, Tuning>();
  }
  // Passing true destroys the loaded assets as well, so none carries over into the next test.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  static std::string UiBundle() {
    BundleWriter writer("ui");
    writer.Add("UI/Updater.prefab", "Engine.Template", kUpdater);
    // The text starts with a three-byte UTF-8 byte order mark: 3 + 8 = 11 raw bytes, but only the
    // eight letters of "Updating" as text.
    writer.Add("texts/title.txt", "Engine.TextAsset", "\xEF\xBB\xBFUpdating");
    // The notes link gives a bare file name although the entry is stored under texts/, so it
    // depends on lookup by file name.
    writer.Add("tuning.asset", "Fixture.Tuning", R"({"gravity": 1.5, "notes": {"asset": "title.txt"}})");
    Texture2D texture(2, 1, TextureFormat::RGB24, false);
    texture.SetPixel(1, 0, Color(1, 0, 0, 1));
    writer.Add("icon.tex", "Engine.Texture2D", EncodeTextureFile(texture));
    // Unterminated JSON: the entry appears in the name list, but loading it has to fail.
    writer.Add("broken.prefab", "Engine.Template", "{");
    return writer.Bytes();
  }

  EngineLoop loop_;
};

TEST_F(AssetsTest, BundleFindsAssetsByFileNameIgnoringCaseAndReturnsTheSameObject) {
  const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(UiBundle());
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Name(), "ui");
  // Names come back in lower case and in the order they were added.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"ui/updater.prefab", "texts/title.txt", "tuning.asset", "icon.tex",
                                      "broken.prefab"}));
  const Ref<Asset> updater = bundle->LoadAsset("Updater.prefab");
  ASSERT_TRUE(updater);
  // A different folder prefix and different case still reach the object loaded above, so repeated
  // loads create no duplicates.
  EXPECT_EQ(bundle->LoadAsset("Assets/UI/UPDATER.prefab"), updater);
  // A template also answers a request for GameObject, while an unrelated type yields null.
  EXPECT_EQ(bundle->LoadAsset("updater.prefab", &GameObject::StaticType()), updater);
  EXPECT_EQ(bundle->LoadAsset("updater.prefab", &TextAsset::StaticType()), nullptr);
  EXPECT_EQ(bundle->LoadAsset("missing.prefab"), nullptr);
  EXPECT_EQ(bundle->LoadAsset("broken.prefab"), nullptr);  // logged, not thrown

  const Ref<TextAsset> title = bundle->LoadAsset<TextAsset>("title.txt");
  EXPECT_EQ(title->Name(), "title");
  EXPECT_EQ(title->text(), "Updating");
  EXPECT_EQ(title->bytes().size(), 11u);

  const Ref<Tuning> tuning = bundle->LoadAsset<Tuning>("tuning.asset");
  EXPECT_EQ(tuning->gravity, 1.5f);
  EXPECT_EQ(tuning->notes, title);
  EXPECT_EQ(tuning->enabledCalls, 1);

  const Ref<Texture2D> icon = bundle->LoadAsset<Texture2D>("icon.tex");
  EXPECT_EQ(icon->width(), 2);
  EXPECT_EQ(icon->GetPixel(1, 0), Color(1, 0, 0, 1));
  EXPECT_EQ(bundle->LoadAllAssets(&Texture::StaticType()).size(), 1u);
  // Four of the five entries load, the broken one adds nothing, and the sprite makes it five.
  EXPECT_EQ(bundle->LoadAllAssets().size(), 5u);  // the texture brings its sprite
}

TEST_F(AssetsTest, LoadsOfOneFileLiveApartAndUnloadKeepsOrDestroysAssets) {
  const auto path = std::filesystem::temp_directory_path() / "quillon-assets-ui.bundle";
  BundleWriter writer("ui");
  writer.Add("texts/title.txt", "Engine.TextAsset", "Updating");
  ASSERT_TRUE(writer.WriteTo(path));

  const Ref<AssetBundleCreateRequest> request = AssetBundle::LoadFromFileAsync(path);
  const Ref<AssetBundle> first = AssetBundle::LoadFromFile(path);
  // The request was started first, yet it stays pending until the loop runs a frame, even though
  // the same file has been loaded synchronously in between.
  EXPECT_FALSE(request->IsDone());
  loop_.Step(0.02f);
  ASSERT_TRUE(request->IsDone());
  const Ref<AssetBundle> second = request->assetBundle();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);

  const Ref<Asset> kept = first->LoadAsset("title.txt");
  const Ref<Asset> dropped = second->LoadAsset("title.txt");
  // Unloading with true destroys the bundle and what was loaded from it, and a Ref to a destroyed
  // object tests false. The first bundle holds its own copy of the entry and is unaffected.
  second->Unload(true);
  EXPECT_FALSE(second);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(first);
  EXPECT_EQ(first->LoadAsset("title.txt"), kept);
  first->Unload(false);
  EXPECT_FALSE(first);
  EXPECT_TRUE(kept);  // still held, still usable
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  std::string bytes = writer.Bytes();
  // One flipped bit leaves the size unchanged, so the refusal has to come from the content and not
  // from a wrong length.
  bytes[bytes.size() - 2] ^= 1;
  EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr);
  EXPECT_EQ(AssetBundle::LoadFromFile(path.string() + ".missing"), nullptr);
  std::filesystem::remove(path);
}

TEST_F(AssetsTest, TemplatesInstantiateWithInternalReferencesAndAssetsBeforeAwake) {
  const Ref<AssetBundle> bundle = AssetBundle::LoadFromMemory(UiBundle());
  const Ref<Template> updater = bundle->LoadAsset<Template>("updater.prefab");
  const Ref<GameObject> canvas = GameObject::Create("Canvas");
  // The offset parent makes local and world positions differ, so the two instantiation modes below
  // can be told apart.
  canvas->GetTransform()->SetPosition(Vector3(100, 0, 0));

  // By default the template position is local: x 5 under a parent at 100 is world x 105. Passing
  // true keeps it as the world position, so b stays at world x 5.
  const Ref<GameObject> a = Instantiate(updater, canvas->GetTransform());
  const Ref<GameObject> b = Instantiate(updater, canvas->GetTransform(), true);
  EXPECT_EQ(a->Name(), "Updater(Clone)");
  EXPECT_EQ(a->GetTransform()->LocalPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(b->GetTransform()->Position(), Vector3(5, 0, 0));
  const Ref<Panel> panel = a->GetComponent<Panel>();
  EXPECT_EQ(panel->button, a->GetTransform()->Find("Button"));
  ASSERT_EQ(panel->rows.size(), 2u);
  EXPECT_EQ(panel->rows[1], a->GetTransform()->Find("Row"));
  EXPECT_NE(panel->button, b->GetComponent<Panel>()->button);
  EXPECT_EQ(panel->titleAtAwake, "Updating");
  EXPECT_EQ(panel->count, 3);

  // The template outlives a forced unload of its bundle; its asset references then read as null.
  bundle->Unload(false);
  const Ref<GameObject> c = Instantiate(updater);
  EXPECT_EQ(c->GetComponent<Panel>()->titleAtAwake, "none");
}

TEST_F(AssetsTest, InstantiatingALiveObjectRemapsReferencesIntoTheCopy) {
  const Ref<GameObject> outside = GameObject::Create("Outside");
  const Ref<GameObject> original = GameObject::Create("Window");
  original->GetTransform()->SetPosition(Vector3(1, 2, 3));
  const Ref<GameObject> button = GameObject::Create("Button");
  button->GetTransform()->SetParent(original->GetTransform(), false);
  button->SetActive(false);
  const Ref<Panel> panel = original->AddComponent<Panel>();
  panel->button = button->GetTransform();
  // One entry lies inside the copied tree and one outside, so remapping has to be decided for each
  // element.
  panel->rows = {button->GetTransform(), outside->GetTransform()};
  panel->outside = outside;
  panel->count = 7;
  panel->SetEnabled(false);

  // Instantiating a component clones its whole game object and returns the matching component of
  // the clone.
  const Ref<Panel> copy = Instantiate(panel);
  const Ref<GameObject> window = copy->GetGameObject();
  EXPECT_EQ(window->Name(), "Window(Clone)");
  EXPECT_EQ(window->GetTransform()->Position(), Vector3(1, 2, 3));
  const Ref<Transform> copiedButton = window->GetTransform()->Find("Button");
  ASSERT_TRUE(copiedButton);
  EXPECT_NE(copiedButton, button->GetTransform());
  EXPECT_FALSE(copiedButton->GetGameObject()->ActiveSelf());
  EXPECT_EQ(copy->button, copiedButton);
  EXPECT_EQ(copy->rows, (std::vector<Ref<Transform>>{copiedButton, outside->GetTransform()}));
  EXPECT_EQ(copy->outside, outside);
  EXPECT_EQ(copy->count, 7);
  EXPECT_FALSE(copy->Enabled());
  EXPECT_EQ(panel->button, button->GetTransform());  // the original is untouched
}

TEST(Texture2D, PixelsFormatsAndRawData) {
  Texture2D rgba(2, 2);
  // Two levels: 2x2 and 1x1.
  EXPECT_EQ(rgba.mipmapCount(), 2);
  rgba.SetPixels32(std::vector<Color32>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
  // Each pixel takes four bytes, so byte 4 is the red of the second pixel.
  EXPECT_EQ(rgba.GetRawTextureData()[4], 5);
  EXPECT_EQ(rgba.GetPixels32()[2], Color32(9, 10, 11, 12));  // row 1 is the top row
  EXPECT_EQ(Color32(rgba.GetPixel(0, 1)), Color32(9, 10, 11, 12));
  EXPECT_THROW(rgba.GetPixel(2, 0), IndexError);
  EXPECT_THROW(rgba.SetPixels(std::vector<Color>(3)), ArgumentError);

  Texture2D small(1, 1, TextureFormat::RGB565, false, true);
  EXPECT_EQ(small.mipmapCount(), 1);
  EXPECT_TRUE(small.isLinear());
  // RGB565 gives green six bits, or 63 steps, so 0.5 returns only within 1/63. It has no alpha
  // bits, so 0.25 reads back as 1.
  small.SetPixel(0, 0, Color(1, 0.5f, 0, 0.25f));
  const Color back = small.GetPixel(0, 0);
  EXPECT_EQ(back.r, 1.0f);
  EXPECT_NEAR(back.g, 0.5f, 1.0f / 63);
  EXPECT_EQ(back.a, 1.0f);
  EXPECT_THROW(small.LoadRawTextureData(std::vector<uint8_t>(3)), ArgumentError);
  // Read as little-endian this is 0x001F: the five low bits, which hold blue, are all set.
  small.LoadRawTextureData(std::vector<uint8_t>{0x1F, 0x00});
  EXPECT_EQ(small.GetPixel(0, 0), Color(0, 0, 1, 1));
  // The second argument gives up pixel access, so this has to follow the other reads and writes.
  small.Apply(false, true);
  EXPECT_FALSE(small.isReadable());
  EXPECT_THROW(small.GetPixels(), InvalidOperationError);

  TextureFormat format{};
  EXPECT_TRUE(Texture2D::TryParseFormat("RGB565", format));
  EXPECT_EQ(static_cast<int32_t>(format), 7);
  EXPECT_FALSE(Texture2D::TryParseFormat("rgb565", format));
  EXPECT_THROW(Texture2D(0, 4), ArgumentError);
}

}  // namespace
}  // namespace quillon::engine
