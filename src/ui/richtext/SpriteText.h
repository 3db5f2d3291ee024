#pragma once
/// A text widget whose text carries inline sprites from the sprite table and clickable links.

#include <string>
#include <vector>

#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/Image.h"
#include "platform/lua/LuaRef.h"
#include "ui/richtext/SpriteInfoManager.h"

namespace quillon {

/// Keeps everything of the engine's text and adds two kinds of markup. "<a=target>text</a>" shows its text
/// and reports a click on it, with the target, to the Lua function of SetHrefClickEvent. "<quad id=N />"
/// or "<quad id=N size=S />" (what SpriteInfoManager makes of "[token]") stays in the displayed text so
/// that the layout keeps room for it; a pooled image laid over it shows entry N of the sprite table, and
/// entries of several frames animate. Every dirty mark parses the markup again; every mesh fill places the
/// images and rebuilds the links' boxes. Indices count UTF-16 units, four vertices each. Main thread only.
class SpriteText : public Extends<SpriteText, engine::Text>, public engine::IPointerClickHandler {
 public:
  static const TypeInfo& StaticType();

  /// One placeholder whose table entry was found: the entry, its image, the frame shown (from 1) and the
  /// seconds since the frame last changed.
  struct GraphicInfo {
    Ref<SpriteInfo> spriteInfo;
    Ref<engine::Image> spImage;
    int32_t curIndex = 1;
    float lastTime = 0;
  };
  /// One link: its target, its first and last vertex in the displayed text, and one box for each line it
  /// covers.
  struct HrefInfo {
    std::string href;
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    std::vector<engine::Rect> boxes;
  };

  /// Kept for the scripts; the widget never reads it.
  int32_t imageSize = 0;
  /// Added to the y of every inline image, in the text's local units.
  int32_t imageOffsetY = 0;

  /// The displayed text: links replaced by their text.
  const std::u16string& outputString() const { return outputString_; }
  const std::vector<int32_t>& imagesVertexList() const { return imagesVertexList_; }
  const std::vector<Ref<engine::Image>>& imagesPool() const { return imagesPool_; }
  const std::vector<GraphicInfo>& graphicInfoList() const { return graphicInfoList_; }
  const std::vector<HrefInfo>& hrefsList() const { return hrefsList_; }

  /// The function called with (target, pointer event) when a link is clicked; replaces the previous one.
  void SetHrefClickEvent(Ref<lua::LuaFunction> func) { hrefClickEvent_ = std::move(func); }
  /// The text with every link replaced by its text; a link without text vanishes with its markup.
  static std::string GetTextNoHref(const std::string& oriText);
  /// Every space becomes a no-break space, so that the layout never breaks the line there.
  static std::string ReplaceSpaceKey(const std::string& txt);
  /// Inserts one line feed into the widget's text before the first character whose advance, added to
  /// those before it, exceeds `maximumWidth`; a text that fits stays as it is.
  static void TextLineFeed(const Ref<engine::Text>& currentText, float maximumWidth);

  /// Reports a click inside a link's box: only the first link in text order that contains the point.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  /// One step of the frame animation; runs every frame.
  void Update() override;

  void SetVerticesDirty() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& mesh) override;
  void OnDestroyed() override;

 private:
  static const TextPattern& IMAGE_REGEX();
  static const TextPattern& HERF_REGEX();
  std::u16string GetOutputText(const std::u16string& oriText, bool records);
  void UpdateQuadImage();
  Ref<engine::Image> CreatePoolImage();
  void PlaceImages(engine::VertexHelper& mesh);
  void BuildLinkBoxes(const engine::VertexHelper& mesh);

  std::u16string outputString_;
  std::vector<int32_t> imagesVertexList_;
  std::vector<Ref<engine::Image>> imagesPool_;
  std::vector<GraphicInfo> graphicInfoList_;
  std::vector<HrefInfo> hrefsList_;
  Ref<lua::LuaFunction> hrefClickEvent_;
  bool updating_ = false;
};

}  // namespace quillon
