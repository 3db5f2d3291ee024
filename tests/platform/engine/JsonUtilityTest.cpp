/*
 * Checks the JSON reader and writer against a small set of described types: an enum, two nested
 * structs, a two-level class and a component. Each fixture type hands the utility a TypeInfo
 * listing its fields, and the tests compare exact text on the way out and field values on the way
 * in. Because the comparisons are literal, the order of the Field calls, the default values and
 * the flags in those descriptions are part of what is expected.
 */
#include "platform/engine/json/JsonUtility.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine::json_fixture {

// The values skip 1 and 2 so that the number and the position differ: Angry is second in the list
// but must be written and read as 3.
enum class Mood : int32_t { Calm = 0, Angry = 3 };
const TypeInfo& DescribeType(TypeTag<Mood>) {
  // Built on the first call and shared afterwards, so the returned reference stays valid for the
  // rest of the program.
  static const TypeInfo type =
      EnumBuilder<Mood>("Fixture.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Build();
  return type;
}

struct Point {
  int32_t x = 0;
  float y = 0;
};
const TypeInfo& DescribeType(TypeTag<Point>) {
  static const TypeInfo type =
      StructBuilder<Point>("Fixture.Point").Field("x", &Point::x).Field("y", &Point::y).Build();
  return type;
}

// A struct holding a list of structs, which gives the tests two levels of nesting and error paths
// such as tracks[0].points[1].x.
struct Track {
  std::string name;
  std::vector<Point> points;
};
const TypeInfo& DescribeType(TypeTag<Track>) {
  static const TypeInfo type = StructBuilder<Track>("Fixture.Track")
                                   .Field("name", &Track::name)
                                   .Field("points", &Track::points)
                                   .Build();
  return type;
}

// Contributes one inherited field, so the tests can see that id is written ahead of what Settings
// adds.
class Base : public Extends<Base, Object> {
 public:
  static const TypeInfo& StaticType();
  int32_t id = 1;
};

// Has a field for each kind of value the tests exercise. The initializers matter: the first test
// expects them in the text, for example 2.5 for speed and "start" for title.
class Settings : public Extends<Settings, Base> {
 public:
  static const TypeInfo& StaticType();
  float speed = 2.5f;
  std::string title = "start";
  Mood mood = Mood::Calm;
  std::vector<Track> tracks;
  std::optional<int16_t> limit;
  NullableString note;
  uint64_t big = 0;
  Ref<Settings> other;
  // Public but flagged NonSerialized below; 7 must survive a text that says "cache": 1.
  int32_t cache = 7;

 private:
  // Private, and described as "secret" without the underscore. The SerializeField flag on its
  // description goes with its presence in the JSON.
  bool secret_ = false;
};

const TypeInfo& Base::StaticType() {
  static const TypeInfo type = ClassBuilder<Base, Object>("Fixture.Base").Field("id", &Base::id).Build();
  return type;
}

const TypeInfo& Settings::StaticType() {
  static const TypeInfo type = ClassBuilder<Settings, Base>("Fixture.Settings")
                                   .Field("speed", &Settings::speed)
                                   .Field("title", &Settings::title)
                                   .Field("mood", &Settings::mood)
                                   .Field("tracks", &Settings::tracks)
                                   .Field("limit", &Settings::limit)
                                   .Field("note", &Settings::note)
                                   .Field("big", &Settings::big)
                                   .Field("other", &Settings::other)
                                   .Field("cache", &Settings::cache, FieldFlags::NonSerialized)
                                   .Field("secret", &Settings::secret_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

class Mover : public Extends<Mover, Behaviour> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type =
        ClassBuilder<Mover, Behaviour>("Fixture.Mover").Field("speed", &Mover::speed).Build();
    return type;
  }
  float speed = 1;
};

}  // namespace quillon::engine::json_fixture

