/*
 * Copies the engine's key names and codes into one hash table, leaving out those in kUnlisted, and
 * answers name lookups from it, with None for a name it does not hold.
 */
#include "ui/input/KeyCodeEnum.h"

#include <array>

namespace quillon {

namespace {
// Names the table has always lacked; scripts that bind them get None, as they always did.
constexpr std::array<std::string_view, 8> kUnlisted{
    "Percent",           "LeftCurlyBracket", "Pipe", "RightCurlyBracket", "Tilde", "Joystick8Button17",
    "Joystick8Button18", "Joystick8Button19"};

std::unordered_map<std::string, engine::KeyCode> Fill() {
  std::unordered_map<std::string, engine::KeyCode> table;
  for (const auto& entry : engine::KeyCodes::All()) {
    bool unlisted = false;
    for (std::string_view name : kUnlisted) unlisted = unlisted || name == entry.name;
    // Should a name come up twice, emplace keeps the first code.
    if (!unlisted) table.emplace(std::string(entry.name), entry.code);
  }
  return table;
}
}  // namespace

const std::unordered_map<std::string, engine::KeyCode>& KeyCodeEnum::keyCodes() {
  static const std::unordered_map<std::string, engine::KeyCode> table = Fill();
  return table;
}

engine::KeyCode KeyCodeEnum::getEnum(std::string_view name) {
  const auto& table = keyCodes();
  // The map's default hashing takes std::string keys, so the view is copied into one for the
  // lookup.
  auto found = table.find(std::string(name));
  return found == table.end() ? engine::KeyCode::None : found->second;
}

}  // namespace quillon
