/*
 * Tests text from markup to pixels in two stages. The first fixture drives the text generator
 * directly with hand-made settings and inspects vertices, cursors, lines and the font's glyph
 * texture, with no scene behind it. The second puts text widgets on a canvas, steps the engine
 * loop and looks at the meshes and draw list that come out. Both rest on one rule: a text gives
 * four vertices per UTF-16 unit, markup included, so unit n owns the vertices from 4n to 4n + 3.
 * Glyph pictures are compared texel by texel with the same glyph drawn in a fresh font.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EngineTestSupport.h"
#include "UiRaster.h"
#include "base/Unicode.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/text/TextMesh.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/layout/ContentSizeFitter.h"

namespace quillon::engine::testing {
namespace {

// Needs no engine loop, as the generator works from its settings alone. Each test starts from
// 20-pixel text in a 1000 × 1000 box and changes only the settings it is about.
class UiText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Glyph sizes come from whatever font the machine has, so the tests compare with measured
    // widths and line heights rather than fixed numbers. Without a font there is nothing to
    // measure, and the skip keeps the test body from running.
    if (Font::DefaultFontFiles().empty()) GTEST_SKIP() << "no system font";
    settings.font = Font::Default();
    settings.fontSize = 20;
    settings.generationExtents = Vector2(1000, 1000);
    settings.pivot = Vector2(0, 1);  // the top-left corner at the origin
  }
  // Measures with the settings as they are at the call, so a font size changed earlier in the test
  // changes the answer too.
  float Width(std::string_view text) { return generator.GetPreferredWidth(text, settings); }

  TextGenerator generator;
  TextGenerationSettings settings;
};

TEST_F(UiText, FourVerticesAndOneCursorPerUtf16UnitMarkupAndSpacesIncluded) {
  for (const std::string text :
       {"", "a", "a b", "<b>bold</b> <i>x</i>", "<size=30>big</size>\xC2\xA0y", "<color=#ff0000>red</color>",
        "\xF0\x9F\x98\x80 pair", "\xE4\xBD\xA0\xE5\xA5\xBD", "line\nbreak", "<b>unclosed", "</i>stray"}) {
    ASSERT_TRUE(generator.Populate(text, settings));
    // Units are counted in UTF-16, not bytes or characters: the emoji is four bytes but two units,
    // so with the five units of " pair" it makes 7 units and 28 vertices. The empty string must
    // give none.
    const size_t units = Utf16Length(text);
    EXPECT_EQ(generator.verts().size(), 4 * units) << text;
    EXPECT_EQ(generator.characters().size(), units) << text;
    EXPECT_EQ(generator.characterCountVisible(), static_cast<int32_t>(units)) << text;
  }
}

TEST_F(UiText, GlyphQuadsRunTopLeftTopRightBottomRightBottomLeft) {
  ASSERT_TRUE(generator.Populate("H", settings));
  const auto& v = generator.verts();
  EXPECT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_GT(v[1].position.y, v[2].position.y);
  EXPECT_EQ(v[2].position.y, v[3].position.y);
  EXPECT_EQ(v[0].position.x, v[3].position.x);
  EXPECT_GT(v[0].uv0.y, v[3].uv0.y);  // the top samples the glyph's top row
  EXPECT_EQ(generator.characters()[0].charWidth,
            std::floor(generator.characters()[0].charWidth));  // whole pixels
}

// The first unit of the tag, its opening bracket, carries the square, and the other units of the
// tag take no width. With x at unit 0, the first square is unit 1.
TEST_F(UiText, AQuadReservesASquareWhoseFourthVertexIsItsCursor) {
  ASSERT_TRUE(generator.Populate("x<quad id=3 size=24 />y<quad id=4 />", settings));
  const auto& v = generator.verts();
  const auto& c = generator.characters();
  const size_t quad = 1;
  EXPECT_EQ(Vector2(v[4 * quad + 3].position), c[quad].cursorPos);
  EXPECT_EQ(v[4 * quad + 1].position.x - v[4 * quad].position.x, 24.0f);
  EXPECT_EQ(v[4 * quad].position.y - v[4 * quad + 3].position.y, 24.0f);
  EXPECT_EQ(v[4 * quad].color.a, 0);  // draws nothing
  // The tag is 21 units long, so with the leading x this gives 22, the index of y. The second tag
  // then starts at 23.
  const size_t y = Utf16Length("x<quad id=3 size=24 />");
  EXPECT_EQ(c[y].cursorPos.x, c[quad].cursorPos.x + 24);
  const size_t defaultQuad = y + 1;  // no size: the font size
  EXPECT_EQ(v[4 * defaultQuad + 1].position.x - v[4 * defaultQuad].position.x, 20.0f);
}

TEST_F(UiText, WrappingBreaksAfterSpacesAroundCjkButNeverAtANoBreakSpace) {
  settings.generationExtents.x = Width("aa b");
  ASSERT_TRUE(generator.Populate("aa bb", settings));
  ASSERT_EQ(generator.lineCount(), 2);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 3);

  // The literal is split in two because a hex escape takes in as many hex digits as follow it, and
  // b is one: written together, the no-break space would swallow both letters.
  ASSERT_TRUE(
      generator.Populate("aa\xC2\xA0"
                         "bb",
                         settings));
  ASSERT_EQ(generator.lineCount(), 2);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 4);  // inside the word, not after the no-break space

  settings.generationExtents.x = Width("\xE4\xBD\xA0\xE5\xA5\xBD");  // two ideographs a line
  ASSERT_TRUE(generator.Populate("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", settings));
  ASSERT_EQ(generator.lineCount(), 2);
  EXPECT_EQ(generator.lines()[1].startCharIdx, 2);
  EXPECT_LT(generator.lines()[1].topY, generator.lines()[0].topY);  // y grows upward
}

TEST_F(UiText, TruncatedLinesYieldNothingAndBestFitShrinks) {
  const float lineHeight = static_cast<float>(settings.font->GetLineMetrics(20).lineHeight);
  // Two line heights and one spare pixel: the third line cannot fit, and the spare pixel keeps the
  // second from being lost to rounding.
  settings.generationExtents = Vector2(1000, lineHeight * 2 + 1);
  ASSERT_TRUE(generator.Populate("one\ntwo\nthree", settings));
  EXPECT_EQ(generator.characterCountVisible(), 8);  // "one\n" and "two\n"
  EXPECT_EQ(generator.verts().size(), 32u);

  // Best fit may go up to 40 but has to end below 20, since three lines must now share the height
  // of two. All 13 units are then visible again, line breaks included.
  settings.resizeTextForBestFit = true;
  settings.resizeTextMinSize = 4;
  settings.resizeTextMaxSize = 40;
  ASSERT_TRUE(generator.Populate("one\ntwo\nthree", settings));
  EXPECT_LT(generator.fontSizeUsedForBestFit(), 20);
  EXPECT_EQ(generator.characterCountVisible(), 13);
}

TEST_F(UiText, AlignmentPlacesLinesAndAnEmptyTextIsOneLineHigh) {
  settings.generationExtents = Vector2(200, 100);
  settings.textAnchor = TextAnchor::MiddleCenter;
  ASSERT_TRUE(generator.Populate("ab", settings));
  const float width = Width("ab");
  // With the pivot at the top left the box runs from x = 0 to 200, so the centred line starts at
  // half of the free width, rounded down to a whole pixel.
  EXPECT_EQ(generator.characters()[0].cursorPos.x, std::floor((200 - width) / 2));
  settings.textAnchor = TextAnchor::LowerRight;
  ASSERT_TRUE(generator.Populate("ab", settings));
  EXPECT_EQ(generator.characters()[0].cursorPos.x, 200 - width);

  EXPECT_EQ(generator.GetPreferredHeight("", settings),
            static_cast<float>(settings.font->GetLineMetrics(20).lineHeight));
  EXPECT_GT(generator.GetPreferredHeight("a\nb", settings), generator.GetPreferredHeight("a", settings));
}

TEST_F(UiText, AGlyphLargerThanTheLargestTextureKeepsItsAdvanceAndDrawsNothing) {
  // A 3000-pixel glyph cannot be stored in the texture. Its quad then has equal texture
  // coordinates at opposite corners, which other tests here also read as "draws nothing", while
  // the following text would still move on by the full advance.
  settings.fontSize = 3000;
  settings.generationExtents = Vector2(10000, 10000);
  ASSERT_TRUE(generator.Populate("W", settings));
  EXPECT_EQ(generator.verts().size(), 4u);
  EXPECT_EQ(generator.verts()[0].uv0, generator.verts()[2].uv0);
  EXPECT_GT(generator.characters()[0].charWidth, 1000.0f);
}

// The coverage of the texels that a rectangle of texture coordinates covers, row by row.
std::vector<float> Texels(Font& font, Rect uv) {
  // The same side length scales both axes, so this relies on the font texture being square.
  // Rounding, rather than cutting off, recovers the whole texel from a coordinate that was divided
  // by the side and may have come out slightly low.
  Ref<Texture2D> texture = font.texture();
  const float side = static_cast<float>(texture->width());
  const auto texel = [&](float at) { return static_cast<int32_t>(std::lround(at * side)); };
  std::vector<float> coverage;
  for (int32_t y = texel(uv.YMin()); y < texel(uv.YMax()); ++y) {
    for (int32_t x = texel(uv.XMin()); x < texel(uv.XMax()); ++x)
      coverage.push_back(texture->GetPixel(x, y).a);
  }
  return coverage;
}

// What a glyph looks like alone in a font of its own.
std::vector<float> Alone(char32_t character, int32_t size) {
  // A new font for each call starts with an empty texture, so no neighbouring glyph or earlier
  // growth can affect the picture used as the reference.
  Ref<Font> font = Font::FromFiles(Font::DefaultFontFiles());
  return Texels(*font, font->GetGlyph(character, size, false).uv);
}

TEST_F(UiText, TheFontTextureGrowsToHoldABigTextAndKeepsTheGlyphsItHeld) {
  // The 26 capitals at 300 pixels overflow the first texture and fit in the largest.
  Ref<Font> font = Font::FromFiles(Font::DefaultFontFiles());
  int rebuilt = 0;
  font->textureRebuilt().Add(Delegate<void()>::FromCallable([&] { ++rebuilt; }));
  // This copy of the texels is taken before the growth, as the coordinates of the glyph change
  // when the texture does. The generation is read right after it, so that the loop below accounts
  // for the whole difference.
  const std::vector<float> firstA = Texels(*font, font->GetGlyph(U'A', 300, false).uv);
  const uint32_t generation = font->generation();
  for (char32_t c = U'A'; c <= U'Z'; ++c) font->GetGlyph(c, 300, false);
  EXPECT_EQ(font->texture()->width(), Font::kMaximumTextureSize);
  EXPECT_EQ(font->texture()->height(), Font::kMaximumTextureSize);
  EXPECT_EQ(font->generation(), generation + 1);  // grown once, never cleared
  EXPECT_EQ(rebuilt, 1);
  // The glyph is asked for again to get its new coordinates. The old ones would point at another
  // part of the larger texture.
  EXPECT_EQ(Texels(*font, font->GetGlyph(U'A', 300, false).uv), firstA) << "moved with the growth";
  for (char32_t c = U'A'; c <= U'Z'; ++c) {
    const GlyphInfo glyph = font->GetGlyph(c, 300, false);
    ASSERT_GT(glyph.width, 0) << static_cast<char>(c);
    EXPECT_GE(glyph.uv.XMin(), 0.0f);
    EXPECT_LE(glyph.uv.YMax(), 1.0f);
    // Comparing with a lone glyph catches both a neighbour packed over this one and texels lost in
    // the move.
    EXPECT_EQ(Texels(*font, glyph.uv), Alone(c, 300)) << static_cast<char>(c);
  }
  // A text laid out now finds every glyph without a further change of the texture.
  settings.font = font;
  settings.fontSize = 300;
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.generationExtents = Vector2(20000, 1000);
  // Filling the text must find the 26 glyphs already stored. A higher generation would mean that
  // coordinates written earlier in the same text had gone stale.
  ASSERT_TRUE(generator.Populate("ABCDEFGHIJKLMNOPQRSTUVWXYZ", settings));
  EXPECT_EQ(font->generation(), generation + 1);
}

// A size that is a number but too large for the integer type is clamped to the largest value,
// while one that cannot be a size leaves the tag as plain text. So 1e10 and inf are clamped, but
// nan, -3 and 1e39, which a float cannot hold, are shown as typed.
TEST_F(UiText, SizesPastTheIntegerRangeSaturateAndNaNIsNoSize) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  struct Case {
    const char16_t* text;
    bool tag;  // read as markup
    int32_t size;
  };
  const Case cases[] = {
      {u"<size=40>x", true, 40},
      {u"<size=1e10>x", true, kLargest},
      {u"<size=92233720368547758090>x", true, kLargest},
      {u"<size=inf>x", true, kLargest},
      {u"<size=0.5>x", true, 0},  // below one pixel: the text's own size, as before
      {u"<size=nan>x", false, 0},
      {u"<size=-3>x", false, 0},
      {u"<size=1e39>x", false, 0},  // past float
  };
  for (const Case& c : cases) {
    // The first unit is the opening bracket and tells whether the tag was accepted. The last is
    // the x after it, whose size shows what the tag set; 0 stands for no size of its own.
    const std::vector<RichUnit> units = ParseRichText(c.text, true);
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(units.front().markup, c.tag);
    EXPECT_EQ(units.back().size, c.size);
  }
  EXPECT_EQ(ParseRichText(u"<quad size=inf />", true).front().quadSize, 0.0f);
  EXPECT_EQ(ParseRichText(u"<quad size=1e30 />", true).front().quadSize, static_cast<float>(kLargest));

  // Such texts lay out at finite places, and no glyph of that size is rasterised.
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  // The scale multiplies sizes that are already clamped to the integer limit, so an integer
  // product would overflow here.
  settings.scaleFactor = 4;
  for (const std::string text : {"<size=1e10>W</size>", "a<size=92233720368547758090>b</size>c",
                                 "<quad size=1e30 /><quad size=1e30 />x"}) {
    ASSERT_TRUE(generator.Populate(text, settings));
    ASSERT_EQ(generator.verts().size(), 4 * Utf16Length(text)) << text;
    for (const UIVertex& vertex : generator.verts()) {
      EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y)) << text;
    }
  }
  EXPECT_LE(settings.font->texture()->width(), Font::kMaximumTextureSize);
}

TEST_F(UiText, ATextMeshLabelAnchorsItsBlockAtTheTransform) {
  // This fixture brings no engine with it, so the loop is created here, before the first game
  // object.
  EngineLoop loop;
  Ref<TextMesh> label = GameObject::Create("label")->AddComponent<TextMesh>();
  label->text = "Hi";
  label->anchor = TextAnchor::MiddleCenter;
  UiMesh mesh;
  label->BuildMesh(mesh);
  // Two letters give two quads: 8 vertices, and 12 indices as each quad is two triangles.
  ASSERT_EQ(mesh.vertices.size(), 8u);
  EXPECT_EQ(mesh.indices.size(), 12u);
  float minX = 1e9f, maxX = -1e9f;
  for (const UIVertex& vertex : mesh.vertices) {
    minX = std::min(minX, vertex.position.x);
    maxX = std::max(maxX, vertex.position.x);
  }
  EXPECT_NEAR(minX, -maxX, 0.3f);  // centred on the transform
  EXPECT_LT(maxX, 2.0f);           // ten font pixels a unit
}

// For tests that need a scene: a 320 × 200 screen with one canvas on it. Widgets placed under the
// canvas are laid out and meshed when the loop steps.
class UiTextGraphic : public EngineTest {
 protected:
  void SetUp() override {
    if (Font::DefaultFontFiles().empty()) GTEST_SKIP() << "no system font";
    Device::SetScreenSize(320, 200);
    canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
  }
  Ref<GameObject> canvas;
};

TEST_F(UiTextGraphic, FitterSizesToTheTextAndThePictureShowsIt) {
  Ref<GameObject> panel = GameObject::Create("panel");
  panel->GetTransform()->SetParent(canvas->GetTransform(), false);
  Ref<RectTransform> panelRect = RectTransform::Of(panel);
  panelRect->SetSizeDelta({280, 160});
  panel->AddComponent<Image>()->setColor(Color(0.2f, 0.4f, 0.8f, 1));

  Ref<GameObject> label = GameObject::Create("label");
  label->GetTransform()->SetParent(panel->GetTransform(), false);
  Ref<Text> text = label->AddComponent<Text>();
  text->setFontSize(24);
  text->setText("Hello <color=#ffcc00>UI</color> \xE4\xBD\xA0\xE5\xA5\xBD<quad id=1 />!");
  Ref<ContentSizeFitter> fitter = label->AddComponent<ContentSizeFitter>();
  fitter->setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  // The fitter's new size and the mesh are both results of this frame, so they are read only after
  // it.
  loop->Step(0.016f);

  Ref<RectTransform> labelRect = RectTransform::Of(label);
  EXPECT_EQ(labelRect->GetRect().width, text->preferredWidth());
  EXPECT_EQ(labelRect->GetRect().height, text->preferredHeight());
  EXPECT_EQ(text->Mesh().vertices.size(), 4 * Utf16Length(text->text()));
  auto& list = CanvasUpdateRegistry::Instance()->DrawList();
  // The panel's image is drawn first and the label, its child, second. They use different
  // textures, so they cannot share one draw, and the label is entry 1.
  ASSERT_EQ(list.CanvasDraws().size(), 2u);
  EXPECT_EQ(list.CanvasDraws()[1].texture.Get(), text->ActiveFont()->texture().Get());
  EXPECT_TRUE(RasteriseUi(list, 320, 200, PictureFolder() + "/ui-text.png"));

  // A subclass may swap the text without marking anything; setting it through the widget does.
  text->setText("Bye");
  loop->Step(0.016f);
  EXPECT_EQ(text->Mesh().vertices.size(), 12u);
}

TEST_F(UiTextGraphic, PastTheLargestTextureTheFrameEndsLeavingOutWhatDoesNotFitWithOneWarning) {
  // At 700 pixels the capitals need far more than the largest texture. Each fill used to clear the
  // texture, dirty the text and rebuild it again in the same update, for ever.
  Ref<Font> font = Font::FromFiles(Font::DefaultFontFiles(), "Big");
  Ref<GameObject> label = GameObject::Create("label");
  label->GetTransform()->SetParent(canvas->GetTransform(), false);
  RectTransform::Of(label)->SetSizeDelta({20000, 1000});
  Ref<Text> text = label->AddComponent<Text>();
  text->setFont(font);
  text->setHorizontalOverflow(HorizontalWrapMode::Overflow);
  const std::string markup = "hi <size=700>ABCDEFGHIJKLMNOPQRSTUVWXYZ</size>";
  text->setText(markup);
  // That this call returns at all is part of the test, since a texture refilled again and again
  // would keep the update from ending.
  loop->Step(0.016f);
  EXPECT_EQ(font->texture()->width(), Font::kMaximumTextureSize);

  // Every glyph the mesh draws samples that glyph where the texture holds it now.
  const auto drawnGlyphs = [&](const std::string& shown, int32_t size) {
    std::string drawn;
    const auto& v = text->Mesh().vertices;
    // The markup is plain ASCII, so a unit's index is also its byte index in the string. Tags,
    // spaces and glyphs that found no room have equal corners and are skipped; what remains spells
    // the letters really drawn.
    for (size_t unit = 0; 4 * unit + 3 < v.size(); ++unit) {
      const Vector2 topLeft = v[4 * unit].uv0;
      const Vector2 bottomRight = v[4 * unit + 2].uv0;
      if (topLeft == bottomRight) continue;
      // Texture coordinates grow upward like positions, so the lowest y comes from the
      // bottom-right vertex and the highest from the top-left one.
      const Rect uv = Rect::MinMaxRect(topLeft.x, bottomRight.y, bottomRight.x, topLeft.y);
      const char c = shown[unit];
      EXPECT_EQ(Texels(*font, uv), Alone(static_cast<char32_t>(c), c == 'h' || c == 'i' ? 14 : size)) << c;
      drawn += c;
    }
    return drawn;
  };
  const std::string drawn = drawnGlyphs(markup, 700);
  // More than 3 means that h, i and at least two capitals were drawn. Fewer than 28, which is 2 +
  // 26, means that some capital was left out.
  EXPECT_GT(drawn.size(), 3u) << drawn;
  EXPECT_LT(drawn.size(), 28u) << drawn;
  const auto warnings = [&] {
    size_t count = 0;
    for (const auto& entry : log->Entries()) {
      count += entry.type == LogType::Warning && entry.text.find("'Big' has no room") != std::string::npos;
    }
    return count;
  };
  EXPECT_EQ(warnings(), 1u);
  // Two idle frames must leave the rebuild count as it is: a text missing some glyphs must not
  // keep marking itself as changed.
  const uint64_t built = CanvasUpdateRegistry::Instance()->MeshRebuilds();
  loop->Step(0.016f);
  loop->Step(0.016f);
  EXPECT_EQ(CanvasUpdateRegistry::Instance()->MeshRebuilds(), built) << "settled";
  EXPECT_EQ(warnings(), 1u);

  // A later frame may clear the texture again for glyphs that a text needs then.
  const std::string fewer = "hi <size=700>xyz</size>";
  text->setText(fewer);
  loop->Step(0.016f);
  // The three new letters need the room still taken by the capitals, so all five being drawn shows
  // that the old glyphs gave way. The warning count stays at one.
  EXPECT_EQ(drawnGlyphs(fewer, 700), "hixyz");
  EXPECT_EQ(warnings(), 1u);
}

}  // namespace
}  // namespace quillon::engine::testing
