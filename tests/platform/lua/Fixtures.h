/*
 * Supplies host types whose results show which overload, override or conversion a binding picked.
 * Each class derived from Object builds its TypeInfo once, in a function-local static that names
 * its base, so the runtime type chain mirrors the C++ one. Most methods return a value or text
 * that a script can check directly. The specializations at the end choose how Vec3 and Stamp cross
 * into Lua, and have to be visible wherever those types are bound.
 */
#pragma once
// Small host classes bound by the tests: a three-level hierarchy, an engine-like object that can be
// destroyed, an enum, a value form and a boxed record.

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Error.h"
#include "base/TypeInfo.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/Sequences.h"

namespace quillon::lua::testing {

enum class Queue : int32_t { None = 0, Update = 1, Update2 = 2 };
// Kept in the enum's namespace, where argument-dependent lookup through TypeTag<Queue> can find
// it.
inline const TypeInfo& DescribeType(TypeTag<Queue>) {
  static const TypeInfo type = EnumBuilder<Queue>("Test.Queue")
                                   .Value("None", Queue::None)
                                   .Value("Update", Queue::Update)
                                   .Value("Update2", Queue::Update2)
                                   .Build();
  return type;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// The defaulted comparison goes by ticks, so two separately made stamps with equal ticks are
// equal.
struct Stamp {
  int64_t ticks = 0;
  Stamp Plus(int64_t n) const { return Stamp{ticks + n}; }
  int64_t Doubled() const { return ticks * 2; }
  std::string ToString() const { return "Stamp(" + std::to_string(ticks) + ")"; }
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

class Animal : public Extends<Animal, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Animal, Object>("Test.Animal").Build();
    return type;
  }
  virtual std::string Speak() const { return "..."; }
  int Add(int a, int b) { return a + b; }
  // The prefix tells which overload ran: 1 gives "int 1", while Queue::Update gives "queue 1"
  // although both hold the same number.
  std::string Describe(int n) { return "int " + std::to_string(n); }
  std::string Describe(const std::string& s) { return "string " + s; }
  std::string Describe(Queue q) { return "queue " + std::to_string(static_cast<int>(q)); }
  // Takes decimal digits only. "42" stores 42 and returns true; "" and "-3" return false and leave
  // value as the caller passed it.
  bool TryParse(const std::string& text, int& value) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
  }
  // Fail throws the library's own error type and FailForeign a plain standard exception, so both
  // routes out of a bound call can be tried.
  void Fail() { throw InvalidOperationError("the animal refuses"); }
  void FailForeign() { throw std::runtime_error("plain failure"); }
  Queue GetQueue() const { return queue; }
  void SetQueue(Queue q) { queue = q; }
  // Returns the sum and leaves position unchanged, so a caller that wants to move the animal must
  // store the result.
  Vec3 Move(Vec3 by) { return Vec3{position.x + by.x, position.y + by.y, position.z + by.z}; }
  // Values above the signed maximum wrap to negatives: 18446744073709551615 comes back as -1.
  int64_t Big(uint64_t value) { return static_cast<int64_t>(value); }
  NullableString Echo(NullableString text) { return text; }
  // With no arguments the loop does not run and the result is 0.
  int Sum(Params<int> values) {
    int total = 0;
    for (int v : values.values) total += v;
    return total;
  }
  int Count(std::vector<std::string> names) { return static_cast<int>(names.size()); }
  std::string Kind(Variant value) { return std::to_string(static_cast<int>(value.GetKind())); }
  Stamp Later(Stamp stamp) { return Stamp{stamp.ticks + 1}; }

  std::string name = "animal";
  int legs = 4;
  const int eyes = 2;
  Queue queue = Queue::None;
  Vec3 position;
  // The initializer runs for each animal, so no two of them start with the same list.
  Ref<HostList<std::string>> tags = MakeRef<HostList<std::string>>();
  Ref<HostList<int>> marks = MakeRef<HostList<int>>();
  Ref<HostArray<int>> scores = MakeRef<HostArray<int>>(std::vector<int>{1, 2});
  static int population;
};
// Inline, so that several test files can include this header and still share one counter.
inline int Animal::population = 0;

class Dog : public Extends<Dog, Animal> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Dog, Animal>("Test.Dog").Build();
    return type;
  }
  std::string Speak() const override { return "woof"; }
  std::string Fetch() const { return "stick"; }
};

/// Never registered: pushed as its nearest registered base.
class Puppy : public Extends<Puppy, Dog> {
 public:
  // Naming Dog as the base is what lets a lookup walk from an unregistered Puppy to a registered
  // class. Speak still answers "yip", because the object itself stays a Puppy.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Puppy, Dog>("Test.Puppy").Build();
    return type;
  }
  std::string Speak() const override { return "yip"; }
};

/// An engine-like object: destroyed while referenced.
class Actor : public Extends<Actor, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Actor, Object>("Test.Actor").Build();
    return type;
  }
  void Destroy() { MarkDestroyed(); }
  int Health() const { return health; }
  std::string ToString() const override { return "Actor(" + std::to_string(health) + ")"; }
  int health = 10;
};

/// Never registered anywhere: crosses as an opaque reference.
class Secret : public Extends<Secret, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Secret, Object>("Test.Secret").Build();
    return type;
  }
  std::string ToString() const override { return "a secret"; }
};

/// Holds callbacks the way bound components do.
class Button : public Extends<Button, Object> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Button, Object>("Test.Button").Build();
    return type;
  }
  // Replaces the earlier handler; an empty delegate clears it, after which Click does nothing.
  void SetClick(Delegate<void(int)> handler) { click = std::move(handler); }
  void Click(int n) {
    if (click) click(n);
  }
  // A Lua function could suit either overload, so the returned word shows which one was chosen.
  std::string Pick(Delegate<void(int)>) { return "delegate"; }
  std::string Pick(Ref<LuaFunction>) { return "function"; }
  /// Forms of one count that only a converting read could tell apart from the arguments a script gives.
  std::string On(const std::string& name, Delegate<void(int)>) { return name + " callback"; }
  std::string On(const std::string& name, Queue queue) {
    return name + " queue " + std::to_string(static_cast<int>(queue));
  }
  std::string Label(const std::string& name) { return "name " + name; }
  std::string Label(const Ref<Button>&) { return "button"; }
  Delegate<void(int)> GetClick() const { return click; }
  Delegate<void(int)> click;
};

void BindFixtures(Binder& binder);

}  // namespace quillon::lua::testing

namespace quillon::lua {
// Store and Load must keep the same x, y, z order, or a vector would come back with its components
// swapped.
template <>
struct FormOf<testing::Vec3> {
  static constexpr FormKind kind = FormKind::Vector3;
  static void Store(const testing::Vec3& v, FormValues& out) { out = {v.x, v.y, v.z}; }
  static testing::Vec3 Load(const FormValues& in) {
    return {static_cast<float>(in[0]), static_cast<float>(in[1]), static_cast<float>(in[2])};
  }
};
// Must be declared before anything first uses IsBoxed<Stamp>, since a specialization after that
// point is ill-formed.
template <>
struct IsBoxed<testing::Stamp> : std::true_type {};
}  // namespace quillon::lua
