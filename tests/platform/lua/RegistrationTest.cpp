#include <gtest/gtest.h>

#include "Fixtures.h"
#include "LuaTestSupport.h"

namespace quillon::lua::testing {
namespace {

// A module may carry a class's name and hold the types nested in it, whichever of the two comes first.
TEST(Registration, AModuleSharesItsNameWithAClass) {
  State state;
  Binder binder(state);
  binder.OpenModule("");
  binder.OpenModule("Quillon");
  binder.Class<Animal>("KeyEvent").Constructor<>().Method("Add", &Animal::Add).End();
  binder.OpenModule("KeyEvent");
  binder.Enum<Queue>("KeyState");
  binder.StaticLibrary("Codes").Constant("ESCAPE", 27).End();
  binder.StaticLibrary("Codes").Constant("ENTER", 13).End();  // reopened by its path
  binder.CloseModule();
  binder.OpenModule("Dispatcher");
  binder.Class<Actor>("Inner").Method("Health", &Actor::Health).End();
  binder.CloseModule();
  binder.Class<Dog, Animal>("Dispatcher").Method("Fetch", &Dog::Fetch).End();
  binder.CloseModule();
  binder.CloseModule();
  state.DoString(R"(
    local K = Quillon.KeyEvent
    assert(K.KeyState.Update == K.KeyState.IntToEnum(1))
    assert(K.New():Add(1, 2) == 3)
    assert(K.Codes.ESCAPE == 27 and K.Codes.ENTER == 13)
    assert(type(Quillon.Dispatcher.Inner) == "table" and Quillon.Dispatcher.Fetch ~= nil)
  )");
}

// A variable's getter and setter check the class of their object, as methods do: another class's object
// or a foreign userdata is an argument error, never reinterpreted; nil or a destroyed object is the
// nil-object error.
TEST(Registration, VariablesCheckTheClassOfTheirObject) {
  State state;
  Binder binder(state);
  BindFixtures(binder);
  auto actor = MakeRef<Actor>();
  auto gone = MakeRef<Actor>();
  gone->Destroy();
  PushGlobalTable(state.Raw());
  for (auto [name, object] : {std::pair{"actor", Ref<Object>(actor)}, std::pair{"gone", Ref<Object>(gone)},
                              std::pair{"dog", Ref<Object>(MakeRef<Dog>())}}) {
    PushObject(state.Raw(), object);
    SetField(state.Raw(), -2, name);
  }
  Pop(state.Raw());
  struct Case {
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"getmetatable(actor).__index(dog, 'health')", "Test.Actor expected"},
      {"getmetatable(actor).__newindex(dog, 'health', 1)", "Test.Actor expected"},
      {"getmetatable(actor).__index(io.stdout, 'health')", "Test.Actor expected"},
      {"getmetatable(actor).__index(nil, 'health')", "attempt to index health on a nil value"},
      {"getmetatable(actor).__index(gone, 'health')", "attempt to index health on a nil value"},
  };
  for (const Case& c : cases) {
    std::string error = ErrorOf(state, c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
  EXPECT_EQ(actor->health, 10);
}

// Objects compare as engine objects: a destroyed one equals nil when the metamethod is asked directly.
TEST(Registration, EqualityTakesTwoValuesAndADestroyedObjectEqualsNil) {
  State state;
  Binder binder(state);
  BindFixtures(binder);
  auto gone = MakeRef<Actor>();
  gone->Destroy();
  PushGlobalTable(state.Raw());
  PushObject(state.Raw(), Ref<Object>(gone));
  SetField(state.Raw(), -2, "gone");
  PushObject(state.Raw(), Ref<Object>(MakeRef<Actor>()));
  SetField(state.Raw(), -2, "live");
  Pop(state.Raw());
  state.DoString(R"(
    local eq = getmetatable(live).__eq
    assert(eq(gone, nil) and eq(nil, gone), "destroyed equals nil")
    assert(not eq(live, nil) and not eq(live, gone) and eq(live, live) and not eq(gone, 0))
    assert(not pcall(eq, live), "exactly two values")
  )");
  EXPECT_NE(ErrorOf(state, "getmetatable(live).__eq(live, live, live)").find("wrong number of arguments"),
            std::string::npos);
}

}  // namespace
}  // namespace quillon::lua::testing
