/*
 * Builds run-time descriptions for an enum, a plain struct and two reference-counted classes, then
 * reads, writes and calls into live objects through those descriptions. The enum and struct are
 * described by free functions chosen by a tag argument, the classes by a static member function.
 * Each description is a function-local static, so it is built on first use and its address stands
 * for the type when two types are compared.
 */
#include "base/TypeInfo.h"

#include <gtest/gtest.h>

namespace quillon::testing_types {

// The values leave a gap, so a lookup by number cannot pass as a lookup by position: 3 names Angry
// although it is the second entry, and 7 names nothing.
enum class Mood : int32_t { Calm = 0, Angry = 3 };
const TypeInfo& DescribeType(TypeTag<Mood>) {
  static const TypeInfo type =
      EnumBuilder<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Build();
  return type;
}

struct Point {
  float x = 0;
  float y = 0;
};
const TypeInfo& DescribeType(TypeTag<Point>) {
  static const TypeInfo type =
      StructBuilder<Point>("Test.Point").Field("x", &Point::x).Field("y", &Point::y).Build();
  return type;
}

class Animal : public Extends<Animal, Object> {
 public:
  static const TypeInfo& StaticType();
  std::string Speak(int times) {
    std::string text;
    // A zero or negative count skips the loop and gives an empty string.
    for (int i = 0; i < times; ++i) text += sound_;
    return text;
  }

 protected:
  std::string sound_ = "?";
};

class Dog : public Extends<Dog, Animal> {
 public:
  static const TypeInfo& StaticType();
  void Rename(std::string name) { name_ = std::move(name); }

  std::string name_ = "rex";
  Mood mood_ = Mood::Calm;
  std::vector<Point> path_;
  Ref<Dog> friend_;
  std::optional<int32_t> age_;
};

const TypeInfo& Animal::StaticType() {
  static const TypeInfo type = ClassBuilder<Animal, Object>("Test.Animal")
                                   .Field("sound", &Animal::sound_, FieldFlags::SerializeField)
                                   .Method("Speak", &Animal::Speak)
                                   .Build();
  return type;
}

const TypeInfo& Dog::StaticType() {
  // The friend field refers back to Dog while this static is still being initialised. Re-entering
  // that initialisation would be undefined behaviour, so the chain must not ask for Dog's
  // description; callers get a field's type later through Type().
  static const TypeInfo type = ClassBuilder<Dog, Animal>("Test.Dog")
                                   .Field("name", &Dog::name_)
                                   .Field("mood", &Dog::mood_)
                                   .Field("path", &Dog::path_)
                                   .Field("friend", &Dog::friend_)
                                   .Field("age", &Dog::age_)
                                   .Method("Rename", &Dog::Rename)
                                   .Build();
  return type;
}

}  // namespace quillon::testing_types

namespace quillon {
namespace {
using namespace testing_types;

TEST(TypeInfo, DescribesFieldsBasesAndRunTimeType) {
  TypeRegistry::Register<Animal, Dog>();
  const TypeInfo* dogType = TypeRegistry::Find("Test.Dog");
  ASSERT_NE(dogType, nullptr);
  Ref<Object> dog = dogType->create();
  EXPECT_EQ(&dog->GetType(), dogType);
  EXPECT_TRUE(dog->IsA(Animal::StaticType()));
  EXPECT_FALSE(MakeRef<Animal>()->IsA(Dog::StaticType()));

  std::vector<std::string> names;
  for (const FieldInfo* field : dogType->AllFields()) names.push_back(field->name);
  // The class's own fields come first in the order they were declared to the builder, then those
  // of the base, so sound is last.
  EXPECT_EQ(names, (std::vector<std::string>{"name", "mood", "path", "friend", "age", "sound"}));

  const FieldInfo* path = dogType->FindField("path");
  ASSERT_EQ(path->Type().kind, TypeKind::List);
  const TypeInfo& pointType = path->Type().element();
  EXPECT_EQ(pointType.kind, TypeKind::Struct);
  void* list = path->In(*dog);
  path->Type().resize(list, 2);
  // The element address is taken after the resize because growing a vector may move its elements.
  // Two elements make index 1 valid, and the write through it must show up in the typed path_.
  auto* second = path->Type().at(list, 1);
  *static_cast<float*>(pointType.FindField("y")->In(second)) = 5.5f;
  EXPECT_EQ(dog.Cast<Dog>()->path_[1].y, 5.5f);

  const TypeInfo& mood = dogType->FindField("mood")->Type();
  EXPECT_EQ(mood.underlying, TypeKind::Int32);
  EXPECT_EQ(*mood.EnumName(3), "Angry");
  EXPECT_EQ(mood.EnumName(7), nullptr);
  EXPECT_FALSE(mood.EnumValueOf("angry"));  // names are case-sensitive

  EXPECT_EQ(dogType->FindField("age")->Type().kind, TypeKind::Nullable);
  EXPECT_TRUE(HasFlag(dogType->FindField("sound")->flags, FieldFlags::SerializeField));
}

TEST(TypeInfo, RefSlotsAreTypeChecked) {
  Ref<Dog> dog = MakeRef<Dog>();
  const FieldInfo* friendField = Dog::StaticType().FindField("friend");
  const TypeInfo& slotType = friendField->Type();
  // A Ref field reports the description of the class it points to, not a separate reference type.
  EXPECT_EQ(&slotType, &Dog::StaticType());
  slotType.storeRef(friendField->In(*dog), MakeRef<Dog>());
  EXPECT_TRUE(dog->friend_);
  // The slot wants a Dog, and an Animal is only its base, so the check on the object's run-time
  // type refuses it.
  EXPECT_THROW(slotType.storeRef(friendField->In(*dog), MakeRef<Animal>()), InvalidCastError);
  EXPECT_EQ(slotType.loadRef(friendField->In(*dog)), dog->friend_);
}

TEST(TypeInfo, MethodsByNameConvertTheirArguments) {
  Ref<Dog> dog = MakeRef<Dog>();
  const MethodInfo* speak = Dog::StaticType().FindMethod("Speak");
  ASSERT_NE(speak, nullptr);
  Variant three[] = {Variant(3)};
  // Speak is described on Animal yet found through Dog, and the default sound repeated three times
  // gives the expected text.
  EXPECT_EQ(speak->invoke(*dog, three).AsString(), "???");
  Variant name[] = {Variant("fido")};
  Dog::StaticType().FindMethod("Rename", 1)->invoke(*dog, name);
  EXPECT_EQ(dog->name_, "fido");
  EXPECT_THROW(speak->invoke(*dog, name), InvalidCastError);
  EXPECT_THROW(speak->invoke(*dog, {}), ArgumentError);
}

}  // namespace
}  // namespace quillon
