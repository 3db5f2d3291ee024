/*
 * Runs small Lua scripts against C++ classes registered with the binder, and checks results and
 * error texts from both languages. The fixture registers the shared fixture types in a new state
 * before a test body runs. A typical test puts a host object into a Lua global, lets a script
 * assert on it, then reads the same object from C++ to see what the script changed. Failing
 * scripts go through a helper that hands back the error as text, to be searched for the expected
 * message. The later tests cover threads, a closed state and callbacks that outlive it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Fixtures.h"
#include "LuaTestSupport.h"
#include "platform/lua/FramePump.h"
#include "platform/lua/LuaRef.h"

namespace quillon::lua::testing {
namespace {

class Binding : public ::testing::Test {
 protected:
  // Registration comes before any script, so test bodies can name Test.Animal or System.Action_int
  // straight away.
  void SetUp() override {
    Binder binder(state);
    BindFixtures(binder);
  }
  // Pushes the object, then the global table, then a second copy of the object for SetField to
  // store. The final pop of two removes the first copy and the table, so the Lua stack ends at the
  // height it had before; a wrong count here would shift the stack for later calls.
  template <class T>
  void SetGlobal(const char* name, const Ref<T>& object) {
    PushObject(state.Raw(), Ref<Object>(object));
    PushGlobalTable(state.Raw());
    PushValue(state.Raw(), -2);
    SetField(state.Raw(), -2, name);
    Pop(state.Raw(), 2);
  }
  // Returns the error text of a script; the overload test below relies on an empty string meaning
  // that the script ran without error.
  std::string Error(const std::string& code) { return ErrorOf(state, code); }
  void Run(const std::string& code) { state.DoString(code); }
  template <class T>
  T Global(const char* name) {
    return state.GetFunction("__read")->Call<T>(name);
  }
  void SetUpReader() { Run("function __read(name) return _G[name] end"); }

  // Googletest builds a new fixture object for every test, so Lua globals don't leak from one test
  // to the next. Static C++ members such as Animal::population do persist.
  State state;
};

TEST_F(Binding, MethodsVariablesAndTheBaseChain) {
  auto dog = MakeRef<Dog>();
  SetGlobal("dog", dog);
  // Twice is registered as a plain function without self, so it is called with a dot even on an
  // instance: dog.Twice(5) passes just 5 and gives 10. A colon would pass dog as an extra first
  // argument.
  Run(R"(
    assert(dog:Speak() == "woof", "virtual dispatch")
    assert(dog:Fetch() == "stick")
    assert(dog:Add(2, 3) == 5, "a base method through the chain")
    assert(Test.Animal.Add(dog, 1, 1) == 2, "called through the class table")
    assert(dog:Howl(2) == "woofwoof", "an extension function")
    assert(dog.legs == 4 and dog.name == "animal" and dog.eyes == 2)
    dog.legs = 3
    dog.name = "rex"
    assert(Test.Animal.Twice(4) == 8 and dog.Twice(5) == 10)
  )");
  // The global refers to the same host object as this reference, so the script's assignments must
  // show up here and not in a copy.
  EXPECT_EQ(dog->legs, 3);
  EXPECT_EQ(dog->name, "rex");
}

TEST_F(Binding, ErrorsReachLuaAsErrorsNeverAsCrashes) {
  auto dog = MakeRef<Dog>();
  SetGlobal("dog", dog);
  struct Case {
    const char* code;
    const char* expected;
  };
  // With a dot call the first argument takes the place of self. dog.Add(1, 2) therefore has self =
  // 1 and one real argument, and fails on the count; dog.Add(1, 2, 3) has the right count and
  // fails because 1 is no Animal. The range case uses 2^31, a Lua float one above the largest
  // 32-bit integer. Argument messages name the class that registered the method, while the
  // read-only ones name the class the access went through. In the position case the value is
  // argument 3 of __newindex, after the object and the key.
  const Case cases[] = {
      {"dog:Add(1)", "wrong number of arguments to Test.Animal.Add: expected 2, got 1"},
      {"dog.Add(1, 2)", "wrong number of arguments to Test.Animal.Add: expected 2, got 1"},
      {"dog.Add(1, 2, 3)", "invalid arguments to method: Test.Animal.Add"},
      {"dog:Add('x', 2)", "bad argument #1 to 'Add' (number expected, got string)"},
      {"dog:Add(2, 2^31)",
       "bad argument #2 to 'Add' (integer in [-2147483648, 2147483647] expected, got "
       "2147483648.0)"},
      {"Test.Animal.MAX_LEGS = 9", "Test.Animal.MAX_LEGS is read-only"},
      {"dog.MAX_LEGS = 9", "Test.Dog.MAX_LEGS is read-only"},
      {"dog.Add = 9", "Test.Dog.Add cannot be assigned"},
      {"Test.Animal.Add(io.stdout, 1, 2)", "invalid arguments to method: Test.Animal.Add"},
      {"Test.Dog.Fetch(Test.Animal.New())", "invalid arguments to method: Test.Dog.Fetch"},
      {"local x = dog.missing", "no member 'missing' in Test.Dog"},
      {"local x = Test.Animal.legs", "attempt to index legs on a nil value"},
      {"dog.eyes = 3", "Test.Dog.eyes is read-only"},
      {"dog:Describe(true)", "invalid arguments to method: Test.Animal.Describe"},
      {"dog:Fail()", "InvalidOperationError: the animal refuses"},
      {"dog:FailForeign()", "plain failure"},
      {"dog.position = 5", "bad argument #3 to '__newindex' (Vector3 expected, got number)"},
  };
  // The expected text is searched for and not compared whole, because messages can carry more,
  // such as the traceback checked below.
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
  Run(R"(
    local ok, e = pcall(dog.Add, dog, 1)
    assert(e:find("stack traceback:"), "invalid-argument and count errors carry a traceback")
    ok, e = pcall(dog.Fail, dog)
    assert(e:find("the animal refuses") and e:find("InvalidOperationError"), "host exceptions keep their type")
  )");
  // The script caught this error with pcall, yet the state still remembers it. Calling rfind with
  // position 0 can match just at the start, which makes it a prefix test.
  ASSERT_TRUE(state.LastError().has_value());
  EXPECT_EQ(state.LastError()->rfind("InvalidOperationError: the animal refuses", 0), 0u);
}

TEST_F(Binding, DestroyedObjectsAndNilGiveTheNilObjectError) {
  auto actor = MakeRef<Actor>();
  SetGlobal("actor", actor);
  Run("assert(actor:Health() == 10 and tostring(actor) == 'Actor(10)')");
  // The local reference still holds the object, so its memory stays valid; what changes is that
  // scripts must now see it as nil.
  actor->Destroy();
  EXPECT_EQ(Error("local h = actor.health").substr(0, 39), "attempt to index health on a nil value");
  EXPECT_EQ(Error("actor.health = 1").substr(0, 39), "attempt to index health on a nil value");
  EXPECT_EQ(Error("actor:Health()").substr(0, 49), "invalid arguments to method: Test.Actor.Health");
  // Converting a destroyed object to a string must not raise, so that scripts can still print it.
  Run("assert(tostring(actor) == 'null')");
}

TEST_F(Binding, OneUserdataPerObjectAndLuaKeepsPlainObjectsAlive) {
  auto dog = MakeRef<Dog>();
  SetGlobal("a", dog);
  SetGlobal("b", dog);
  Run("assert(rawequal(a, b)); local t = {[a] = 1}; assert(t[b] == 1)");
  // One count belongs to the local reference and one to Lua. Pushing the object under two globals
  // adds no third, since both name one userdata.
  EXPECT_EQ(dog->RefCount(), 2u);
  // The weak reference lets the test watch the object's lifetime without prolonging it.
  WeakRef<Dog> weak(dog);
  dog = nullptr;
  EXPECT_FALSE(weak.Expired()) << "the script still holds it";
  // Both globals have to be cleared, because either one keeps the shared userdata reachable. Once
  // it is collected, Lua's reference goes, which is the last one left after dog was reset.
  Run("a = nil b = nil collectgarbage() collectgarbage()");
  EXPECT_TRUE(weak.Expired());
}

// Neither Puppy nor Secret is registered by the fixtures. Puppy falls back to the members of Dog
// while virtual calls still reach its own Speak. Secret can be converted to a string but offers no
// members, and it is refused as self for an Animal method.
TEST_F(Binding, ObjectsPushAsTheirNearestRegisteredClassOrOpaque) {
  SetGlobal("puppy", MakeRef<Puppy>());
  SetGlobal("secret", MakeRef<Secret>());
  Run(R"(
    assert(puppy:Speak() == "yip" and puppy:Fetch() == "stick")
    assert(tostring(secret) == "a secret")
    local ok, err = pcall(function() return secret.anything end)
    assert(not ok and err:find("no member 'anything' in Test.Secret"), err)
    ok, err = pcall(Test.Animal.Speak, secret)
    assert(not ok)
  )");
}

TEST_F(Binding, EnumValuesAreDistinctAndUnique) {
  auto animal = MakeRef<Animal>();
  SetGlobal("animal", animal);
  // Equal numbers must give the identical userdata, so rawequal holds even for the undeclared 77.
  // Assigning to the queue property converts a number or a name, but choosing a Describe overload
  // does not: 1 goes to the int form and Q.Update to the enum form.
  Run(R"(
    local Q = Test.Queue
    assert(Q.IntToEnum(2) == Q.Update2 and rawequal(Q.IntToEnum(2), Q.Update2))
    assert(Q.Update2 ~= 2 and type(Q.Update2) == "userdata")
    assert(tostring(Q.Update) == "Update" and tostring(Q.IntToEnum(77)) == "77")
    assert(rawequal(Q.IntToEnum(77), Q.IntToEnum(77)), "undeclared numbers are values too")
    assert(Q.IntToEnum("x") == Q.None, "a non-number reads as 0")
    assert(Q.Update2:ToInt() == 2)
    animal.queue = Q.Update
    assert(animal.queue == Q.Update)
    animal.queue = 2
    assert(animal.queue == Q.Update2)
    animal.queue = "None"
    assert(animal.queue == Q.None)
    assert(animal:Describe(Q.Update) == "queue 1", "an enum value picks the enum overload")
    assert(animal:Describe(1) == "int 1", "a number does not")
    assert(animal:Describe("s") == "string s")
  )");
  // An unknown name is an error, unlike an undeclared number, which IntToEnum accepts.
  EXPECT_NE(Error("animal.queue = 'Nope'").find("no value 'Nope' in Test.Queue"), std::string::npos);
  EXPECT_NE(Error("Test.Queue.Update = 1").find("read-only"), std::string::npos);
}

TEST_F(Binding, ValueKindsCrossBothWays) {
  auto animal = MakeRef<Animal>();
  SetGlobal("animal", animal);
  // Move takes a plain table with x, y and z where a Vector3 is expected and returns a real
  // Vector3. math.maxinteger is used because a double can't represent it exactly, so a detour
  // through floating point would show. The stamp starts at 5 from Epoch and gains 1 in each of the
  // two Later calls, giving 7.
  Run(R"(
    local ok, n = animal:TryParse("42")
    assert(ok == true and n == 42, "outputs follow the result")
    ok, n = animal:TryParse("x")
    assert(ok == false and n == 0)
    local v = animal:Move({x = 1, y = 2, z = 3})
    assert(getmetatable(v).__name == "Vector3" and v.x == 1 and v.z == 3)
    animal.position = v * 2
    assert(animal.position.y == 4)
    assert(animal:Big(-1) == -1 and animal:Big(math.maxinteger) == math.maxinteger, "64-bit values are integers")
    assert(animal:Echo(nil) == nil and animal:Echo("") == "")
    assert(animal:Sum() == 0 and animal:Sum(1, 2, 3) == 6)
    assert(animal:Count({"a", "b"}) == 2 and animal:Count(nil) == 0)
    assert(animal:Kind(nil) == "0" and animal:Kind(1) == "2" and animal:Kind(1.5) == "3" and animal:Kind({}) == "5")
    local stamp = animal:Later(animal:Later(Test.Animal.Epoch()))
    assert(type(stamp) == "userdata" and Test.Animal.Ticks(stamp) == 7, "boxed values are copies")
    assert(not pcall(animal.Later, animal, nil) and not pcall(animal.Later, animal, io.stdout))
  )");
}

TEST_F(Binding, BoxedStructuresHaveFieldsMethodsAndValueEquality) {
  // The raw string needs the lua delimiter because the script contains a parenthesis followed by a
  // quote, in "Stamp(4)", which would end a plain raw string early.
  Run(R"lua(
    local s = Test.Stamp.New(3)
    assert(s.ticks == 3 and s.doubled == 6 and s:Plus(2).ticks == 5)
    s.ticks = 4
    assert(Test.Animal.Ticks(s) == 4, "the script's copy changed in place")
    assert(s == Test.Stamp.New(4) and s ~= Test.Stamp.New(5) and tostring(s) == "Stamp(4)")
    assert(Test.Animal.Epoch().ticks == 5, "boxes made by the host carry the registration")
  )lua");
  struct Case {
    const char* code;
    const char* expected;
  };
  // The first two cases pass a wrong self, once a number and once an object of another class.
  // Reading ticks from the class table fails since there is no instance to read from. The last
  // case calls the metamethod directly with a foreign userdata, so the metamethod itself has to
  // check the type of what it is given.
  const Case cases[] = {
      {"Test.Stamp.Plus(5, 1)", "invalid arguments to method: Test.Stamp.Plus"},
      {"Test.Stamp.Plus(Test.Animal.New(), 1)", "invalid arguments to method: Test.Stamp.Plus"},
      {"local x = Test.Stamp.New(1).missing", "no member 'missing' in Test.Stamp"},
      {"Test.Stamp.New(1).ticks = 'x'", "number expected, got string"},
      {"Test.Stamp.New(1).doubled = 2", "Test.Stamp.doubled is read-only"},
      {"local x = Test.Stamp.ticks", "attempt to index ticks on a nil value"},
      {"getmetatable(Test.Stamp.New(1)).__index(io.stdout, 'ticks')", "Test.Stamp expected"},
  };
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
}

TEST_F(Binding, HostArraysAndListsAreLiveWithOneMetatableEach) {
  auto animal = MakeRef<Animal>();
  SetGlobal("animal", animal);
  // Indexes start at 0, as on the host side. The list goes from a, b to z, a, b after the insert,
  // then to z, y, b after the assignment, and RemoveAt(2) leaves z, y.
  Run(R"(
    local tags, scores = animal.tags, animal.scores
    tags:Add("a")
    tags:Add("b")
    tags:Insert(0, "z")
    assert(#tags == 3 and tags.Count == 3 and tags[0] == "z" and tags[2] == "b")
    tags[1] = "y"
    tags:RemoveAt(2)
    assert(rawequal(animal.tags, tags), "one userdata: the host's list itself")
    assert(getmetatable(tags) == getmetatable(animal.marks), "lists share a metatable whatever the element")
    assert(getmetatable(scores) ~= getmetatable(tags))
    assert(#scores == 2 and scores.Length == 2 and scores[1] == 2)
    scores[0] = 7
  )");
  EXPECT_EQ(animal->tags->values, (std::vector<std::string>{"z", "y"}));
  EXPECT_EQ(animal->scores->values, (std::vector<int>{7, 2}));
  // The host vector grows behind the script's back. A length or a copy remembered by the userdata
  // would make the next script fail.
  animal->scores->values.push_back(9);
  Run("assert(#animal.scores == 3 and animal.scores[2] == 9, 'the host side is seen at once')");
  struct Case {
    const char* code;
    const char* expected;
  };
  // After the push above, scores has three elements, so index 3 is the first one past the end. The
  // tags list still has two, which puts Insert(5) out of range. An array has a fixed set of
  // members without Add, and Clear checks that its self really is a list.
  const Case cases[] = {
      {"local x = animal.scores[3]", "index 3 out of range: the length is 3"},
      {"local x = animal.scores[-1]", "index -1 out of range"},
      {"local x = animal.scores[0.5]", "integer index expected"},
      {"animal.scores[0] = 'x'", "number expected, got string"},
      {"animal.scores:Add(1)", "no member 'Add' in System.Array"},
      {"animal.tags:Insert(5, 'x')", "index 5 out of range"},
      {"animal.tags:Add()", "wrong number of arguments to System.Collections.Generic.List.Add"},
      {"animal.tags.Clear(animal)", "System.Collections.Generic.List expected"},
  };
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
  Run("animal.tags:Clear() assert(#animal.tags == 0)");
}

TEST_F(Binding, TheCallCheckHookRefusesCallsOffTheMainThread) {
  std::thread::id main = std::this_thread::get_id();
  // The id is captured by value so that the hook compares against the thread that installed it,
  // whichever thread later makes the call.
  state.SetCallCheck([main] {
    if (std::this_thread::get_id() != main) throw InvalidOperationError("You are not in main thread!");
  });
  auto dog = MakeRef<Dog>();
  SetGlobal("dog", dog);
  Run("assert(dog:Add(1, 2) == 3 and dog:Describe(1) == 'int 1' and dog.tags:Add('x') == nil)");
  std::vector<std::string> refused;
  // The four calls cover a single method, an overloaded one, a list method and a static function,
  // since the hook has to guard all of these paths. Joining at once means the state and the vector
  // are used by one thread at a time.
  std::thread([&] {
    for (const char* call : {"dog:Add(1, 2)", "dog:Describe(1)", "dog.tags:Add('y')", "Test.Animal.Twice(1)"})
      refused.push_back(Error(call));
  }).join();
  for (const std::string& error : refused) {
    EXPECT_EQ(error.rfind("InvalidOperationError: You are not in main thread!", 0), 0u) << error;
  }
  // The x comes from the allowed call on the main thread; the y must be absent, which shows that
  // the check runs before the method does.
  EXPECT_EQ(dog->tags->values, std::vector<std::string>{"x"}) << "a refused call changes nothing";
}

TEST_F(Binding, StaticsAreLiveAndConstantsPlain) {
  // Set explicitly because this static is shared by the whole process and may hold a value from an
  // earlier test.
  Animal::population = 3;
  Run(R"(
    assert(Test.Animal.population == 3)
    Test.Animal.population = 5
    assert(Test.Animal.KINGDOM == "animalia" and Test.Animal.MAX_LEGS == 8)
    assert(Test.Tools.GAME_CONFIG_FILE == "game-config.cfg" and Test.Tools.Twice(2) == 4)
    assert(not pcall(function() return Test.Tools.New end), "a static library has no New")
    local a = Test.Animal.New()
    assert(a:Speak() == "...")
  )");
  EXPECT_EQ(Animal::population, 5);
}

TEST_F(Binding, ARegistrationCanBeReopenedAndASecondStateBound) {
  // Registers Dog a second time with one new name. Fetch, from the first registration, must still
  // work next to Bark.
  Binder(state).Class<Dog>("Dog").Method("Bark", &Dog::Speak).End();
  SetGlobal("dog", MakeRef<Dog>());
  Run("assert(dog:Bark() == 'woof' and dog:Fetch() == 'stick')");

  // Binds the same C++ types into a second state while the first is still open, so one state's
  // registration must not block the other's.
  State second;
  Binder binder(second);
  binder.OpenModule("");
  BindFixtures(binder);
  ErrorOf(second, "");
  second.DoString("assert(Test.Animal.New():Add(1, 2) == 3)");
}

TEST_F(Binding, FunctionReferencesOutliveCoroutinesAndTheirState) {
  // The function is created inside a coroutine that then ends. The reference taken below must not
  // depend on that coroutine's stack.
  Run(R"(
    local co = coroutine.create(function() keep = function(x) return x * 2 end end)
    coroutine.resume(co)
  )");
  Ref<LuaFunction> keep = state.GetFunction("keep");
  ASSERT_TRUE(keep.Get() != nullptr);
  EXPECT_EQ(keep->Call<int>(21), 42);

  Run("function bad() error('nope') end");
  try {
    // A Lua error inside Invoke has to arrive as a C++ exception; reaching FAIL means that it was
    // swallowed.
    state.GetFunction("bad")->Invoke();
    FAIL();
  } catch (const LuaException& error) {
    EXPECT_NE(error.LuaText().find("nope"), std::string::npos);
  }

  // Released on a pool thread: deferred, then freed by the next frame on the main thread.
  Ref<LuaFunction> other = state.GetFunction("bad");
  // The reference is moved into the lambda, so it is dropped on the other thread; mutable is
  // needed to reset the captured copy. The join guarantees that the release has happened before
  // Update runs.
  std::thread([moved = std::move(other)]() mutable { moved = nullptr; }).join();
  state.Pump().Update(0.0f, 0.0f);

  state.Close();
  // The reference object itself survives the close. It reports that it is no longer live and
  // throws when invoked, without calling into Lua.
  EXPECT_FALSE(keep->IsLive());
  EXPECT_THROW(keep->Invoke(1), LuaException);
  keep = nullptr;  // touches nothing of the closed state
}

// Forms of one count are told apart by tests that convert nothing; only a set registered to convert
// looks again at what each form's reads would take.
TEST_F(Binding, OverloadsOfOneCountConvertOnlyWhereTheSetIsRegisteredTo) {
  SetGlobal("button", MakeRef<Button>());
  SetGlobal("other", MakeRef<Button>());
  Run("f = function() end; Q = Test.Queue");
  struct Case {
    const char* arguments;
    const char* exact;       // what the strict set gives: a result, or "invalid"
    const char* converting;  // what the converting set gives
  };
  // A bare function, a number and a name are accepted by the converting set alone. nil selects the
  // callback form in both sets, and a table or a boolean fits neither form, even with conversion.
  const Case cases[] = {
      {"'a', f", "invalid", "a callback"},
      {"'a', 1", "invalid", "a queue 1"},
      {"'a', 'Update2'", "invalid", "a queue 2"},
      {"'a', Q.Update", "a queue 1", "a queue 1"},
      {"'a', System.Action_int(f)", "a callback", "a callback"},
      {"'a', nil", "a callback", "a callback"},
      {"'a', {}", "invalid", "invalid"},
      {"'a', true", "invalid", "invalid"},
  };
  for (const Case& c : cases) {
    for (const auto& [method, expected] : {std::pair{"On", c.exact}, std::pair{"OnAny", c.converting}}) {
      const std::string call = std::string("return button:") + method + "(" + c.arguments + ")";
      // The call is wrapped in a function so that its result can be stored in __got. A failing
      // call leaves the previous value there, which is why the invalid branch checks the error
      // alone.
      const std::string error = Error("__got = (function() " + call + " end)()");
      if (std::string(expected) == "invalid") {
        EXPECT_NE(error.find(std::string("invalid arguments to method: Test.Button.") + method),
                  std::string::npos)
            << call << "\n"
            << error;
      } else {
        EXPECT_EQ(error, "") << call;
        EXPECT_TRUE(Holds(state, std::string("__got == '") + expected + "'")) << call;
      }
    }
  }
  // A number is no name unless the set converts; a string or an object picks its own form either way.
  EXPECT_NE(Error("button:Label(5)").find("invalid arguments to method: Test.Button.Label"),
            std::string::npos);
  EXPECT_TRUE(Holds(state, "button:LabelAny(5) == 'name 5'"));
  EXPECT_TRUE(Holds(state, "button:Label('5') == 'name 5' and button:Label(other) == 'button'"));
  EXPECT_TRUE(Holds(state, "button:LabelAny(other) == 'button'"));
}

TEST_F(Binding, DelegatesFromLuaFunctions) {
  auto button = MakeRef<Button>();
  SetGlobal("button", button);
  // When a table is given to System.Action_int, the function receives it as its first argument:
  // Click(2) calls it with self and 2 and stores 10 * 2 = 20. Delegate equality compares function
  // and table together, so two different empty tables would make two different delegates.
  Run(R"(
    got = {}
    button:SetClick(function(n) got[#got + 1] = n end)
    button:Click(3)
    assert(got[1] == 3)
    assert(rawequal(System.Action_int(nil), System.Action_int(nil)), "one shared do-nothing delegate")
    local self = {factor = 10}
    button.click = System.Action_int(function(t, n) got[#got + 1] = t.factor * n end, self)
    button:Click(2)
    assert(got[2] == 20)
    local f = function() end
    assert(System.Action_int(f) == System.Action_int(f), "equal by function")
    assert(System.Action_int(f, self) ~= System.Action_int(f, {}), "and by table")
    assert(button:Pick(f) == "function", "a plain function does not match the delegate overload")
    assert(button:Pick(System.Action_int(f)) == "delegate")
    button:SetClick(function(n) error("inside " .. n) end)
  )");
  // The host calls the Lua callback here, so the script's error has to travel back through Click
  // as an exception.
  try {
    button->Click(5);
    FAIL();
  } catch (const LuaException& error) {
    EXPECT_NE(error.LuaText().find("inside 5"), std::string::npos);
  }
  // The button still holds the last callback, whose state is now closed; clicking must throw and
  // not run it.
  state.Close();
  EXPECT_THROW(button->Click(1), LuaException) << "a callback that outlives its state";
}

}  // namespace
}  // namespace quillon::lua::testing
