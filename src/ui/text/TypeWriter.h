#pragma once
/// Shows a sequence of localised texts in one text widget, typing each out unit by unit.

#include <string>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/text/Text.h"

namespace quillon {

/// Each enabling restarts from the first text with freshly looked-up texts; disabling stops the typing and
/// leaves the widget showing what it shows. Text i types in `m_textShowCostTime[i]` seconds (0.1 s a unit
/// without one), and `m_durationTime` seconds pass between two texts. Main thread only.
class TypeWriter : public Extends<TypeWriter, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Text> m_text;
  std::vector<std::string> m_textKeys;
  std::vector<float> m_textShowCostTime;
  float m_durationTime = 0.5f;
  std::vector<std::string> m_contents;
  std::vector<float> m_textShowSpeed;
  int32_t m_nCurShowIndex = 0;
  std::string m_szCurShowContent;
  int32_t m_nCurShowContentLength = 1;

  /// Looks the texts up, turns their written escapes into control characters and works out the intervals.
  void Init();
  /// Starts typing the current text, unless the sequence is over.
  void StartShow();
  /// One step: one more unit shown, or the text complete and the next one scheduled.
  void TypeWriteContent();
  /// Written "\n", "\t" and "\r" become a line feed, a tab and a carriage return.
  static void RemoveRorrect(std::string& rawText);

  void OnEnable() override;
  void OnDisable() override { CancelInvoke(); }

 private:
  std::u16string current_;
};

}  // namespace quillon
