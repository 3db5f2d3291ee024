#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScreen.h"
#include "platform/engine/ui/controls/InputField.h"
#include "ui/text/InputCheck.h"
#include "ui/text/InputFieldWrapper.h"
#include "ui/text/TextGradient.h"
#include "ui/text/TypeWriter.h"

namespace quillon {
namespace {

using engine::InputEvent;

class TextWidgets : public testing::UiScreen {
 protected:
  Ref<engine::Text> Label(engine::Rect at) { return Placed("label", at)->AddComponent<engine::Text>(); }
  static void Type(const std::string& text) {
    engine::Input::Inject({.type = InputEvent::Type::Text, .text = text});
  }
};

TEST_F(TextWidgets, ATypeWriterTypesEachTextInItsTimeThenPausesAndStopsOnTheLast) {
  // Keys that are not in the language table show as themselves.
  Ref<engine::Text> label = Label(engine::Rect(0, 0, 300, 50));
  Ref<engine::GameObject> holder = engine::GameObject::Create("writer");
  holder->SetActive(false);
  Ref<TypeWriter> writer = holder->AddComponent<TypeWriter>();
  writer->m_text = label;
  writer->m_textKeys = {"abcd", "x\\ny"};
  writer->m_textShowCostTime = {1.0f};
  holder->SetActive(true);
  std::vector<std::string> shown;
  for (int i = 0; i < 200; ++i) {
    loop->Step(0.01f);
    if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "abc", "abcd", "x", "x\n", "x\ny"}));
  EXPECT_EQ(writer->m_textShowSpeed, (std::vector<float>{0.25f, 0.1f}));
  EXPECT_EQ(writer->m_nCurShowIndex, 2);

  holder->SetActive(false);
  holder->SetActive(true);  // every enabling starts over
  loop->Step(0.01f);
  EXPECT_EQ(label->text(), "a");

  // The count goes on unit by unit, but an emoji shows whole or not at all.
  writer->m_textKeys = {"a\U0001F600"};
  holder->SetActive(false);
  holder->SetActive(true);
  shown.clear();
  for (int i = 0; i < 120; ++i) {
    loop->Step(0.01f);
    if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "a\U0001F600"}));
}

TEST_F(TextWidgets, AGradientColoursEveryGlyphFromBottomToTop) {
  TextGradient gradient;
  std::vector<engine::UIVertex> quads(12);
  const float ys[12] = {20, 20, 10, 10, 10, 20, 5, 5, 0, 0, 0, 5};
  for (size_t i = 0; i < 12; ++i) quads[i].position.y = ys[i];
  gradient.bottomColor = engine::Color32(0, 0, 0, 255);
  gradient.topColor = engine::Color32(255, 255, 255, 255);
  gradient.ApplyGradient(quads);
  for (size_t i = 0; i < 12; ++i) {
    const uint8_t expected = (i % 6 == 0 || i % 6 == 1 || i % 6 == 5) ? 255 : 0;
    EXPECT_EQ(quads[i].color.r, expected) << "vertex " << i << ": each glyph has its own full gradient";
  }
  std::vector<engine::UIVertex> flat(6);
  gradient.ApplyGradient(flat);
  EXPECT_EQ(flat[0].color.r, 0) << "a quad without height takes the bottom colour";
}

TEST_F(TextWidgets, AWatchedFieldKeepsItsWeightedLengthAndStarsSurrogates) {
  EXPECT_EQ(InputCheck::validateLength("ab12"), 4);
  EXPECT_EQ(InputCheck::validateLength("[x]"), 3);
  EXPECT_EQ(InputCheck::validateLength("你好"), 4);
  EXPECT_EQ(InputCheck::validateLength(""), 0);

  Ref<engine::GameObject> object = Target("field", engine::Rect(0, 0, 300, 40));
  Ref<engine::InputField> field = object->AddComponent<engine::InputField>();
  field->textComponent = Placed("text", engine::Rect(0, 0, 300, 40), object)->AddComponent<engine::Text>();
  Ref<InputCheck> check = object->AddComponent<InputCheck>();
  check->init(field, 5);
  field->ActivateInputField();
  Frame();
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"abcd你", "abcd"},      // 4 + 2 > 5
      {"abc你", "abc你"},      // 3 + 2 = 5
      {"a\U0001F600", "a**"},  // each half of an emoji types as "*"
  };
  for (const Case& c : cases) {
    field->setText("");
    Type(c.typed);
    Frame();
    EXPECT_EQ(field->text(), c.kept) << c.typed;
  }
  field->setText("abcdefghij");
  EXPECT_EQ(field->text(), "abcde") << "a pasted text is cut to what fits";
  check->fontMaxCount = 3;
  EXPECT_EQ(check->getStrByMaxlength("a\U0001F600"), "a") << "a cut never splits a pair";
}

TEST_F(TextWidgets, AWrapperFieldPutsTheCaretAtTheEndWhenFocused) {
  Ref<engine::GameObject> object = Target("field", engine::Rect(0, 0, 300, 40));
  Ref<InputFieldWrapper> field = object->AddComponent<InputFieldWrapper>();
  field->textComponent = Placed("text", engine::Rect(0, 0, 300, 40), object)->AddComponent<engine::Text>();
  field->setText("hello");
  Frame();
  field->ActivateInput();
  EXPECT_TRUE(field->isActivateInput);
  Frame();
  EXPECT_TRUE(field->isFocused());
  EXPECT_FALSE(field->isActivateInput);
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(field->selectionAnchorPosition(), 5) << "nothing selected";
}

}  // namespace
}  // namespace quillon
