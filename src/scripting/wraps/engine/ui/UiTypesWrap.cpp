/*
 * Exposes sprites, fonts, text meshes, rectangle offsets and the related enums to the Lua scripts.
 * The small free functions in the unnamed namespace give the binder plain signatures where an
 * engine call is overloaded, needs a constructor or is better read as a property. Register then
 * ties these adapters and the engine members to their script names, one chain per class, each
 * closed by End.
 */
#include "platform/engine/text/Font.h"
#include "platform/engine/text/TextMesh.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectOffset.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/TextAnchor.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::Font;
using engine::Rect;
using engine::RectOffset;
using engine::Sprite;
using engine::TextMesh;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector4;

namespace {

// Leaves the pixel density to Sprite::Create, while the next two forms take it from the script.
Ref<Sprite> CreateSprite(Ref<Texture2D> texture, Rect rect, Vector2 pivot) {
  return Sprite::Create(texture, rect, pivot);
}
Ref<Sprite> CreateSpriteScaled(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
  return Sprite::Create(texture, rect, pivot, pixelsPerUnit);
}
// Takes extrude and meshType only to hold their places, so that border stays the seventh argument;
// their values have no effect on the sprite.
Ref<Sprite> CreateSpriteBordered(Ref<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit,
                                 int32_t /*extrude*/, int32_t /*meshType*/, Vector4 border) {
  return Sprite::Create(texture, rect, pivot, pixelsPerUnit, border);
}
Ref<Font> DefaultFont() { return Font::Default(); }

// Each call makes a new offset, handed out as a counted reference.
Ref<RectOffset> NewOffset() { return MakeRef<RectOffset>(); }
Ref<RectOffset> NewOffsetOf(int32_t left, int32_t right, int32_t top, int32_t bottom) {
  return MakeRef<RectOffset>(left, right, top, bottom);
}
// These sums are wrapped as free functions so that scripts read them as properties, not as method
// calls.
int32_t Horizontal(const RectOffset& offset) { return offset.Horizontal(); }
int32_t Vertical(const RectOffset& offset) { return offset.Vertical(); }

}  // namespace

void Engine_UiTypesWrap::Register(lua::Binder& binder) {
  // The three Create forms share one script name and differ in their argument count: three, four
  // or seven. The other members are bound as getters only.
  binder.Class<Sprite, engine::Asset>("Sprite")
      .Function("Create", &CreateSprite, &CreateSpriteScaled, &CreateSpriteBordered)
      .Getter("texture", &Sprite::texture)
      .Getter("rect", &Sprite::rect)
      .Getter("pivot", &Sprite::pivot)
      .Getter("border", &Sprite::border)
      .Getter("pixelsPerUnit", &Sprite::pixelsPerUnit)
      .Getter("packed", &Sprite::packed)
      .End();
  binder.Class<Font, engine::Asset>("Font").StaticProperty("default", &DefaultFont).End();
  binder.Enum<engine::FontStyle>("FontStyle");
  binder.Enum<engine::HorizontalWrapMode>("HorizontalWrapMode");
  binder.Enum<engine::VerticalWrapMode>("VerticalWrapMode");
  binder.Enum<engine::TextAnchor>("TextAnchor");
  binder.Enum<engine::RenderMode>("RenderMode");
  binder.Class<TextMesh, engine::Behaviour>("TextMesh")
      .Variable("text", &TextMesh::text)
      .Variable("font", &TextMesh::font)
      .Variable("fontSize", &TextMesh::fontSize)
      .Variable("fontStyle", &TextMesh::fontStyle)
      .Variable("characterSize", &TextMesh::characterSize)
      .Variable("lineSpacing", &TextMesh::lineSpacing)
      .Variable("anchor", &TextMesh::anchor)
      .Variable("alignment", &TextMesh::alignment)
      .Variable("richText", &TextMesh::richText)
      .Variable("color", &TextMesh::color)
      .End();
  // No base type is named here, unlike the other classes. New takes either no arguments or four,
  // in the order left, right, top, bottom.
  binder.Class<RectOffset>("RectOffset")
      .Function("New", &NewOffset, &NewOffsetOf)
      .Variable("left", &RectOffset::left)
      .Variable("right", &RectOffset::right)
      .Variable("top", &RectOffset::top)
      .Variable("bottom", &RectOffset::bottom)
      .Getter("horizontal", &Horizontal)
      .Getter("vertical", &Vertical)
      .End();
}

}  // namespace quillon::wraps
