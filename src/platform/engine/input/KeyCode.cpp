#include "platform/engine/input/KeyCode.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace quillon::engine {

namespace {

std::vector<KeyCodes::Entry> BuildTable() {
  static std::vector<std::string> generated;  // owns the names made from runs
  std::vector<std::pair<std::string_view, int32_t>> fixed = {
      {"None", 0},
      {"Backspace", 8},
      {"Tab", 9},
      {"Clear", 12},
      {"Return", 13},
      {"Pause", 19},
      {"Escape", 27},
      {"Space", 32},
      {"Exclaim", 33},
      {"DoubleQuote", 34},
      {"Hash", 35},
      {"Dollar", 36},
      {"Percent", 37},
      {"Ampersand", 38},
      {"Quote", 39},
      {"LeftParen", 40},
      {"RightParen", 41},
      {"Asterisk", 42},
      {"Plus", 43},
      {"Comma", 44},
      {"Minus", 45},
      {"Period", 46},
      {"Slash", 47},
      {"Colon", 58},
      {"Semicolon", 59},
      {"Less", 60},
      {"Equals", 61},
      {"Greater", 62},
      {"Question", 63},
      {"At", 64},
      {"LeftBracket", 91},
      {"Backslash", 92},
      {"RightBracket", 93},
      {"Caret", 94},
      {"Underscore", 95},
      {"BackQuote", 96},
      {"LeftCurlyBracket", 123},
      {"Pipe", 124},
      {"RightCurlyBracket", 125},
      {"Tilde", 126},
      {"Delete", 127},
      {"KeypadPeriod", 266},
      {"KeypadDivide", 267},
      {"KeypadMultiply", 268},
      {"KeypadMinus", 269},
      {"KeypadPlus", 270},
      {"KeypadEnter", 271},
      {"KeypadEquals", 272},
      {"UpArrow", 273},
      {"DownArrow", 274},
      {"RightArrow", 275},
      {"LeftArrow", 276},
      {"Insert", 277},
      {"Home", 278},
      {"End", 279},
      {"PageUp", 280},
      {"PageDown", 281},
      {"Numlock", 300},
      {"CapsLock", 301},
      {"ScrollLock", 302},
      {"RightShift", 303},
      {"LeftShift", 304},
      {"RightControl", 305},
      {"LeftControl", 306},
      {"RightAlt", 307},
      {"LeftAlt", 308},
      {"RightApple", 309},
      {"RightCommand", 309},
      {"LeftApple", 310},
      {"LeftCommand", 310},
      {"LeftWindows", 311},
      {"RightWindows", 312},
      {"AltGr", 313},
      {"Help", 315},
      {"Print", 316},
      {"SysReq", 317},
      {"Break", 318},
      {"Menu", 319},
  };
  // A run of names with numbers, such as Keypad0 to Keypad9; the views are filled in once `generated`
  // has stopped growing.
  auto run = [&](const std::string& prefix, int count, int firstCode, int firstIndex = 0) {
    for (int i = 0; i < count; ++i) {
      generated.push_back(prefix + std::to_string(firstIndex + i));
      fixed.push_back({std::string_view(), firstCode + i});
    }
  };
  generated.reserve(256);
  const size_t namedCount = fixed.size();
  run("Alpha", 10, 48);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    generated.push_back(std::string(1, letter));
    fixed.push_back({std::string_view(), 97 + (letter - 'A')});
  }
  run("Keypad", 10, 256);
  run("F", 15, 282, 1);
  run("Mouse", 7, 323);
  run("JoystickButton", 20, 330);
  for (int joystick = 1; joystick <= 8; ++joystick)
    run("Joystick" + std::to_string(joystick) + "Button", 20, 350 + 20 * (joystick - 1));
  for (size_t i = namedCount, g = 0; i < fixed.size(); ++i, ++g) fixed[i].first = generated[g];
  std::stable_sort(fixed.begin(), fixed.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<KeyCodes::Entry> table;
  for (const auto& [name, code] : fixed) table.push_back({name, static_cast<KeyCode>(code)});
  return table;
}

const std::unordered_map<std::string_view, KeyCode>& ByName() {
  static const std::unordered_map<std::string_view, KeyCode> map = [] {
    std::unordered_map<std::string_view, KeyCode> made;
    for (const auto& entry : KeyCodes::All()) made.emplace(entry.name, entry.code);
    return made;
  }();
  return map;
}

}  // namespace

namespace KeyCodes {

const std::vector<Entry>& All() {
  static const std::vector<Entry> table = BuildTable();
  return table;
}

std::string_view Name(KeyCode code) {
  for (const Entry& entry : All()) {
    if (entry.code == code) return entry.name;
  }
  return {};
}

std::optional<KeyCode> Parse(std::string_view name) {
  const auto& map = ByName();
  if (auto found = map.find(name); found != map.end()) return found->second;
  return std::nullopt;
}

}  // namespace KeyCodes

const TypeInfo& DescribeType(TypeTag<KeyCode>) {
  static const TypeInfo type = [] {
    EnumBuilder<KeyCode> builder("Engine.KeyCode");
    for (const auto& entry : KeyCodes::All()) builder.Value(entry.name, entry.code);
    return builder.Build();
  }();
  return type;
}

}  // namespace quillon::engine
