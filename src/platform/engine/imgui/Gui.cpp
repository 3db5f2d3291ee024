#include "platform/engine/imgui/Gui.h"

#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/GuiDriver.h"
#include "platform/engine/imgui/GuiEvent.h"
#include "platform/engine/text/TextGenerator.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"

namespace quillon::engine::Gui {

namespace {

constexpr int32_t kDefaultFontSize = 14;

struct State {
  Color color = Color::White();
  Color content = Color::White();
  Color background = Color::White();
  Ref<GuiSkin> skin;
  int32_t hot = 0;
  int32_t nextId = 0;
  TextGenerator generator;
};

State& S() {
  static State state;
  return state;
}

Color Tint(Color a, Color b) { return a * b; }

// The GUI rectangle in screen space: pixels from the bottom left.
Rect ToScreen(Rect rect) {
  const float height = static_cast<float>(Device::Facts().screenHeight);
  return Rect(rect.x, height - rect.y - rect.height, rect.width, rect.height);
}

UiDraw* NewDraw(Rect guiRect) {
  Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance();
  if (!registry) return nullptr;
  UiDraw& draw = registry->DrawList().AddGui();
  draw.guiRect = guiRect;
  return &draw;
}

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
  draw->text = std::string(text);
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
  settings.generationExtents = Vector2(Mathf::Max(0.0f, screen.width - style.padding.Horizontal()),
                                       Mathf::Max(0.0f, screen.height - style.padding.Vertical()));
  settings.pivot = Vector2(0, 0);
  if (!settings.font || !S().generator.Populate(text, settings)) return;
  draw->texture = settings.font->texture();
  const Vector3 origin(screen.x + style.padding.left, screen.y + style.padding.bottom, 0);
  const auto& vertices = S().generator.verts();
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

const GuiStyle& Or(const GuiStyle* style, const Ref<GuiStyle>& fallback) {
  return style ? *style : *fallback;
}

// The press logic shared by the buttons: true on the release that completes a press inside.
bool ButtonBehaviour(Rect rect, int32_t id, bool& pressed) {
  Ref<GuiEvent> event = GuiEvent::current();
  pressed = S().hot == id;
  switch (event->type) {
    case GuiEventType::MouseDown:
      if (event->button == 0 && rect.Contains(event->mousePosition)) {
        S().hot = id;
        event->Use();
      }
      return false;
    case GuiEventType::MouseUp:
      if (S().hot != id) return false;
      S().hot = 0;
      event->Use();
      return rect.Contains(event->mousePosition);
    default:
      return false;
  }
}

bool Repainting() {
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
int32_t GetControlID() { return ++S().nextId; }
void BeginEvent() { S().nextId = 0; }

void Reset() {
  S().color = S().content = S().background = Color::White();
  S().skin = nullptr;
  S().hot = 0;
  S().nextId = 0;
}

void Label(Rect rect, std::string_view text, const GuiStyle* style) {
  GetControlID();
  if (!Repainting()) return;
  const GuiStyle& look = Or(style, skin()->label);
  DrawBackground(rect, look.normal);
  DrawText(rect, text, look, look.normal);
}

void Box(Rect rect, std::string_view text, const GuiStyle* style) {
  GetControlID();
  if (!Repainting()) return;
  const GuiStyle& look = Or(style, skin()->box);
  DrawBackground(rect, look.normal);
  DrawText(rect, text, look, look.normal);
}

bool Button(Rect rect, std::string_view text, const GuiStyle* style) {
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
  if (Repainting()) DrawImage(rect, image, S().color);
}

}  // namespace quillon::engine::Gui
