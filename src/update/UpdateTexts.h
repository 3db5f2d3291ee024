#pragma once
/// The launch dictionary's texts as the update shows them, and its message boxes.

#include <functional>
#include <initializer_list>
#include <string>

#include "base/Variant.h"
#include "ui/forms/MessageBox.h"

namespace quillon::UpdateTexts {

std::string Get(const std::string& key);
/// The key's text filled with the arguments.
std::string Format(const std::string& key, std::initializer_list<Variant> args);
/// A size in MB with one decimal.
std::string Megabytes(double bytes);
/// Shows a box; empty actions are left out.
void ShowBox(MessageBoxType type, std::string title, std::string content, std::string okText,
             std::function<void()> okAction, std::function<void()> cancelAction = {});

}  // namespace quillon::UpdateTexts
