/*
 * Checks the text component that mixes links and inline images into its text, together with the
 * sprite table and the pattern matcher it builds on. The table maps a token to an id, an id to its
 * entry and a name to a sprite; markup names an id, and the text takes images from a pool to draw
 * over the placeholder's glyph. SpriteTable gives each test an empty table and a scratch folder,
 * and RichText adds a text on a screen to that. The table is a singleton, so it is cleared before
 * and after each test. A changed text has to go through a frame before its links, images and mesh
 * can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiScreen.h"
#include "base/Error.h"
#include "base/Unicode.h"
#include "content/files/FileSystem.h"
#include "platform/engine/frame/Time.h"
#include "ui/richtext/SpriteText.h"
#include "ui/richtext/TextPattern.h"

namespace quillon {
namespace {

using engine::Sprite;
using engine::Texture2D;

/// A bundle that holds a sprite for every name it is asked for except those listed as missing.
class SpriteBundle final : public AssetBundleInfo {
 public:
  using AssetBundleInfo::LoadAsset;
  // Full asset names including the extension, as in "star.png".
  std::vector<std::string> missing;
  std::vector<std::string> asked;
  // Expects a name that ends in a four-character extension: "coin.png" gives a sprite called
  // "coin", the name the tests compare.
  Ref<Object> LoadAsset(const std::string& name, const TypeInfo*) override {
    asked.push_back(name);
    for (const std::string& absent : missing) {
      if (absent == name) return nullptr;
    }
    Ref<Sprite> sprite = Sprite::Create(MakeRef<Texture2D>(4, 4), engine::Rect(0, 0, 4, 4), {0.5f, 0.5f});
    sprite->SetName(name.substr(0, name.size() - 4));  // without ".png"
    return sprite;
  }
};

/// The table and the files it is read from, fresh for every test.
class SpriteTable : public testing::UiScreen {
 protected:
  // The loaders and the table outlive a single test, so both are cleared before this test's folder
  // becomes the search path.
  SpriteTable() {
    std::filesystem::create_directories(folder);
    FileSystem::ClearLoaders();
    FileSystem::AddSearchPath(folder.string(), false);
    Reset();
  }
  ~SpriteTable() override {
    FileSystem::ClearLoaders();
    Reset();
    std::filesystem::remove_all(folder);
  }
  // Clears the entries by id, the sprites by name and the ids by token together, since an entry
  // left in one of them would point at nothing in the others.
  static void Reset() {
    SpriteInfoManager& table = *SpriteInfoManager::Instance();
    table.spriteInfoDict.clear();
    table.spriteDict.clear();
    table.showDict.clear();
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be loaded right away.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  // The process id keeps test processes that run at the same time out of each other's folders.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillon-sprites-" + ToText(::getpid()));
  Ref<SpriteBundle> bundle = MakeRef<SpriteBundle>();
  SpriteInfoManager& table = *SpriteInfoManager::Instance();
};

// The list has two deliberate clashes: entries one and five share id 1, and entries one and three
// share the token "smile". After loading, id 1 is "grin" while "smile" leads to id 3.
TEST_F(SpriteTable, LoadingRegistersStillsByNameAndFramesOnlyByFrameName) {
  Write("sprites.json", R"({"list": [
      {"spriteID": 1, "name": "smile", "show": "smile"},
      {"spriteID": 2, "name": "fire", "show": "fire", "count": 3, "interval": 0.5, "loop": false},
      {"spriteID": 3, "name": "star", "show": "smile"},
      {"spriteID": 4, "name": "blank", "show": ""},
      {"spriteID": 1, "name": "grin", "show": "grin"}]})");
  bundle->missing = {"star.png"};
  table.LoadFromJson("sprites.json", bundle);

  EXPECT_EQ(table.GetSpriteInfoByID(1)->name, "grin") << "a later entry of the same id wins";
  EXPECT_EQ(table.GetSpriteInfoByID(2)->interval, 0.5f);
  EXPECT_FALSE(table.GetSpriteInfoByID(2)->loop);
  EXPECT_EQ(table.GetSpriteInfoByID(3)->count, 1) << "omitted fields keep their defaults";
  EXPECT_EQ(table.showDict.at("smile"), 3) << "a later entry of the same token wins";
  EXPECT_TRUE(table.GetSpriteInfoByID(4)) << "an entry without a token stays reachable by id";
  // The one warning is for star.png, the only name the bundle refuses.
  EXPECT_EQ(log->Count(engine::LogType::Warning), 1u);
  // Frames are numbered from 1, so a count of 3 gives fire_1 to fire_3.
  EXPECT_TRUE(table.GetSprite("fire_1") && table.GetSprite("fire_3"));
  EXPECT_FALSE(table.spriteDict.contains("fire")) << "an animated entry has no sprite of its plain name";
  EXPECT_TRUE(table.spriteDict.contains("star"));
  EXPECT_FALSE(table.GetSprite("star")) << "missing from the bundle: registered as none";
}

// A missing file is logged and the call returns normally, while broken JSON, a missing list and a
// null bundle throw.
TEST_F(SpriteTable, BadTablesFailOrLeaveTheTableAsItWas) {
  table.LoadFromJson("absent.json", bundle);
  EXPECT_EQ(log->Entries().back().text, "SpriteInfoManager load error, can't find file:absent.json");
  Write("broken.json", R"({"list": [{"spriteID": 1,)");
  EXPECT_ANY_THROW(table.LoadFromJson("broken.json", bundle));
  Write("nolist.json", R"({"items": []})");
  EXPECT_ANY_THROW(table.LoadFromJson("nolist.json", bundle));
  // This table is valid, so only the null bundle can make the load fail.
  Write("ok.json", R"({"list": [{"spriteID": 9, "name": "a", "show": "a"}]})");
  EXPECT_ANY_THROW(table.LoadFromJson("ok.json", nullptr));
  // Covers the four attempts above together: not even the valid entry with id 9 may have been
  // registered.
  EXPECT_TRUE(table.spriteInfoDict.empty());
}

// A known token becomes a quad tag, an unknown one such as [x] keeps only its text, and brackets
// around white space are no token at all. A size of 0 leaves the size attribute out.
TEST_F(SpriteTable, TokensBecomePlaceholdersOrLoseTheirBrackets) {
  table.showDict.insert_or_assign("s", 5);
  table.showDict.insert_or_assign("#火_1", 6);
  struct Case {
    const char* text;
    int size;
    const char* converted;
  };
  const Case cases[] = {
      {"[s]", 0, "<quad id=5 />"},
      {"[s]", 32, "<quad id=5 size=32 />"},
      {"a[x]b", 0, "axb"},
      {"[a b]", 0, "[a b]"},
      {"go [#火_1][s]!", 24, "go <quad id=6 size=24 /><quad id=5 size=24 />!"},
      {"", 10, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(table.ConvertShowText(c.text, c.size), c.converted) << c.text;
  // The size given to ConvertShowText lasts for that call only. Afterwards imageSize is -1, so a
  // direct ConvertMatch writes a tag without a size.
  EXPECT_EQ(table.imageSize, -1);
  EXPECT_EQ(table.ConvertMatch("[s]"), "<quad id=5 />");
}

// A lone surrogate never matches and no match spans it; the text on either side of it is searched as
// usual, pairs included, and a match may end right before it or start right after it.
TEST(TextPatternTest, MatchesStopAtLoneSurrogatesAndNowhereElse) {
  // Group 1 is the link's target. The text part is lazy, so a link ends at its nearest closing tag
  // and two links in a row stay two matches.
  const TextPattern link(u"<a=([^>\\n\\s]+)>(.*?)(</a>)");
  struct Case {
    std::u16string text;
    std::vector<std::u16string> targets;
  };
  // The first literal is split after \xD800 because a hex escape takes in as many hex digits as
  // follow, and the "b" would become part of it. Its lone surrogate lies inside the first link,
  // which therefore does not match, and only the target y is found.
  const Case cases[] = {
      {u"<a=x>a\xD800"
       u"b</a> <a=y>c</a>",
       {u"y"}},
      {u"<a=x>a</a>\xDC00<a=y>\U0001F600</a>", {u"x", u"y"}},
      {u"\xD800<a=x>a</a>\xDBFF", {u"x"}},
      {u"<a=\xD800>a</a>", {}},
      {u"<a=x>\U0001F600</a><a=y>b</a>", {u"x", u"y"}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> found;
    link.ForEach(c.text, [&](const TextPattern::Match& match) {
      found.emplace_back(match.Group(1));
      EXPECT_EQ(c.text.substr(match.Start(0), 3), u"<a=") << "offsets count in the whole text";
    });
    EXPECT_EQ(found, c.targets) << ToUtf8(c.text);
  }
  // An empty match steps over a pair as a whole.
  const TextPattern nothing(u"x*");
  size_t matches = 0;
  nothing.ForEach(u"\U0001F600", [&](const TextPattern::Match& match) {
    EXPECT_NE(match.Start(0), 1u) << "never inside the pair";
    ++matches;
  });
  // One empty match before the pair at offset 0 and one after it at offset 2.
  EXPECT_EQ(matches, 2u);
}

/// A rich text of 400 × 200 on the screen, reading the shared sprite table.
class RichText : public SpriteTable {
 protected:
  // The font size of 20 is also the size of an image whose placeholder names none, which the tests
  // below count on.
  RichText() {
    text = Placed("chat", engine::Rect(0, 0, 400, 200))->AddComponent<SpriteText>();
    text->setFontSize(20);
  }
  // Setting the text only marks it as changed; the frame rebuilds the mesh, links and images that
  // the tests then read.
  void Show(const std::string& markup) {
    text->setText(markup);
    Frame();
  }
  Ref<SpriteText> text;
};

// Link indices count vertices, four to a displayed character. In "abc" the link is character 1, so
// it runs from vertex 4 to vertex 7, both included.
TEST_F(RichText, LinksAreShownAsTheirTextAndRecordTheirVertices) {
  Show("a<a=item:1>b</a>c");
  EXPECT_EQ(text->outputString(), u"abc");
  ASSERT_EQ(text->hrefsList().size(), 1u);
  EXPECT_EQ(text->hrefsList()[0].href, "item:1");
  EXPECT_EQ(text->hrefsList()[0].startIndex, 4);
  EXPECT_EQ(text->hrefsList()[0].endIndex, 7);
  EXPECT_EQ(text->hrefsList()[0].boxes.size(), 1u);
  EXPECT_EQ(text->text(), "a<a=item:1>b</a>c") << "the text property keeps its markup";

  // A link without text shows nothing and is not recorded, so there is nothing to click.
  Show("x<a=t></a>y");
  EXPECT_EQ(text->outputString(), u"xy");
  EXPECT_TRUE(text->hrefsList().empty());
  Show("<a=a b>t</a>");
  EXPECT_EQ(text->outputString(), u"<a=a b>t</a>") << "white space in a target is no link";
  EXPECT_EQ(SpriteText::GetTextNoHref("1<a=u>二</a>3<a=v></a>"), "1二3");
  // No-break spaces keep the line from being wrapped at these places.
  EXPECT_EQ(SpriteText::ReplaceSpaceKey("a b c"), "a\u00A0b\u00A0c");
}

// A left-aligned link that starts a line and wraps, with a second link after it on its last line. The
// lines and the characters' pens come from a plain text laying out the same displayed string: each line
// the link covers has one box, lying on that line and around that line's characters only.
TEST_F(RichText, AWrappedLinkHasABoxOnEachLineAndAClickFindsOnlyWhatItHits) {
  // The first link shows 53 characters, 0 to 52, and after the space "next" takes 54 to 57. At
  // font size 20 that is too long for one line of 400.
  const std::string words = "linkword linkword linkword linkword linkword linkword";
  Show("<a=first>" + words + "</a> <a=second>next</a>");
  ASSERT_EQ(text->hrefsList().size(), 2u);

  Ref<engine::Text> plain = Placed("plain", engine::Rect(0, 0, 400, 200))->AddComponent<engine::Text>();
  plain->setFontSize(20);
  plain->raycastTarget = false;  // the clicks below are for the rich text under it
  plain->setText(ToUtf8(text->outputString()));
  Frame();
  const auto& characters = plain->cachedTextGenerator().characters();
  const auto& lines = plain->cachedTextGenerator().lines();
  // The line of a character is the last one that starts at or before it.
  auto lineOf = [&](size_t character) {
    size_t line = 0;
    while (line + 1 < lines.size() && static_cast<size_t>(lines[line + 1].startCharIdx) <= character) ++line;
    return line;
  };
  for (const SpriteText::HrefInfo& link : text->hrefsList()) {
    SCOPED_TRACE(link.href);
    // Turns vertex indices back into character indices: vertices 216 to 231 are characters 54 to
    // 57.
    const size_t first = static_cast<size_t>(link.startIndex / 4),
                 last = static_cast<size_t>(link.endIndex / 4);
    ASSERT_EQ(link.boxes.size(), lineOf(last) - lineOf(first) + 1);
    for (size_t b = 0; b < link.boxes.size(); ++b) {
      const engine::UILineInfo& line = lines[lineOf(first) + b];
      // Start values beyond any real position, so the first character of the line sets both edges.
      float left = 1e9f, right = -1e9f;
      for (size_t c = first; c <= last; ++c) {
        // Characters of the link on other lines must not widen this line's expected box.
        if (lineOf(c) != lineOf(first) + b) continue;
        left = std::min(left, characters[c].cursorPos.x);
        right = std::max(right, characters[c].cursorPos.x + characters[c].charWidth);
      }
      const engine::Rect& box = link.boxes[b];
      // The y axis points up, so a line reaches from topY down by its height. The small margins
      // allow for glyphs that stick out a little from their pen position and advance.
      EXPECT_GE(box.YMin(), line.topY - static_cast<float>(line.height) - 1) << "box " << b;
      EXPECT_LE(box.YMax(), line.topY + 1) << "box " << b;
      EXPECT_GE(box.XMin(), left - 2) << "box " << b;
      EXPECT_LE(box.XMax(), right + 2) << "box " << b;
    }
  }
  EXPECT_GE(text->hrefsList()[0].boxes.size(), 2u) << "the first link wraps";

  // Clicks in screen pixels: on the second link, on the first link's second line, and right of all text.
  const engine::Matrix4x4 toScreen = text->GetTransform()->LocalToWorldMatrix();
  // Takes a point in the text's own coordinates, as the boxes are, and turns it into the screen
  // position a touch needs. Press and release are separate frames.
  auto click = [&](engine::Vector2 local) {
    const engine::Vector3 at = toScreen.MultiplyPoint(engine::Vector3(local.x, local.y, 0));
    Touch(engine::InputEvent::Type::TouchBegin, 0, {at.x, at.y});
    Frame();
    Touch(engine::InputEvent::Type::TouchEnd, 0, {at.x, at.y});
    Frame();
  };
  // Counts over the whole log, so the numbers add up from click to click. The last check expects 2
  // because the third click must add nothing.
  auto clicked = [&](const std::string& target) {
    size_t count = 0;
    for (const auto& entry : log->Entries()) count += entry.text == "OnPointerClick:" + target ? 1 : 0;
    return count;
  };
  const engine::Rect second = text->hrefsList()[1].boxes.at(0);
  click(second.Center());
  EXPECT_EQ(clicked("second"), 1u);
  EXPECT_EQ(clicked("first"), 0u);
  click(text->hrefsList()[0].boxes.back().Center());
  EXPECT_EQ(clicked("first"), 1u);
  click({second.XMax() + 40, second.Center().y});
  EXPECT_EQ(clicked("first") + clicked("second"), 2u) << "empty space right of the text is no link";
}

// Id 3 is registered and id 7 is not. The unknown one still takes an image from the pool and gets
// its size, but it is logged and left out of graphicInfoList.
TEST_F(RichText, PlaceholdersTakePooledImagesSizedAndPlacedOverTheirGlyph) {
  table.spriteInfoDict.insert_or_assign(3, MakeRef<SpriteInfo>(SpriteInfoRecord{3, "coin", "coin"}));
  table.spriteDict.insert_or_assign("coin", MakeRef<SpriteBundle>()->LoadAsset<Sprite>("coin.png"));
  for (int i = 0; i < 5; ++i)
    Placed("img" + ToText(i), engine::Rect(0, 0, 1, 1), text->GetGameObject())->AddComponent<engine::Image>();
  text->SetVerticesDirty();  // the pool is taken from the children when it is empty

  Show("pay <quad id=3 /> or <quad id=7 size=30 />");
  const auto& pool = text->imagesPool();
  ASSERT_EQ(pool.size(), 5u) << "two placeholders use two of the five children";
  EXPECT_TRUE(pool[0]->Enabled() && pool[1]->Enabled());
  EXPECT_FALSE(pool[2]->Enabled() || pool[3]->Enabled() || pool[4]->Enabled());
  EXPECT_EQ(pool[0]->sprite()->Name(), "coin");
  EXPECT_EQ(pool[0]->rectTransform()->SizeDelta(), engine::Vector2(20, 20)) << "the font size by default";
  EXPECT_EQ(pool[1]->rectTransform()->SizeDelta(), engine::Vector2(30, 30));
  EXPECT_FALSE(pool[0]->raycastTarget);
  EXPECT_EQ(text->graphicInfoList().size(), 1u);
  EXPECT_EQ(log->Entries().back().text, "no sprite info:7");

  // The image sits on its placeholder's square, whose glyph is collapsed.
  const int32_t at = text->imagesVertexList()[0];
  // The placeholder is the fifth displayed character, after the four of "pay ", so its index is 4.
  EXPECT_EQ(at, 4);
  const auto& mesh = text->Mesh().vertices;
  // Corner 3 falls on corner 2 and corner 1 on corner 0, which leaves the glyph's quad without
  // area and so invisible under the image.
  EXPECT_EQ(mesh[4 * at + 3].position, mesh[4 * at + 2].position);
  EXPECT_EQ(mesh[4 * at + 1].position, mesh[4 * at].position);
  const engine::Vector2 cursor = text->cachedTextGenerator().characters()[at].cursorPos;
  // The image is centred half its size of 20 from the character's cursor, hence the 10 in both
  // directions.
  EXPECT_EQ(pool[0]->rectTransform()->AnchoredPosition(), cursor + engine::Vector2(10, 10));

  Show("<quad id=3 size=1.5 />");
  EXPECT_EQ(pool[0]->rectTransform()->SizeDelta(), engine::Vector2(0, 0)) << "a size that is no whole number";
  Show("plain");
  for (const auto& image : pool) EXPECT_FALSE(image->Enabled());
}

// These texts only need to leave indices that stay within the displayed string; how each one looks
// is not checked. Among them are numbers too large for 32 bits, a cut-off UTF-8 sequence and an
// encoded surrogate.
TEST_F(RichText, MalformedMarkupIsShownAsTextOrParkedOutOfSight) {
  table.spriteInfoDict.insert_or_assign(1, MakeRef<SpriteInfo>(SpriteInfoRecord{1, "coin", "coin"}));
  const char* texts[] = {
      "<a=x>never closed",
      "<a=>empty target</a>",
      "</a></a><a=y></a",
      "<quad id= />",
      "<quad id=99999999999 size=99999999999 />",
      "<quad id=1 size=50% />",
      "\xF0\x9F<quad id=1 />",
      "<a=z>\xED\xA0\x80</a>",
      "<<quad id=1 /><a=w><quad id=1 /></a>>",
  };
  for (const char* markup : texts) {
    SCOPED_TRACE(markup);
    Show(markup);
    // An end one below the start is still allowed and means an empty range.
    for (const auto& link : text->hrefsList()) EXPECT_LE(link.startIndex, link.endIndex + 1);
    for (int32_t index : text->imagesVertexList())
      EXPECT_LT(index, static_cast<int32_t>(text->outputString().size()));
  }
  // Far more placeholders than the layout shows: those cut off are parked out of sight.
  std::string many;
  for (int i = 0; i < 200; ++i) many += "<quad id=1 />";
  Show(many);
  // No image children were placed for this text, so the pool had to grow by itself to one image
  // per placeholder.
  EXPECT_EQ(text->imagesPool().size(), 200u);
  EXPECT_EQ(text->imagesPool().back()->rectTransform()->AnchoredPosition(), engine::Vector2(99999, 99999));
}

// A looping animation goes from its third frame back to the first, and one that does not loop
// stays on the third.
TEST_F(RichText, AnimatedEntriesStartOnTheirFirstFrameAndLoopOrStay) {
  Ref<SpriteBundle> frames = MakeRef<SpriteBundle>();
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "fire_" + ToText(i);
    table.spriteDict.insert_or_assign(name, frames->LoadAsset<Sprite>(name + ".png"));
  }
  struct Case {
    bool loop;
    std::vector<std::string> frames;
  };
  for (const Case& c :
       {Case{true, {"fire_2", "fire_3", "fire_1", "fire_2"}}, Case{false, {"fire_2", "fire_3", "fire_3"}}}) {
    table.spriteInfoDict.insert_or_assign(
        8, MakeRef<SpriteInfo>(SpriteInfoRecord{8, "fire", "fire", 3, 0.2f, c.loop}));
    text->SetAllDirty();  // a new mark restarts every animation
    Show("<quad id=8 />");
    Ref<engine::Image> image = text->imagesPool()[0];
    EXPECT_EQ(image->sprite()->Name(), "fire_1");
    std::vector<std::string> seen;
    for (size_t step = 0; step < c.frames.size(); ++step) {
      // Thirteen steps just exceed the interval of 0.2 s, so each round advances by one frame.
      // Even after four rounds, at 0.832 s, the excess is far from a fifth interval.
      for (int i = 0; i < 13; ++i) loop->Step(0.016f);  // 0.208 s
      seen.push_back(image->sprite()->Name());
    }
    EXPECT_EQ(seen, c.frames);
  }
}

// At width 0 the very first character is already too wide, so the line feed comes before it; at
// 10000 nothing is too wide and the text stays as it is.
TEST_F(RichText, ALineFeedGoesBeforeTheFirstCharacterPastTheWidthAndNeverInsideAPair) {
  Ref<engine::Text> plain = Placed("plain", engine::Rect(0, 0, 400, 50))->AddComponent<engine::Text>();
  plain->setText("abc");
  SpriteText::TextLineFeed(plain, 0);
  EXPECT_EQ(plain->text(), "\nabc");
  plain->setText("abc");
  SpriteText::TextLineFeed(plain, 10000);
  EXPECT_EQ(plain->text(), "abc");
  plain->setText("a\U0001F600b");
  // Half a unit more than the advance of "a" lets that letter fit but not the emoji after it. The
  // feed must go before the whole surrogate pair.
  const int32_t a = plain->ActiveFont()->GetGlyph('a', plain->fontSize(), false).advance;
  SpriteText::TextLineFeed(plain, static_cast<float>(a) + 0.5f);
  EXPECT_EQ(plain->text(), "a\n\U0001F600b");
}

}  // namespace
}  // namespace quillon
