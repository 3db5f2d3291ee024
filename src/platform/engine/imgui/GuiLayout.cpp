/*
 * Gives controls without a rectangle their place, one below the other. A static stack of groups
 * holds the position: Take reads the top group and moves its next edge down, and a closed vertical
 * group passes its end to its parent, while a closed area does not. The screen's area at the
 * bottom is made on demand after a Reset.
 */
#include "platform/engine/imgui/GuiLayout.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"

namespace quillon::engine::GuiLayout {

namespace {

constexpr int32_t kDefaultFontSize = 14;
/// Extra height of a text line over its font size.
constexpr float kLineGap = 4;

/// A group: its left edge, width and the top of its next control.
struct Group {
  float x = 0;
  float width = 0;
  float next = 0;
  bool area = false;  ///< a window's or the screen's area rather than a vertical group
};

std::vector<Group>& Groups() {
  static std::vector<Group> groups;
  return groups;
}

Group& Current() {
  std::vector<Group>& groups = Groups();
  if (groups.empty()) {
    groups.push_back({0, static_cast<float>(Device::Facts().screenWidth), 0, true});
  }
  return groups.back();
}

Rect Take(float height) {
  Group& group = Current();
  const Rect place(group.x, group.next, group.width, height);
  // With next at 18, a control 22 high is placed at 18 and the following one at 40.
  group.next += height;
  return place;
}

/// The largest "<size=N>" of the text, or 0.
int32_t LargestSizeTag(std::string_view text) {
  constexpr std::string_view tag = "<size=";
  int32_t largest = 0;
  for (size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1)) {
    const char* begin = text.data() + at + tag.size();
    int32_t size = 0;
    // Parsing stops at the first character that is no digit, so "<size=20>" gives 20. A tag
    // without a number, or with one too large, is skipped.
    if (std::from_chars(begin, text.data() + text.size(), size).ec == std::errc()) {
      largest = std::max(largest, size);
    }
  }
  return largest;
}

}  // namespace

float LabelHeight(std::string_view text, const GuiStyle& style) {
  int32_t fontSize = style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
  if (style.richText) fontSize = std::max(fontSize, LargestSizeTag(text));
  const auto lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  // Two lines at size 14 without padding need 2 * (14 + 4) = 36.
  return lines * (static_cast<float>(fontSize) + kLineGap) + static_cast<float>(style.padding.Vertical());
}

void Space(float pixels) { Current().next += pixels; }

void Label(std::string_view text, const GuiStyle* style) {
  const GuiStyle& look = style ? *style : *Gui::skin()->label;
  Gui::Label(Take(LabelHeight(text, look)), text, &look);
}

bool Button(std::string_view text, float height, const GuiStyle* style) {
  return Gui::Button(Take(height), text, style);
}

void BeginVertical() {
  const Group& parent = Current();
  // The new group is built from the parent before the vector grows, since growing may invalidate
  // that reference.
  Groups().push_back({parent.x, parent.width, parent.next, false});
}

void EndVertical() {
  std::vector<Group>& groups = Groups();
  // An end without a matching begin is ignored, so it cannot close a window's area or the
  // screen's.
  if (groups.size() < 2 || groups.back().area) return;
  const float end = groups.back().next;
  groups.pop_back();
  groups.back().next = end;
}

Rect NextPlace() {
  const Group& group = Current();
  return Rect(group.x, group.next, group.width, 0);
}

void BeginArea(Rect area) {
  Current();  // the screen's area stays beneath
  Groups().push_back({area.x, area.width, area.y, true});
}

void EndArea() {
  std::vector<Group>& groups = Groups();
  while (groups.size() > 1 && !groups.back().area) groups.pop_back();
  // The loop above dropped vertical groups the content left open; this removes the area itself but
  // never the bottom entry.
  if (groups.size() > 1) groups.pop_back();
}

void Reset() { Groups().clear(); }

}  // namespace quillon::engine::GuiLayout