namespace quillon::engine {
namespace {
using namespace json_fixture;

TEST(JsonUtility, WritesSerializedFieldsBaseFirstInDeclaredOrder) {
  Settings settings;
  settings.tracks = {Track{"a", {Point{1, 0.1f}, Point{-2, 3}}}};
  settings.mood = Mood::Angry;
  // A live reference is set on purpose: the expected text has no "other" key even though the field
  // is not null.
  settings.other = MakeRef<Settings>();
  // The number forms follow the field type: the float 3 becomes 3.0 while the integer 1 stays 1.
  // An unset limit is written as null, but an untouched note as an empty string.
  EXPECT_EQ(JsonUtility::ToJson(settings),
            "{\"id\":1,\"speed\":2.5,\"title\":\"start\",\"mood\":3,"
            "\"tracks\":[{\"name\":\"a\",\"points\":[{\"x\":1,\"y\":0.1},{\"x\":-2,\"y\":3.0}]}],"
            "\"limit\":null,\"note\":\"\",\"big\":0,\"secret\":false}");
  // Passing true selects the indented form, with four spaces per level and no newline at the end.
  EXPECT_EQ(JsonUtility::ToJson(Point{4, 0.5f}, true), "{\n    \"x\": 4,\n    \"y\": 0.5\n}");
}

TEST(JsonUtility, OverwriteKeepsAbsentFieldsAndIgnoresUnknownKeys) {
  Settings settings;
  settings.title = "kept";
  // One track with one point at (9, 9) is the old state that the partial text is merged into.
  settings.tracks = {Track{"old", {Point{9, 9}}}};
  const Ref<Settings> other = MakeRef<Settings>();
  settings.other = other;
  // The first track gives just a point's y as 1e2, so its name and x stay "old" and 9 while y
  // becomes 100. The second track has no old element to merge with, so it is created.
  JsonUtility::FromJsonOverwrite(
      "{\"speed\": 4, \"unknown\": {\"x\": [1]}, \"mood\": 3, \"limit\": 12, \"note\": null,"
      " \"tracks\": [{\"points\": [{\"y\": 1e2}]}, {\"name\": \"new\"}], \"big\": 18446744073709551615,"
      " \"other\": null, \"cache\": 1, \"secret\": true}",
      settings);
  EXPECT_EQ(settings.speed, 4.0f);
  EXPECT_EQ(settings.title, "kept");
  EXPECT_EQ(settings.mood, Mood::Angry);
  EXPECT_EQ(settings.limit, std::optional<int16_t>(12));
  EXPECT_EQ(settings.note, std::nullopt);
  ASSERT_EQ(settings.tracks.size(), 2u);
  EXPECT_EQ(settings.tracks[0].name, "old");  // an element that exists keeps its absent fields
  ASSERT_EQ(settings.tracks[0].points.size(), 1u);
  EXPECT_EQ(settings.tracks[0].points[0].x, 9);
  EXPECT_EQ(settings.tracks[0].points[0].y, 100.0f);
  EXPECT_EQ(settings.tracks[1].name, "new");
  // This is 2^64 - 1, which a double cannot hold exactly, so the reader has to keep integers apart
  // from floating-point numbers.
  EXPECT_EQ(settings.big, UINT64_MAX);
  EXPECT_EQ(settings.other, other);  // references are not this utility's to change
  EXPECT_EQ(settings.cache, 7);
  // The member is private, so its new value is observed through the written text.
  EXPECT_EQ(JsonUtility::ToJson(settings).find("\"secret\":true") != std::string::npos, true);
}

TEST(JsonUtility, FromJsonCreatesAndRoundTrips) {
  Settings original;
  original.id = 42;
  original.speed = 0.1f;
  // The two escaped bytes are one UTF-8 character, which has to survive writing and reading
  // unchanged.
  original.note = "n\xC3\xA9";
  original.tracks = {Track{"t", {Point{3, -0.25f}}}};
  const std::string text = JsonUtility::ToJson(original, true);
  const Ref<Settings> copy = JsonUtility::FromJson<Settings>(text);
  // Comparing the second text with the first covers each written field at once, including nested
  // ones. Fields left out of the JSON are not covered by it.
  EXPECT_EQ(JsonUtility::ToJson(*copy, true), text);
  // Exact equality is intended: the text for 0.1f must read back to the same float.
  EXPECT_EQ(copy->speed, 0.1f);
  EXPECT_EQ(JsonUtility::FromJson<Point>("{\"x\": -5}").x, -5);
  // The template form accepts a struct such as Point, but the overload taking a run-time type
  // refuses it with ArgumentError.
  EXPECT_THROW(JsonUtility::FromJson("{}", TypeOf<Point>()), ArgumentError);
}

TEST(JsonUtility, ComponentsKeepTheEngineBasesStateOutOfJson) {
  Mover mover;
  EXPECT_EQ(JsonUtility::ToJson(mover), "{\"speed\":1.0}");
  // "enabled" is treated like an unknown key: it raises no error and has no effect.
  JsonUtility::FromJsonOverwrite("{\"speed\": 2, \"enabled\": false}", mover);
  EXPECT_EQ(mover.speed, 2.0f);
  EXPECT_TRUE(mover.Enabled());  // the flag changes only through SetEnabled, which runs the hooks
}

TEST(JsonUtility, BadTextOrMismatchedValuesThrowWithWhere) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages start with the path of the field, with indexes from zero, or with line:column for
  // broken syntax. The first text is 12 characters long, so its end is reported as 1:13.
  // 4294967296 is 2^32, too big for an int32_t, and 40000 is above the int16_t maximum of 32767.
  const Case cases[] = {
      {"{\"speed\": 1,", "1:13: unexpected end of text"},
      {"[1]", "expected an object"},
      {"{\"speed\": \"fast\"}", "speed: expected a number"},
      {"{\"id\": 2.5}", "id: expected an integer"},
      {"{\"id\": 4294967296}", "id: integer out of range"},
      {"{\"limit\": 40000}", "limit: integer out of range"},
      {"{\"title\": 3}", "title: expected a string"},
      {"{\"secret\": 1}", "secret: expected true or false"},
      {"{\"tracks\": [{\"points\": [{}, {\"x\": true}]}]}", "tracks[0].points[1].x: expected an integer"},
      {"{\"tracks\": {}}", "tracks: expected an array"},
  };
  for (const Case& c : cases) {
    // A new object for each case keeps values read from one text out of the next.
    Settings settings;
    try {
      JsonUtility::FromJsonOverwrite(c.text, settings);
      // Reached when nothing was thrown; without it a text that is wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.text << " read without an error";
    } catch (const JsonError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace quillon::engine
