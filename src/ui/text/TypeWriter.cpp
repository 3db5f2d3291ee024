/*
 * Types texts out with two named timers that hand over to each other: StartShow sets a repeating
 * TypeWriteContent going, and the step that finds the text complete cancels it, moves the index on
 * and schedules StartShow. The chain ends when StartShow finds the index past the last text. Init
 * has to fill the contents and the intervals, which share that index, before StartShow runs.
 */
#include "ui/text/TypeWriter.h"

#include "base/Unicode.h"
#include "runtime/text/Language.h"

namespace quillon {

namespace {
void ReplaceAll(std::string& text, std::string_view from, char to) {
  if (text.find(from) == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  // One pass over the input from left to right, so a character just written is not matched again.
  for (size_t at = 0; at < text.size();) {
    if (text.compare(at, from.size(), from) == 0) {
      out += to;
      at += from.size();
    } else {
      out += text[at++];
    }
  }
  text = std::move(out);
}
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
}  // namespace

const TypeInfo& TypeWriter::StaticType() {
  static const TypeInfo type =
      ClassBuilder<TypeWriter, engine::Behaviour>("Quillon.TypeWriter")
          .Field("m_text", &TypeWriter::m_text, FieldFlags::SerializeField)
          .Field("m_textKeys", &TypeWriter::m_textKeys, FieldFlags::SerializeField)
          .Field("m_textShowCostTime", &TypeWriter::m_textShowCostTime, FieldFlags::SerializeField)
          .Field("m_durationTime", &TypeWriter::m_durationTime, FieldFlags::SerializeField)
          .Method("StartShow", &TypeWriter::StartShow)
          .Method("TypeWriteContent", &TypeWriter::TypeWriteContent)
          .Build();
  return type;
}

void TypeWriter::RemoveRorrect(std::string& rawText) {
  ReplaceAll(rawText, "\\n", '\n');
  ReplaceAll(rawText, "\\t", '\t');
  ReplaceAll(rawText, "\\r", '\r');
}

void TypeWriter::Init() {
  m_contents.clear();
  for (const std::string& key : m_textKeys) {
    std::string text = Language::GetText(key);
    RemoveRorrect(text);
    m_contents.push_back(std::move(text));
  }
  m_textShowSpeed.clear();
  for (size_t i = 0; i < m_contents.size(); ++i) {
    // Counted in UTF-16 units because the steps advance by them: 2 seconds over 10 units gives 0.2
    // s a step.
    const size_t length = Utf16Length(m_contents[i]);
    // An empty text ends at its first step, so its interval plays no part.
    const bool timed = i < m_textShowCostTime.size() && length > 0;
    m_textShowSpeed.push_back(timed ? m_textShowCostTime[i] / static_cast<float>(length) : 0.1f);
  }
}

void TypeWriter::OnEnable() {
  if (!m_text) return;
  Init();
  m_nCurShowIndex = 0;
  StartShow();
}

void TypeWriter::StartShow() {
  if (m_nCurShowIndex < 0 || m_nCurShowIndex >= static_cast<int32_t>(m_contents.size())) return;
  m_szCurShowContent = m_contents[m_nCurShowIndex];
  current_ = ToUtf16(m_szCurShowContent);
  m_nCurShowContentLength = 1;
  InvokeRepeating("TypeWriteContent", 0, m_textShowSpeed[m_nCurShowIndex]);
}

void TypeWriter::TypeWriteContent() {
  // The end is noticed one interval after the last unit appeared: a text of 3 units is shown at
  // counts 1 to 3, and the step at 4 closes it.
  if (m_nCurShowContentLength > static_cast<int32_t>(current_.size())) {
    m_nCurShowIndex += 1;
    CancelInvoke("TypeWriteContent");
    Invoke("StartShow", m_durationTime);
    return;
  }
  // The count goes on unit by unit, but a cut never splits a pair.
  size_t shown = static_cast<size_t>(m_nCurShowContentLength);
  // StartShow begins the count at 1, so the index holds. At the first half of a pair this step
  // shows one unit fewer, and the next one shows the whole pair.
  if (IsHighSurrogate(current_[shown - 1])) --shown;
  if (m_text) m_text->setText(ToUtf8(std::u16string_view(current_).substr(0, shown)));
  m_nCurShowContentLength += 1;
}

}  // namespace quillon
