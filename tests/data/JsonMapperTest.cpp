/*
 * Checks how objects are turned into JSON trees and filled from them by way of field descriptions.
 * The types at the top describe themselves through builders, and the fixture registers the classes
 * so that a text can name them. Its Load helper parses a text and fills a new Holder, which the
 * tests then compare field by field. They cover what is saved and in which order, a full round
 * trip, the choice of a subclass by name, values of the wrong kind, dictionary keys and the depth
 * limit.
 */
#include <gtest/gtest.h>

#include "base/TypeInfoContainers.h"
#include "data/json/JsonWriter.h"
#include "data/mapper/JsonMapperExt.h"
#include "platform/engine/math/Quaternion.h"
#include "support/LogCapture.h"

namespace quillon::mappertest {

enum class Mood : uint8_t { First, Second };
// Big lies above INT32_MAX, 2147483647, so it cannot be saved as an Int without changing its
// value; the tests expect a Long.
enum class Wide : uint32_t { One = 1, Big = 4000000000u };

// An enum has no static member to hold its description, so a free function supplies it. It stands
// in the namespace of the enum, where argument-dependent lookup on TypeTag<Mood> finds it.
const TypeInfo& DescribeType(TypeTag<Mood>) {
  static const TypeInfo type =
      EnumBuilder<Mood>("Tests.Mood").Value("First", Mood::First).Value("Second", Mood::Second).Build();
  return type;
}
const TypeInfo& DescribeType(TypeTag<Wide>) {
  static const TypeInfo type =
      EnumBuilder<Wide>("Tests.Wide").Value("One", Wide::One).Value("Big", Wide::Big).Build();
  return type;
}

// A plain value type without the Object base, used to check that a struct is saved and loaded in
// place as a nested record.
struct Spot {
  float x = 0;
  std::string tag;
};
const TypeInfo& DescribeType(TypeTag<Spot>) {
  static const TypeInfo type =
      StructBuilder<Spot>("Tests.Spot").Field("x", &Spot::x).Field("tag", &Spot::tag).Build();
  return type;
}

// Has one member for each way of flagging a field, and a link to its own type for building chains.
class Node : public Extends<Node, Object> {
 public:
  static const TypeInfo& StaticType();
  int32_t a = 0;
  std::string b;
  int32_t hidden = 0;
  int32_t unmarked = 0;
  Ref<Node> next;
  int32_t property() const { return a; }  // a property, which the mapper never sees
};
// Of these fields a, b and next are saved, in the order of the calls here. NonSerialized keeps out
// hidden, and None keeps out unmarked. The static is built on the first call and keeps one
// address, so tests can compare types by pointer.
const TypeInfo& Node::StaticType() {
  static const TypeInfo type =
      ClassBuilder<Node, Object>("Tests.Node")
          .Field("a", &Node::a)
          .Field("b", &Node::b, FieldFlags::SerializeField)
          .Field("hidden", &Node::hidden, FieldFlags::Public | FieldFlags::NonSerialized)
          .Field("unmarked", &Node::unmarked, FieldFlags::None)
          .Field("next", &Node::next)
          .Build();
  return type;
}

class Leaf : public Extends<Leaf, Node> {
 public:
  static const TypeInfo& StaticType();
  double extra = 0;
};
// Lists only the field Leaf adds. Those of Node come through the base named in the builder, and
// are written after extra.
const TypeInfo& Leaf::StaticType() {
  static const TypeInfo type = ClassBuilder<Leaf, Node>("Tests.Leaf").Field("extra", &Leaf::extra).Build();
  return type;
}

// Registered like the others but not derived from Node, so a text naming it is turned down for its
// type and not for an unknown name.
class Stranger : public Extends<Stranger, Object> {
 public:
  static const TypeInfo& StaticType();
};
const TypeInfo& Stranger::StaticType() {
  static const TypeInfo type = ClassBuilder<Stranger, Object>("Tests.Stranger").Build();
  return type;
}

// Gathers the kinds of field the mapper handles. The initial values matter, because a field that
// the text does not mention keeps them.
class Holder : public Extends<Holder, Object> {
 public:
  static const TypeInfo& StaticType();
  int32_t n = 0;
  uint8_t small = 0;
  uint32_t pattern = 0;
  std::string s;
  std::optional<std::string> nick;
  Mood mood = Mood::First;
  Wide wide = Wide::One;
  std::optional<Mood> maybe;
  Array<int32_t> numbers;
  std::vector<Ref<Node>> nodes;
  OrderedMap<int32_t, std::string> names;
  engine::Vector3 where;
  engine::Color tint;
  engine::Quaternion turn;
  Spot spot;
  Ref<Node> node;
  Ref<JsonData> raw;
};
// The mapper knows a member only through its Field call, so a member added to Holder needs a line
// here to be saved or loaded.
const TypeInfo& Holder::StaticType() {
  static const TypeInfo type = ClassBuilder<Holder, Object>("Tests.Holder")
                                   .Field("n", &Holder::n)
                                   .Field("small", &Holder::small)
                                   .Field("pattern", &Holder::pattern)
                                   .Field("s", &Holder::s)
                                   .Field("nick", &Holder::nick)
                                   .Field("mood", &Holder::mood)
                                   .Field("wide", &Holder::wide)
                                   .Field("maybe", &Holder::maybe)
                                   .Field("numbers", &Holder::numbers)
                                   .Field("nodes", &Holder::nodes)
                                   .Field("names", &Holder::names)
                                   .Field("where", &Holder::where)
                                   .Field("tint", &Holder::tint)
                                   .Field("turn", &Holder::turn)
                                   .Field("spot", &Holder::spot)
                                   .Field("node", &Holder::node)
                                   .Field("raw", &Holder::raw)
                                   .Build();
  return type;
}

namespace {

class JsonMapper : public ::testing::Test {
 protected:
  // Runs once, before the first test of the fixture. Without it the name "Tests.Leaf" in a text
  // could not be resolved to a type.
  static void SetUpTestSuite() { TypeRegistry::Register<Node, Leaf, Stranger, Holder>(); }

