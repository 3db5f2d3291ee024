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

}  // namespace
}  // namespace quillon::lua::testing
