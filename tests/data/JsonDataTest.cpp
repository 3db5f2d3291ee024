/*
 * Checks the JSON tree type through its public calls: typed reads with a fallback, edits to
 * objects and arrays, the encodings of vectors, colours and rectangles, equality, and the release
 * of very deep trees. Many checks parse a short text with Parse and compare one read. The others
 * build a tree in code and compare its keys, its counts or the text that ToJson gives. Each test
 * makes its own trees, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/json/JsonData.h"
#include "data/json/JsonWriter.h"

namespace quillon {
namespace {

Ref<JsonData> Parse(std::string_view text) { return JsonData::LoadFromText(text); }

TEST(JsonData, TypedReadersFallBackOnMissingOrMistypedData) {
  EXPECT_TRUE(MakeRef<JsonData>()->IsNull());
  EXPECT_TRUE(JsonData::IsNullOrEmpty(nullptr));
  // A fraction is cut toward zero, so 2.9 reads as 2. A string is not converted, so "2" gives the
  // fallback 7, just as a null does.
  EXPECT_EQ(Parse(R"({"a": 2.9})")->IntField("a", 7), 2);
  EXPECT_EQ(Parse(R"({"a": "2"})")->IntField("a", 7), 7);
  EXPECT_EQ(Parse(R"({"a": null})")->IntField("a", 7), 7);
  // A root that is not an object also gives the fallback; the field readers do not throw here,
  // while At does for a missing key.
  EXPECT_EQ(Parse("[1]")->IntField("a", 7), 7);
  EXPECT_EQ(Parse(R"({"a": 4294967297})")->IntField("a", 0), 1);     // low 32 bits of a Long
  EXPECT_EQ(Parse(R"({"a": 1e30})")->LongField("a", 0), INT64_MAX);  // saturates, never undefined
  EXPECT_EQ(Parse(R"({"s": "x"})")->StringField("s", "d"), "x");
  EXPECT_EQ(Parse(R"({"s": 1})")->StringField("s", "d"), "d");
  EXPECT_TRUE(Parse(R"({"b": true})")->BoolField("b", false));
}

TEST(JsonData, FieldsKeepFirstInsertionOrder) {
  auto object = MakeRef<JsonData>();
  object->Set("b", 1);
  object->Set("a", 2);
  // Setting "b" again replaces its value but not its place, so the order stays b, a.
  object->Set("b", 3);
  ASSERT_EQ(object->Keys(), (std::vector<JsonKey>{"b", "a"}));
  EXPECT_EQ(object->IntField("b", 0), 3);

  EXPECT_TRUE(object->RemoveField("b"));
  EXPECT_FALSE(object->RemoveField("b"));
  EXPECT_EQ(object->Keys(), (std::vector<JsonKey>{"a"}));
}

TEST(JsonData, LargeObjectsFindEveryKeyThroughTheIndex) {
  auto object = MakeRef<JsonData>();
  for (int i = 0; i < 100; ++i) object->Set(ToText(i), i);
  // Taking out every second key before the lookups shows that the remaining ones are still found
  // after their neighbours have gone.
  for (int i = 0; i < 100; i += 2) object->RemoveField(ToText(i));
  // The text key "5" is odd and so still present. The integer key 5 is a separate field beside it,
  // which makes 50 + 1 = 51.
  object->Set(int32_t{5}, "int key");
  ASSERT_EQ(object->Count(), 51u);
  for (int i = 1; i < 100; i += 2) EXPECT_EQ(object->IntField(ToText(i), -1), i);
  EXPECT_EQ(object->IntField("0", -1), -1);
  EXPECT_EQ(object->StringField(int32_t{5}, ""), "int key");
  EXPECT_EQ(object->IntField("5", -1), 5);
  EXPECT_EQ(object->IntField(int64_t{5}, -1), -1);  // kinds of keys never meet
}

TEST(JsonData, GetOrAddFieldAndPaths) {
  Ref<JsonData> data = Parse(R"({"j": 1, "k": 5})");
  // "k" holds the number 5, which is not an array, so the call puts an empty array in its place
  // and the key keeps its position.
  Ref<JsonData> added = data->GetOrAddField("k", JsonType::Array);
  EXPECT_TRUE(added->IsArray());
  EXPECT_EQ(data->Keys(), (std::vector<JsonKey>{"j", "k"}));
  EXPECT_EQ(data->GetOrAddField("k", JsonType::Array), added);
  // An array cannot hold a named field, and the answer is then an empty reference, not an
  // exception.
  EXPECT_FALSE(Parse("[]")->GetOrAddField("k", JsonType::Array));

  auto fallback = MakeRef<JsonData>("d");
  EXPECT_EQ(Parse(R"({"a": {"b": 3}})")->GetFieldByPath("a/b", fallback)->GetInt(), 3);
  // The path ends early at the number 3, which has no "b". In the next check the path is complete,
  // but the null at its end counts as missing.
  EXPECT_EQ(Parse(R"({"a": 3})")->GetFieldByPath("a/b", fallback), fallback);
  EXPECT_EQ(Parse(R"({"a": {"b": null}})")->GetFieldByPath("a/b", fallback), fallback);
}

TEST(JsonData, EngineValueEncodings) {
  using engine::Color;
  using engine::Rect;
  using engine::Vector2;
  using engine::Vector3;
  using engine::Vector4;
  // No component is 0 here, so one wrongly taken from the fallback would show in the results.
  const Vector3 fallback(7, 8, 9);
  struct Case {
    const char* text;
    Vector3 expected;
  };
  // A component of the wrong kind reads 0 as well: the text "1" gives x = 0 and the null gives y =
  // 0. The fourth element, 9, is ignored.
  const Case vectors[] = {
      {R"({"x": 1})", {1, 0, 0}},  // missing components read 0, not the fallback's
      {"[1, 2]", {1, 2, 0}},
      {R"(["1", 2, 3])", {0, 2, 3}},
      {R"([1, null, 3.5, 9])", {1, 0, 3.5f}},
  };
  for (const Case& c : vectors) {
    const Vector3 got = Parse(c.text)->AsVector3(fallback);
    EXPECT_TRUE(got.x == c.expected.x && got.y == c.expected.y && got.z == c.expected.z) << c.text;
  }
  // A string node is neither an object nor an array, so the fallback is returned whole.
  EXPECT_EQ(MakeRef<JsonData>("1, 2, 3")->AsVector3(fallback), fallback);
  EXPECT_EQ(Parse("[1, 0, 0]")->AsColor(Color::White()).a, 0.0f);
  EXPECT_EQ(Parse("[1, 2, 3, 4]")->AsRect(), Rect(1, 2, 3, 4));
  // The width comes out as 0 - 1 = -1 and the height as 0 - 2 = -2.
  EXPECT_EQ(Parse("[1, 2]")->AsRect(), Rect(1, 2, -1, -2));  // edges set, the far edges stay at 0
  EXPECT_EQ(Parse(R"({"y": 2, "height": 4})")->AsRect(), Rect(0, 2, 0, 4));

  // Components replace fields of their names in place and leave the others.
  Ref<JsonData> object = Parse(R"({"q": true, "x": 5})");
  object->SetVector3({1.5f, 2, 3});
  EXPECT_EQ(object->ToJson(), R"({"q":true,"x":1.5,"y":2.0,"z":3.0})");
  EXPECT_TRUE(object->At("y")->IsDouble());

  auto holder = MakeRef<JsonData>();
  holder->Set("v2", Vector2(1, 2));
  holder->Set("v4", Vector4(1, 2, 3, 4));
  holder->Set("c", Color(0.25f, 0.5f, 0.75f, 1));
  holder->Set("r", Rect(-1.5f, 2, 30, 0.125f));
  Ref<JsonData> back = Parse(holder->ToJson());
  EXPECT_EQ(back->At("c")->ToJson(), R"({"r":0.25,"g":0.5,"b":0.75,"a":1})");
  EXPECT_EQ(back->RectField("r", {}), Rect(-1.5f, 2, 30, 0.125f));
  EXPECT_EQ(back->Vector2Field("v2", {}), Vector2(1, 2));
  EXPECT_EQ(back->Vector4Field("v4", {}), Vector4(1, 2, 3, 4));
  EXPECT_EQ(back->ColorField("c", {}), Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(back->Vector3Field("missing", fallback), fallback);
  // The fallback is not used merely because no name matches: "v2" is an object with x and y but no
  // r, g, b or a, so each channel reads 0.
  EXPECT_EQ(back->ColorField("v2", Color::Red()), Color(0, 0, 0, 0));
}

TEST(JsonData, StructuralMisuseThrows) {
  auto number = MakeRef<JsonData>(1);
  EXPECT_THROW(number->Add(2), InvalidOperationError);
  EXPECT_THROW(number->Set("a", 2), InvalidOperationError);
  EXPECT_THROW(number->Count(), InvalidOperationError);
  EXPECT_THROW(number->GetString(), InvalidOperationError);
  EXPECT_THROW(Parse("{}")->At("missing"), IndexError);
  EXPECT_THROW(Parse("[1]")->At(1), IndexError);
  EXPECT_THROW(JsonData::Wrap(Variant(Ref<Object>(MakeRef<Object>()))), ArgumentError);
  // EXPECT_THROW discards the exception, so the call is repeated to read its message. The check
  // above is still needed, since this block would pass if nothing were thrown.
  try {
    JsonData::Wrap(Variant(Ref<Object>(MakeRef<Object>())));
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Message(), "Unable to wrap the given object with JsonData: System.Object");
  }
}

TEST(JsonData, EqualityAndSharing) {
  // NaN differs from itself under ==, so Equals has to treat two NaN values as equal by a rule of
  // its own.
  auto a = MakeRef<JsonData>(std::nan(""));
  auto b = MakeRef<JsonData>(std::nan(""));
  EXPECT_TRUE(a->Equals(*b));
  // The kind is part of the value: an Int 1 and a Long 1 are not equal.
  EXPECT_FALSE(MakeRef<JsonData>(1)->Equals(*MakeRef<JsonData>(int64_t{1})));
  EXPECT_TRUE(MakeRef<JsonData>("x")->Equals(*MakeRef<JsonData>("x")));

  Ref<JsonData> source = Parse("[1, 2]");
  auto copy = MakeRef<JsonData>();
  copy->CopyFrom(*source);
  EXPECT_TRUE(copy->Equals(*source));  // one shared list
  // Containers compare by identity, so a second list with the same content is not equal.
  EXPECT_FALSE(Parse("[1, 2]")->Equals(*source));
  copy->Add(3);
  EXPECT_EQ(source->Count(), 3u);
  // The text is always the current content, never a stale copy.
  EXPECT_EQ(source->ToJson(), "[1,2,3]");
  source->SetAt(0, MakeRef<JsonData>("x"));
  EXPECT_EQ(source->ToJson(), "[\"x\",2,3]");
}

TEST(JsonData, ToStringIsLocaleFree) {
  // This is display text, not JSON: the boolean is capitalised, and an object gives a fixed label
  // without its content.
  EXPECT_EQ(MakeRef<JsonData>(true)->ToString(), "True");
  EXPECT_EQ(MakeRef<JsonData>(1.5)->ToString(), "1.5");
  EXPECT_EQ(MakeRef<JsonData>()->ToString(), "Uninitialized JsonData");
  EXPECT_EQ(Parse("{}")->ToString(), "JsonData object");
}

// Code can build a tree far deeper than the readers take; dropping it must not take a stack frame a level.
// A subtree still held elsewhere outlives the drop whole, and writing the tree refuses it.
TEST(JsonData, ATreeOfAnyDepthIsReleasedAndWritingItIsRefused) {
  constexpr int kDepth = 200000;
  auto root = MakeRef<JsonData>(JsonType::Array);
  Ref<JsonData> kept;
  // A plain pointer is enough, because each node is owned by its parent and the whole chain by
  // root.
  JsonData* innermost = root.Get();
  for (int level = 1; level < kDepth; ++level) {
    auto child = MakeRef<JsonData>(level % 2 ? JsonType::Object : JsonType::Array);
    if (innermost->IsArray()) {
      // The leaf goes in first, so the child is at index 1, where the walk at the end of the test
      // looks for it.
      innermost->Add("leaf");
      innermost->Append(child);
    } else {
      innermost->Set("leaf", level);
      innermost->Set("next", child);
    }
    if (level == kDepth / 2) kept = child;
    innermost = child.Get();
  }
  EXPECT_THROW(root->ToJson(), JsonException);
  // Frees levels 0 to 99999; level 100000 is still held by kept, and everything below it hangs
  // from that.
  root = nullptr;

  // What was kept still holds its half of the chain, to the last level.
  int levels = 1;
  // The count starts at 1 for the kept node itself and stops at the innermost one, which is empty:
  // levels 100000 to 199999 make 100000.
  for (JsonData* node = kept.Get();; ++levels) {
    const Ref<JsonData> next = node->IsArray() ? (node->Count() ? node->At(1) : nullptr)
                                               : (node->Count() ? node->At("next") : nullptr);
    if (!next) break;
    // The reference in next ends with this pass, but the node lives on because its parent still
    // holds it.
    node = next.Get();
  }
  EXPECT_EQ(levels, kDepth - kDepth / 2);
  kept = nullptr;
}

}  // namespace
}  // namespace quillon