  static Ref<Holder> Load(std::string_view text) {
    auto holder = MakeRef<Holder>();
    JsonMapperExt::LoadObject(*holder, *JsonData::LoadFromText(text));
    return holder;
  }
};

TEST_F(JsonMapper, SavesMappedFieldsOnlyOwnFirst) {
  auto node = MakeRef<Node>();
  node->a = 3;
  node->b = "x";
  // Set to values other than the default so that either field would be easy to see if it reached
  // the text.
  node->hidden = 4;
  node->unmarked = 5;
  EXPECT_EQ(JsonMapperExt::SaveObject(node)->ToJson(), R"({"a":3,"b":"x","next":null})");
  auto leaf = MakeRef<Leaf>();
  leaf->extra = 0.5;
  // Held through its base, an object is saved by what it is, and "__class__" is never written.
  EXPECT_EQ(JsonMapperExt::SaveObject(Ref<Node>(leaf))->ToJson(),
            R"({"extra":0.5,"a":0,"b":"","next":null})");
  // A null object gives a JsonData node holding null, not an empty reference, so the result can be
  // used at once.
  EXPECT_TRUE(JsonMapperExt::SaveObject(Ref<Node>())->IsNull());
}

TEST_F(JsonMapper, SavesEveryKindOfField) {
  auto holder = MakeRef<Holder>();
  holder->n = -7;
  holder->small = 200;
  holder->pattern = 4000000000u;
  holder->mood = Mood::Second;
  holder->wide = Wide::Big;
  holder->maybe = Mood::Second;
  holder->numbers = Array<int32_t>{1, 2};
  holder->nodes = {MakeRef<Node>(), nullptr};
  // Key 2 goes in before key 1, so the saved text shows that insertion order is kept and the keys
  // are not sorted.
  holder->names.insert_or_assign(2, "two");
  holder->names.insert_or_assign(1, "one");
  holder->where = {1, 2, 3};
  holder->turn = {0, 0, 0, 1};
  holder->spot = {1.5f, "t"};
  holder->raw = JsonData::LoadFromText("[1]");

  Ref<JsonData> saved = JsonMapperExt::SaveObject(holder);
  // A uint32_t field is stored as an Int, so 4000000000 becomes 4000000000 - 4294967296 =
  // -294967296. Loading turns it back into the same unsigned value. The enum with the same
  // underlying type is stored as a Long instead.
  EXPECT_TRUE(saved->At("pattern")->IsInt());
  EXPECT_EQ(saved->At("pattern")->GetInt(), -294967296);  // the same bit pattern
  EXPECT_TRUE(saved->At("mood")->IsInt());
  EXPECT_TRUE(saved->At("wide")->IsLong());
  EXPECT_EQ(saved->At("wide")->GetLong(), 4000000000);
  EXPECT_EQ(saved->At("names")->ToJson(), R"({2:"two",1:"one"})");  // the dictionary's own keys
  EXPECT_EQ(saved->At("where")->ToJson(), R"({"x":1.0,"y":2.0,"z":3.0})");
  EXPECT_EQ(saved->At("turn")->ToJson(), R"({"x":0.0,"y":0.0,"z":0.0,"w":1.0})");  // a plain record
  EXPECT_EQ(saved->At("nodes")->ToJson(), R"([{"a":0,"b":"","next":null},null])");
  EXPECT_TRUE(saved->At("nick")->IsNull());
  EXPECT_TRUE(saved->At("raw")->Equals(*holder->raw));  // shares the containers
  // Added after saving, yet visible in the saved tree: a JsonData field is not copied in depth, so
  // later edits reach both sides.
  holder->raw->Add(2);
  EXPECT_EQ(saved->At("raw")->ToJson(), "[1,2]");

  // Read back, everything comes out as it went in.
  Ref<Holder> back = Load(saved->ToJson());
  EXPECT_EQ(back->n, -7);
  EXPECT_EQ(back->small, 200);
  EXPECT_EQ(back->pattern, 4000000000u);
  EXPECT_EQ(back->mood, Mood::Second);
  EXPECT_EQ(back->wide, Wide::Big);
  EXPECT_EQ(back->maybe, Mood::Second);
  EXPECT_EQ(back->numbers, (Array<int32_t>{1, 2}));
  ASSERT_EQ(back->nodes.size(), 2u);
  EXPECT_TRUE(back->nodes[0] && !back->nodes[1]);
  EXPECT_EQ(back->names.at(2), "two");
  EXPECT_EQ(back->where, engine::Vector3(1, 2, 3));
  EXPECT_EQ(back->turn.w, 1.0f);
  EXPECT_EQ(back->spot.tag, "t");
  EXPECT_FALSE(back->nick.has_value());
  EXPECT_EQ(back->raw->ToJson(), "[1,2]");

  auto data = MakeRef<JsonData>();
  // SetField returns the new child node, so the first text is the record alone; the next check
  // shows it stored under its key.
  EXPECT_EQ(data->SetField("spot", Spot{2, "s"})->ToJson(), R"({"x":2.0,"tag":"s"})");
  EXPECT_EQ(data->ToJson(), R"({"spot":{"x":2.0,"tag":"s"}})");
}

TEST_F(JsonMapper, ClassNamesOnlyRegisteredSubtypes) {
  // An empty, unknown or unrelated name is no error: the object is then made as a Node, the
  // declared type of the field. Only a registered type derived from Node replaces it.
  const std::pair<const char*, const TypeInfo*> cases[] = {
      {R"({"node": {"__class__": "Tests.Leaf", "extra": 2}})", &Leaf::StaticType()},
      {R"({"node": {"__class__": "", "a": 1}})", &Node::StaticType()},
      {R"({"node": {"__class__": "Tests.Nowhere"}})", &Node::StaticType()},
      {R"({"node": {"__class__": "Tests.Stranger"}})", &Node::StaticType()},  // not derived from Node
      {R"({"node": {"__class__": "Tests.Holder"}})", &Node::StaticType()},
  };
  for (const auto& [text, type] : cases) {
    Ref<Holder> holder = Load(text);
    ASSERT_TRUE(holder->node) << text;
    EXPECT_EQ(&holder->node->GetType(), type) << text;
  }
  EXPECT_EQ(Load(R"({"node": {"__class__": "Tests.Leaf", "extra": 2}})")->node.Cast<Leaf>()->extra, 2.0);
}

TEST_F(JsonMapper, WrongKindsClearFieldsAndAbsentOnesStay) {
  struct Case {
    const char* text;
    int32_t n;
    std::string s;
  };
  // Each case starts from n = 9 and s = "keep". A field named in the text with a value of the
  // wrong kind is cleared, so "2" makes n 0 and 5 makes s empty, while the field that is not named
  // keeps its start value.
  const Case cases[] = {
      {R"({"n": 2.7})", 2, "keep"},          {R"({"n": -2.7})", -2, "keep"},
      {R"({"n": "2"})", 0, "keep"},          {R"({"n": 4294967297})", 1, "keep"},
      {R"({"n": 1e30})", INT32_MAX, "keep"}, {R"({"s": 5})", 9, ""},
      {R"({"s": "x", "other": 1})", 9, "x"},
  };
  for (const Case& c : cases) {
    auto holder = MakeRef<Holder>();
    holder->n = 9;
    holder->s = "keep";
    JsonMapperExt::LoadObject(*holder, *JsonData::LoadFromText(c.text));
    EXPECT_EQ(holder->n, c.n) << c.text;
    EXPECT_EQ(holder->s, c.s) << c.text;
  }
  // 300.9 is cut to 300, and 300 - 256 = 44.
  EXPECT_EQ(Load(R"({"small": 300.9})")->small, 44);  // truncated, then the low 8 bits
  // An enum can be loaded by its name or by its number, and both forms give Second.
  EXPECT_EQ(Load(R"({"mood": "Second"})")->mood, Mood::Second);
  EXPECT_EQ(Load(R"({"mood": 1})")->mood, Mood::Second);
  EXPECT_FALSE(Load(R"({"maybe": true})")->maybe.has_value());
  EXPECT_THROW(Load(R"({"mood": "second"})"), ArgumentError);  // names are case-sensitive

  // Must exist before the load, since it is there to collect the warnings the load gives.
  testing::LogCapture log;
  auto holder = Load(R"({"n": [1, 2], "numbers": [3, 4, 5], "where": [1, 2], "tint": null})");
  EXPECT_EQ(holder->n, 0);
  EXPECT_EQ(holder->numbers, (Array<int32_t>{3, 4, 5}));
  EXPECT_EQ(holder->where, engine::Vector3(1, 2, 0));
  // The whole list is compared, so it also shows that the two-element "where" loads without a
  // warning, its z reading 0.
  EXPECT_EQ(log.Texts(engine::LogType::Warning),
            (std::vector<std::string>{"Type System.Int32 can't act as an array",
                                      "Can't assign null to an instance of type Engine.Color"}));
}

TEST_F(JsonMapper, DictionaryKeysMustFit) {
  EXPECT_EQ(Load(R"({"names": {7: "seven", 8: null}})")->names.at(7), "seven");
  // A key is stricter than a value: the text "7" is not converted to a number, and 4294967296,
  // which is past the int32_t range, is refused instead of being cut to its low 32 bits.
  EXPECT_THROW(Load(R"({"names": {"7": "seven"}})"), ArgumentError);
  EXPECT_THROW(Load(R"({"names": {4294967296: "big"}})"), ArgumentError);
}

TEST_F(JsonMapper, DeepOrCyclicGraphsFailToSave) {
  auto head = MakeRef<Node>();
  Ref<Node> tail = head;
  // Each pass links a new node after the tail and then moves the tail to it. That makes 41 nodes,
  // which can still be saved; the 80 added below make 121, which is too deep.
  for (int i = 0; i < 40; ++i) tail = tail->next = MakeRef<Node>();
  EXPECT_NO_THROW(JsonMapperExt::SaveObject(head));
  for (int i = 0; i < 80; ++i) tail = tail->next = MakeRef<Node>();
  EXPECT_THROW(JsonMapperExt::SaveObject(head), JsonException);
  // The last node now holds the first, so reference counts alone could never free the chain. The
  // link has to be cut again before the test ends.
  tail->next = head;  // a cycle
  EXPECT_THROW(JsonMapperExt::SaveObject(head), JsonException);
  tail->next = nullptr;  // lets the chain go
}

}  // namespace
}  // namespace quillon::mappertest
