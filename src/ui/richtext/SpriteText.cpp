/*
 * Turns marked-up text into a mesh with images and clickable areas, in two stages.
 * SetVerticesDirty parses: it strips the links into outputString_, records their vertex ranges,
 * and prepares one pooled image for each placeholder. OnPopulateMesh later lays out outputString_,
 * moves the images onto the placeholders and measures the link boxes, which OnPointerClick then
 * tests. Update changes the frames of animated images between parses. Entry i of imagesVertexList_
 * and entry i of imagesPool_ belong to the same placeholder, and the positions in them are valid
 * for the current outputString_ only.
 */
#include "ui/richtext/SpriteText.h"

#include <cmath>

#include "base/Text.h"
#include "base/Unicode.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "ui/adapters/ScreenAdapters.h"

namespace quillon {

using engine::Image;
using engine::Vector2;
using engine::VertexHelper;

namespace {

/// A whole decimal number, as the markup's id and size must be; anything else (1.5, 50%) reads as 0.
int32_t ParseWhole(std::u16string_view digits) {
  // Nine digits give at most 999,999,999, which fits an int32_t, so the loop below cannot
  // overflow.
  if (digits.empty() || digits.size() > 9) return 0;
  int32_t value = 0;
  for (char16_t unit : digits) {
    if (unit < u'0' || unit > u'9') return 0;
    value = value * 10 + (unit - u'0');
  }
  return value;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

const TypeInfo& SpriteText::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SpriteText, engine::Text>("Quillon.SpriteText")
          .Field("imageSize", &SpriteText::imageSize, FieldFlags::SerializeField)
          .Field("imageOffsetY", &SpriteText::imageOffsetY, FieldFlags::SerializeField)
          .Build();
  return type;
}

const TextPattern& SpriteText::IMAGE_REGEX() {
  // For "<quad id=7 size=24 />" group 1 is "7" and group 3 is "24"; group 2 is the whole size
  // part. Without a size, group 3 is empty.
  static const TextPattern pattern(u"<quad id=(\\d*\\.?\\d+%?)( size=(\\d*\\.?\\d+%?))? />");
  return pattern;
}

const TextPattern& SpriteText::HERF_REGEX() {
  // The lazy group 2 ends at the first "</a>", so two links in a row stay two matches. It may run
  // across line breaks; the target in group 1 may hold neither whitespace nor ">".
  static const TextPattern pattern(u"<a=([^>\\n\\s]+)>(.*?)(</a>)");
  return pattern;
}

// Copies the text without link markup and, when `records` is set, replaces hrefsList_ with the
// links found. Positions are taken from the output, not the source: "Go <a=x>here</a>" gives "Go
// here", where the link covers units 3 to 6 and so vertices 12 to 27.
std::u16string SpriteText::GetOutputText(const std::u16string& oriText, bool records) {
  std::u16string out;
  out.reserve(oriText.size());
  if (records) hrefsList_.clear();
  size_t copied = 0;
  HERF_REGEX().ForEach(oriText, [&](const TextPattern::Match& match) {
    out.append(oriText, copied, match.Start(0) - copied);
    copied = match.End(0);
    std::u16string_view linkText = match.Group(2);
    // `copied` has already moved past the match, so an empty link disappears with its markup and
    // leaves no record.
    if (linkText.empty()) return;
    HrefInfo link;
    link.startIndex = static_cast<int32_t>(out.size()) * 4;
    out.append(linkText);
    link.endIndex = static_cast<int32_t>(out.size()) * 4 - 1;
    link.href = ToUtf8(match.Group(1));
    if (records) hrefsList_.push_back(std::move(link));
  });
  out.append(oriText, copied);
  return out;
}

std::string SpriteText::GetTextNoHref(const std::string& oriText) {
  std::u16string text = ToUtf16(oriText);
  std::u16string out;
  size_t copied = 0;
  HERF_REGEX().ForEach(text, [&](const TextPattern::Match& match) {
    out.append(text, copied, match.Start(0) - copied);
    out.append(match.Group(2));
    copied = match.End(0);
  });
  out.append(text, copied);
  return ToUtf8(out);
}

std::string SpriteText::ReplaceSpaceKey(const std::string& txt) {
  if (txt.find(' ') == std::string::npos) return txt;
  std::string out;
  out.reserve(txt.size() + 8);
  for (char c : txt) {
    if (c == ' ') {
      // U+00A0 in UTF-8. Going byte by byte cannot split a character, because a space byte never
      // occurs inside a multi-byte sequence.
      out += "\xC2\xA0";
    } else {
      out += c;
    }
  }
  return out;
}

// Adds up glyph advances until the sum passes the limit. With advances of 10 and a maximum of 25
// the sums are 10, 20 and 30, so the feed goes before the third character. The function returns
// after that one feed; the rest of the text is not measured.
void SpriteText::TextLineFeed(const Ref<engine::Text>& currentText, float maximumWidth) {
  if (!currentText) return;
  Ref<engine::Font> font = currentText->ActiveFont();
  if (!font) return;
  std::u16string units = ToUtf16(currentText->text());
  int64_t width = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    // A pair's advance counts on its first unit, so the line feed never lands inside the pair.
    char32_t character = units[i];
    bool pair =
        IsHighSurrogate(units[i]) && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    // Joins the pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (pair) character = 0x10000 + ((units[i] - 0xD800) << 10) + (units[i + 1] - 0xDC00);
    width += font->GetGlyph(character, currentText->fontSize(), false).advance;
    if (static_cast<float>(width) > maximumWidth) {
      units.insert(i, 1, u'\n');
      currentText->setText(ToUtf8(units));
      return;
    }
    if (pair) ++i;
  }
}

void SpriteText::SetVerticesDirty() {
  engine::Text::SetVerticesDirty();
  if (updating_) return;  // an image made below may mark us again
  updating_ = true;
  try {
    UpdateQuadImage();
  } catch (...) {
    // If the flag stayed set after a throw, each later mark would return at the guard and the
    // markup would never be parsed again.
    updating_ = false;
    throw;
  }
  updating_ = false;
}

// Rebuilds everything that depends on the markup. The output text comes first, because the
// placeholder positions are offsets into it.
void SpriteText::UpdateQuadImage() {
  outputString_ = GetOutputText(ToUtf16(text_), true);
  imagesVertexList_.clear();
  graphicInfoList_.clear();
  std::erase_if(imagesPool_, [](const Ref<Image>& image) { return !image; });
  // An empty pool first takes over images found among the children, before new ones are made.
  if (imagesPool_.empty()) imagesPool_ = GetComponentsInChildren<Image>(false);

  const int32_t fontSize = this->fontSize();
  IMAGE_REGEX().ForEach(outputString_, [&](const TextPattern::Match& match) {
    imagesVertexList_.push_back(static_cast<int32_t>(match.Start(0)));
    // The position list grows by one for each match, so one new image is enough to keep the pool
    // at least as long.
    if (imagesPool_.size() < imagesVertexList_.size()) imagesPool_.push_back(CreatePoolImage());
    Ref<Image> image = imagesPool_[imagesVertexList_.size() - 1];
    // A slot without an image still counts, so that the later placeholders keep matching their
    // slots.
    if (!image) return;
    // The image is a square: the font size when no size is given, 24 for "24", and 0 for a value
    // that is not a whole number.
    const float size = static_cast<float>(match.Group(3).empty() ? fontSize : ParseWhole(match.Group(3)));
    if (Ref<engine::RectTransform> rect = image->rectTransform()) rect->SetSizeDelta({size, size});
    image->SetEnabled(true);
    // Keeps the image from taking the pointer, so that a click on it can reach the text and its
    // link.
    image->raycastTarget = false;

    const int32_t id = ParseWhole(match.Group(1));
    Ref<SpriteInfo> entry = SpriteInfoManager::Instance()->GetSpriteInfoByID(id);
    // The placeholder keeps its position and image slot but gets no GraphicInfo, so Update passes
    // it by.
    if (!entry) {
      engine::Debug::Log("no sprite info:" + ToUtf8(match.Group(1)));
      return;
    }
    // An animated entry has no sprite of its plain name; it starts on its first frame.
    const std::string first = entry->count >= 2 ? entry->name + "_1" : entry->name;
    Ref<engine::Sprite> shown = image->sprite();
    if (!shown || shown->Name() != first) image->setSprite(SpriteInfoManager::Instance()->GetSprite(first));
    // Each parse starts the animation over, at frame 1 with no time elapsed.
    graphicInfoList_.push_back({entry, image, 1, 0});
  });
  // Images beyond the last placeholder are switched off but stay in the pool for a longer text.
  for (size_t i = imagesVertexList_.size(); i < imagesPool_.size(); ++i) {
    if (imagesPool_[i]) imagesPool_[i]->SetEnabled(false);
  }
}

Ref<Image> SpriteText::CreatePoolImage() {
  Ref<engine::GameObject> object = DefaultControls::CreateImage();
  object->SetLayer(GetGameObject()->Layer());
  Ref<engine::RectTransform> rect = engine::RectTransform::Of(object);
  object->GetTransform()->SetParent(GetTransform(), false);
  object->GetTransform()->SetLocalPosition({0, 0, 0});
  object->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  object->GetTransform()->SetLocalScale({1, 1, 1});
  // Mesh vertices are measured from the text's pivot. Anchoring the image at that same point lets
  // PlaceImages use vertex coordinates directly as anchored positions.
  const Vector2 pivot = rectTransform() ? rectTransform()->Pivot() : Vector2(0.5f, 0.5f);
  rect->SetAnchorMin(pivot);
  rect->SetAnchorMax(pivot);
  rect->SetPivot({0.5f, 0.5f});
  return object->GetComponent<Image>();
}

void SpriteText::OnPopulateMesh(VertexHelper& mesh) {
  // The layout sees the displayed text; the text property keeps its markup.
  std::string marked = std::move(text_);
  // The field is assigned directly, so the swap does not mark the widget dirty in the middle of
  // the fill. Both ways out put the markup back; otherwise the next parse would find no links.
  text_ = ToUtf8(outputString_);
  try {
    engine::Text::OnPopulateMesh(mesh);
  } catch (...) {
    text_ = std::move(marked);
    throw;
  }
  text_ = std::move(marked);
  // Both steps need the finished layout and mesh, so they follow the base fill.
  PlaceImages(mesh);
  BuildLinkBoxes(mesh);
}

void SpriteText::PlaceImages(VertexHelper& mesh) {
  const auto& characters = cachedTextGenerator().characters();
  const auto& layout = cachedTextGenerator().verts();
  const int32_t vertexCount = mesh.currentVertCount();
  for (size_t i = 0; i < imagesVertexList_.size() && i < imagesPool_.size(); ++i) {
    Ref<Image> image = imagesPool_[i];
    if (!image) continue;
    Ref<engine::RectTransform> rect = image->rectTransform();
    const int32_t index = imagesVertexList_[i];
    if (index >= static_cast<int32_t>(characters.size())) {
      if (rect) rect->SetAnchoredPosition({99999, 99999});  // cut off by the layout: out of sight
      continue;
    }
    const Vector2 cursor = characters[index].cursorPos;
    // Finds the placeholder's quad by position: it compares the last vertex of each quad with the
    // character's cursor and takes the first one within 0.1 on both axes. If none fits, the image
    // stays where it was.
    for (int32_t idx = 3; idx < vertexCount && idx < static_cast<int32_t>(layout.size()); idx += 4) {
      const engine::Vector3 corner = layout[idx].position;
      if (std::fabs(corner.x - cursor.x) >= 0.1f || std::fabs(corner.y - cursor.y) >= 0.1f) continue;
      engine::UIVertex v;
      mesh.PopulateUIVertex(v, idx);
      if (rect) {
        const Vector2 size = rect->SizeDelta();
        // The image's pivot is its centre, so half its size is added to the corner. A corner at
        // (10, -20) with size 24 and offset 2 gives (22, -6).
        rect->SetAnchoredPosition(
            {v.position.x + size.x * 0.5f, v.position.y + size.y * 0.5f + imageOffsetY});
      }
      // The placeholder's own glyph collapses so that it draws nothing.
      engine::UIVertex left;
      mesh.PopulateUIVertex(left, idx - 1);
      // Vertex idx moves onto idx - 1, and below idx - 2 moves onto idx - 3. With its corners
      // paired up like this the quad has no area.
      v.position = left.position;
      mesh.SetUIVertex(v, idx);
      engine::UIVertex top, topLeft;
      mesh.PopulateUIVertex(top, idx - 2);
      mesh.PopulateUIVertex(topLeft, idx - 3);
      top.position = topLeft.position;
      mesh.SetUIVertex(top, idx - 2);
      break;
    }
  }
}

// Measures links from the mesh, at four vertices a character. For a link on vertices 12 to 27 with
// a new line starting at character 5, characters 3 and 4 make one box and characters 5 and 6
// another.
void SpriteText::BuildLinkBoxes(const VertexHelper& mesh) {
  const int32_t vertexCount = mesh.currentVertCount();
  const std::vector<engine::UILineInfo>& lines = cachedTextGenerator().lines();
  engine::UIVertex vertex;
  size_t line = 0;  // links run in text order, so the line only ever moves on
  auto lineOf = [&](int32_t character) {
    while (line + 1 < lines.size() && lines[line + 1].startCharIdx <= character) ++line;
    return line;
  };
  for (HrefInfo& link : hrefsList_) {
    // Cleared before the range check, so a link cut off by the layout keeps no clickable box from
    // an earlier fill.
    link.boxes.clear();
    if (link.startIndex >= vertexCount) {
      engine::Debug::Log("OnPopulateMesh href startIndex:" + ToText(link.startIndex) +
                         ", currentVertCount:" + ToText(vertexCount));
      continue;
    }
    // Each line the link covers gets a box of its own, whatever the alignment: a box that spanned a
    // wrap would also cover the lines' ends and whatever else stands on them.
    size_t boxLine = lineOf(link.startIndex / 4);
    mesh.PopulateUIVertex(vertex, link.startIndex);
    Vector2 low(vertex.position.x, vertex.position.y), high = low;
    // A link that is only partly in the mesh is measured up to the last vertex present.
    for (int32_t i = link.startIndex + 1; i <= link.endIndex && i < vertexCount; ++i) {
      mesh.PopulateUIVertex(vertex, i);
      const Vector2 at(vertex.position.x, vertex.position.y);
      if (const size_t atLine = lineOf(i / 4); atLine != boxLine) {
        link.boxes.emplace_back(low.x, low.y, high.x - low.x, high.y - low.y);
        boxLine = atLine;
        // The first vertex on the new line starts both corners afresh, so nothing of the previous
        // line enters this box.
        low = high = at;
        continue;
      }
      low = Vector2::Min(low, at);
      high = Vector2::Max(high, at);
    }
    link.boxes.emplace_back(low.x, low.y, high.x - low.x, high.y - low.y);
  }
}

void SpriteText::OnPointerClick(engine::PointerEventData& eventData) {
  Ref<engine::RectTransform> rect = rectTransform();
  // The boxes hold mesh coordinates, so the screen point is converted to the widget's local space
  // before the test.
  Vector2 local;
  if (!rect || !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                   *rect, eventData.position, eventData.pressEventCamera(), local)) {
    return;
  }
  for (const HrefInfo& link : hrefsList_) {
    for (const engine::Rect& box : link.boxes) {
      if (!box.Contains(local)) continue;
      engine::Debug::Log("OnPointerClick:" + link.href);
      // Held through the call: the function may replace itself or destroy the widget.
      Ref<lua::LuaFunction> click = hrefClickEvent_;
      if (click && click->IsLive()) click->Invoke(link.href, Ref<engine::PointerEventData>(&eventData));
      return;
    }
  }
}

void SpriteText::Update() {
  const float dt = engine::Time::DeltaTime();
  for (GraphicInfo& graphic : graphicInfoList_) {
    const SpriteInfo& entry = *graphic.spriteInfo;
    if (entry.count < 2) continue;
    graphic.lastTime += dt;
    // At most one frame passes in a call, however long the step was, and time beyond the interval
    // is not carried over.
    if (graphic.lastTime < entry.interval) continue;
    graphic.curIndex += 1;
    graphic.lastTime = 0;
    // With 3 frames, index 4 goes back to 1 when looping and otherwise to 3, where it stays.
    if (graphic.curIndex > entry.count) graphic.curIndex = entry.loop ? 1 : entry.count;
    Ref<Image> image = graphic.spImage;
    if (!image || !image->sprite()) continue;
    const std::string frame = entry.name + "_" + ToText(graphic.curIndex);
    // The name check avoids setting the same sprite again, as when a finished animation rests on
    // its last frame.
    if (image->sprite()->Name() != frame) image->setSprite(SpriteInfoManager::Instance()->GetSprite(frame));
  }
}

void SpriteText::OnDestroyed() {
  hrefClickEvent_ = nullptr;
  engine::Text::OnDestroyed();
}

}  // namespace quillon
