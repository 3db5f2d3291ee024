#include "diagnostics/logview/OutLog.h"

#include <filesystem>
#include <fstream>

#include "base/Text.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/imgui/Gui.h"
#include "platform/engine/imgui/GuiLayout.h"

using namespace quillon;

const TypeInfo& OutLog::StaticType() {
  static const TypeInfo type =
      ClassBuilder<OutLog, IMUIBase>("OutLog").Field("showErrorGUI", &OutLog::showErrorGUI).Build();
  return type;
}

void OutLog::Start() {
  outpath = engine::Device::Facts().persistentDataPath + "/outLog.txt";
  engine::Debug::Log(outpath);
  std::error_code ignored;
  std::filesystem::remove(outpath, ignored);
  engine::Debug::AddMessageListener(Listener());
  listening_ = true;
}

void OutLog::OnDestroy() {
  if (listening_) engine::Debug::RemoveMessageListener(Listener());
  listening_ = false;
}

void OutLog::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception: {
      std::string entry = logString + "(" + stackTrace + ")";
      if (mGuiTxt.size() >= kMaxGuiEntries) mGuiTxt.erase(mGuiTxt.begin());
      mGuiTxt.push_back(entry);
      mWriteTxt.push_back(std::move(entry));
      break;
    }
    case engine::LogType::Warning:
      break;
    default:
      mWriteTxt.push_back(logString);
      break;
  }
}

void OutLog::Update() {
  if (mWriteTxt.empty()) return;
  std::error_code ignored;
  const bool fresh = !std::filesystem::exists(outpath, ignored);
  std::ofstream out(outpath, std::ios::binary | std::ios::app);
  if (out && fresh) out << "\xEF\xBB\xBF";
  for (const std::string& entry : mWriteTxt) out << entry << '\n';
  out.close();
  if (!out) {
    if (mWriteTxt.size() > kMaxWaitingEntries) {
      mWriteTxt.erase(mWriteTxt.begin(), mWriteTxt.end() - static_cast<std::ptrdiff_t>(kMaxWaitingEntries));
    }
    throw IOError(Format("Could not write '{0}'", outpath));
  }
  mWriteTxt.clear();
}

void OutLog::OnCustomGUI() {
  if (!showErrorGUI) return;
  engine::Gui::contentColor() = engine::Color(1, 0, 0, 1);
  engine::GuiLayout::Space(20);
  for (const std::string& entry : mGuiTxt) engine::GuiLayout::Label(entry);
}
