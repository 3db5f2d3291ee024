/*
 * Draws controls and answers the mouse in the same call, depending on the type of the current
 * event. Labels, boxes and buttons shift their rectangle by the running window's origin and take
 * an id by call order; a repaint then adds records to the canvas draw list, while a mouse event
 * may press or release a button. The pressed id, colours, skin and window placement live in one
 * static state. GUI code must therefore make the same controls in the same order from event to
 * event, or a press does not find its release.
 */
#include "platform/engine/imgui/Gui.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/imgui/GuiLayout.h"
#include "platform/engine/text/TextGenerator.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"

namespace quillon::engine::Gui {

namespace {

constexpr int32_t kDefaultFontSize = 14;
/// Height of a window's title bar and the inset of its client area, in GUI pixels.
constexpr float kWindowTitleHeight = 18;
constexpr float kWindowInset = 4;

/// The window whose content is running.
struct WindowState {
  int32_t id = 0;
  // In the coordinates the caller of Window used. DragWindow moves it and Window returns it, so
  // the caller has to pass the result in again next time for a drag to last.
  Rect rect;
};

struct State {
  Color color = Color::White();
  Color content = Color::White();
  Color background = Color::White();
  Ref<GuiSkin> skin;
  // Id of the button pressed and not yet released. 0 means none, which works because GetControlID
  // starts at 1.
  int32_t hot = 0;
  int32_t nextId = 0;
  /// Top left of the window whose content runs: controls there are placed relative to it.
  Vector2 origin;
  // Points at a local of the running Window call, so it is valid only while the content runs; null
  // outside windows.
  WindowState* window = nullptr;
  /// The window being dragged, 0 for none.
  int32_t draggedWindow = 0;
  TextGenerator generator;
};

State& S() {
  static State state;
  return state;
}

Color Tint(Color a, Color b) { return a * b; }

Rect Placed(Rect rect) { return Rect(rect.x + S().origin.x, rect.y + S().origin.y, rect.width, rect.height); }

// The GUI rectangle in screen space: pixels from the bottom left.
Rect ToScreen(Rect rect) {
  // GUI y runs down and screen y runs up, so the bottom edge is what counts: on a screen 600 high,
  // y 10 with height 30 becomes 600 - 10 - 30 = 560.
  const float height = static_cast<float>(Device::Facts().screenHeight);
  return Rect(rect.x, height - rect.y - rect.height, rect.width, rect.height);
}

// Null without a canvas registry, and callers then draw nothing. Each caller fills its record
// before another one is asked for.
UiDraw* NewDraw(Rect guiRect) {
  Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance();
  if (!registry) return nullptr;
  UiDraw& draw = registry->DrawList().AddGui();
  draw.guiRect = guiRect;
  return &draw;
}

// Corners run bottom left, top left, top right, bottom right; uv holds the left, bottom, right and
// top texture edges. Indices count from the vertices already present: with 4 there, the triangles
// are 4 5 6 and 6 7 4.
void AddQuad(UiDraw& draw, Rect screen, Color32 color, Vector4 uv = Vector4(0, 0, 1, 1)) {
  const auto first = static_cast<int32_t>(draw.vertices.size());
  draw.vertices.push_back({Vector3(screen.XMin(), screen.YMin()), color, {uv.x, uv.y}, {}});
  draw.vertices.push_back({Vector3(screen.XMin(), screen.YMax()), color, {uv.x, uv.w}, {}});
  draw.vertices.push_back({Vector3(screen.XMax(), screen.YMax()), color, {uv.z, uv.w}, {}});
  draw.vertices.push_back({Vector3(screen.XMax(), screen.YMin()), color, {uv.z, uv.y}, {}});
  draw.indices.insert(draw.indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void DrawBackground(Rect rect, const GuiStyleState& state) {
  if (state.background.a <= 0.0f) return;
  UiDraw* draw = NewDraw(rect);
  if (draw == nullptr) return;
  draw->color = Tint(Tint(S().color, S().background), state.background);
  AddQuad(*draw, ToScreen(rect), Color32(draw->color));
}

void DrawText(Rect rect, std::string_view text, const GuiStyle& style, const GuiStyleState& state) {
  if (text.empty()) return;
  UiDraw* draw = NewDraw(rect);
  if (draw == nullptr) return;
  draw->text.assign(text);  // into the reused record's storage
  draw->color = Tint(Tint(S().color, S().content), state.textColor);
  const Rect screen = ToScreen(rect);
  TextGenerationSettings settings;
  settings.font = Font::Default();
  settings.fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  settings.color = draw->color;
  settings.richText = style.richText;
  settings.textAnchor = style.alignment;
  settings.horizontalOverflow = style.wordWrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  settings.verticalOverflow = VerticalWrapMode::Overflow;
  // Padding larger than the rectangle must not give a negative extent: width 10 with 16 of
  // horizontal padding gives 0.
  settings.generationExtents = Vector2(Mathf::Max(0.0f, screen.width - style.padding.Horizontal()),
                                       Mathf::Max(0.0f, screen.height - style.padding.Vertical()));
  // Goes with the origin added below, which is the bottom left corner of the padded area in screen
  // space.
  settings.pivot = Vector2(0, 0);
  if (!settings.font || !S().generator.Populate(text, settings)) return;
  draw->texture = settings.font->texture();
  const Vector3 origin(screen.x + style.padding.left, screen.y + style.padding.bottom, 0);
  const auto& vertices = S().generator.verts();
  // Four vertices make one quad, and an incomplete group at the end is left out: of 10 vertices, 0
  // to 3 and 4 to 7 are used.
  for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
    const auto first = static_cast<int32_t>(draw->vertices.size());
    for (size_t corner = 0; corner < 4; ++corner) {
      UIVertex vertex = vertices[i + corner];
      vertex.position += origin;
      draw->vertices.push_back(vertex);
    }
    draw->indices.insert(draw->indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
  }
}

void DrawImage(Rect rect, const Ref<Texture>& image, Color tint) {
  if (!image) return;
  UiDraw* draw = NewDraw(rect);
  if (draw == nullptr) return;
  draw->texture = image;
  draw->color = tint;
  AddQuad(*draw, ToScreen(rect), Color32(tint));
}

// The result refers to the style itself, not a copy. For a fallback, the skin held in the shared
// state keeps it alive while the control draws.
const GuiStyle& Or(const GuiStyle* style, const Ref<GuiStyle>& fallback) {
  return style ? *style : *fallback;
}

// The press logic shared by the buttons: true on the release that completes a press inside.
bool ButtonBehaviour(Rect rect, int32_t id, bool& pressed) {
  Ref<GuiEvent> event = GuiEvent::current();
  // Only the repaint uses this, and a repaint leaves the pressed id alone, so reading it before
  // the switch is enough.
  pressed = S().hot == id;
  switch (event->type) {
    case GuiEventType::MouseDown:
      if (event->button == 0 && rect.Contains(event->mousePosition)) {
        S().hot = id;
        // The type becomes Used, so buttons called later fall into the default case and cannot
        // take the same press.
        event->Use();
      }
      return false;
    case GuiEventType::MouseUp:
      if (S().hot != id) return false;
      // Cleared before the position is tested: letting go outside cancels the press, returning
      // false, yet still takes the event.
      S().hot = 0;
      event->Use();
      return rect.Contains(event->mousePosition);
    default:
      return false;
  }
}

bool Repainting() {
  // The first control drawn in a world brings the driver to life. Until that driver has set an
  // event, current() answers a repaint, so the control already draws in that first call.
  GuiDriver::Ensure();
  return GuiEvent::current()->type == GuiEventType::Repaint;
}

}  // namespace

Color& color() { return S().color; }
Color& contentColor() { return S().content; }
Color& backgroundColor() { return S().background; }

Ref<GuiSkin> skin() {
  if (!S().skin) S().skin = MakeRef<GuiSkin>();
  return S().skin;
}

void SetSkin(Ref<GuiSkin> skin) { S().skin = std::move(skin); }

int32_t hotControl() { return S().hot; }
// Ids follow call order alone: the third control of an event gets 3. One that appears only in some
// events shifts the ids after it, and a held press then belongs to a different button.
int32_t GetControlID() { return ++S().nextId; }
void BeginEvent() { S().nextId = 0; }

// The id counter is left alone, so the behaviours of one event share a single numbering.
void BeginBehaviourPass() {
  S().origin = Vector2();
  S().window = nullptr;
  GuiLayout::Reset();
}

void Reset() {
  S().color = S().content = S().background = Color::White();
  S().skin = nullptr;
  S().hot = 0;
  S().nextId = 0;
  S().draggedWindow = 0;
  BeginBehaviourPass();
}

Rect Window(int32_t id, Rect rect, const WindowFunction& content, std::string_view title,
            const GuiStyle* style) {
  GetControlID();
  if (Repainting()) {
    const GuiStyle& look = Or(style, skin()->window);
    const Rect placed = Placed(rect);
    DrawBackground(placed, look.normal);
    DrawText(placed, title, look, look.normal);
  }
  WindowState window{id, rect};
  // Restores the outer placement however the content ends.
  struct Scope {
    WindowState* outer = S().window;
    Vector2 outerOrigin = S().origin;
    ~Scope() {
      GuiLayout::EndArea();
      S().window = outer;
      S().origin = outerOrigin;
    }
  } scope;
  // Scope has saved the outer values by now. Assigning these any earlier would make its destructor
  // restore the inner ones.
  S().window = &window;
  S().origin = scope.outerOrigin + rect.Position();
  const float top = title.empty() ? kWindowInset : kWindowTitleHeight;
  // A titled window 200 wide gets a layout area at x 4, y 18, width 192. The height is 0 because
  // the layout does not read it.
  GuiLayout::BeginArea(Rect(kWindowInset, top, Mathf::Max(0.0f, rect.width - 2 * kWindowInset), 0));
  if (content) content(id);
  return window.rect;
}

void DragWindow() {
  WindowState* window = S().window;
  if (window == nullptr) return;
  Ref<GuiEvent> event = GuiEvent::current();
  // The window's rectangle is relative to the window around it, so the press is tested against the
  // origin, which already includes the outer offsets.
  const Rect area(S().origin.x, S().origin.y, window->rect.width, window->rect.height);
  switch (event->type) {
    case GuiEventType::MouseDown:
      if (event->button == 0 && area.Contains(event->mousePosition)) {
        S().draggedWindow = window->id;
        event->Use();
      }
      break;
    case GuiEventType::MouseDrag:
      // Only the window that took the press follows the pointer. At (100, 50), a delta of (5, -3)
      // moves it to (105, 47).
      if (S().draggedWindow != window->id) break;
      window->rect.x += event->delta.x;
      window->rect.y += event->delta.y;
      event->Use();
      break;
    case GuiEventType::MouseUp:
      if (S().draggedWindow != window->id) break;
      S().draggedWindow = 0;
      event->Use();
      break;
    default:
      break;
  }
}

void Label(Rect rect, std::string_view text, const GuiStyle* style) {
  rect = Placed(rect);
  // Taken before the repaint test although a label has no use for it: otherwise buttons after the
  // label would have different ids in mouse events and in the repaint.
  GetControlID();
  if (!Repainting()) return;
  const GuiStyle& look = Or(style, skin()->label);
  DrawBackground(rect, look.normal);
  DrawText(rect, text, look, look.normal);
}

void Box(Rect rect, std::string_view text, const GuiStyle* style) {
  rect = Placed(rect);
  GetControlID();
  if (!Repainting()) return;
  const GuiStyle& look = Or(style, skin()->box);
  DrawBackground(rect, look.normal);
  DrawText(rect, text, look, look.normal);
}

bool Button(Rect rect, std::string_view text, const GuiStyle* style) {
  rect = Placed(rect);
  const int32_t id = GetControlID();
  bool pressed = false;
  const bool clicked = ButtonBehaviour(rect, id, pressed);
  if (Repainting()) {
    const GuiStyle& look = Or(style, skin()->button);
    const GuiStyleState& state = pressed ? look.active : look.normal;
    DrawBackground(rect, state);
    DrawText(rect, text, look, state);
  }
  return clicked;
}

bool Button(Rect rect, const Ref<Texture>& image, const GuiStyle* style) {
  rect = Placed(rect);
  const int32_t id = GetControlID();
  bool pressed = false;
  const bool clicked = ButtonBehaviour(rect, id, pressed);
  if (Repainting()) {
    const GuiStyle& look = Or(style, skin()->button);
    DrawBackground(rect, pressed ? look.active : look.normal);
    DrawImage(rect, image, Tint(S().color, S().content));
  }
  return clicked;
}

void DrawTexture(Rect rect, const Ref<Texture>& image) {
  // Takes no id in any event, so adding or leaving out a texture does not disturb a held press.
  if (Repainting()) DrawImage(Placed(rect), image, S().color);
}

}  // namespace quillon::engine::Gui
