/*
 * Registers the fixture classes, the enum, the structure and the static library under the Lua
 * modules that the binding tests use. A few free functions supply what the C++ types lack, as an
 * extension method or as static functions. The whole set goes through one binder, and a last step
 * uses the raw Lua stack to add a delegate constructor to the System table.
 */
#include "Fixtures.h"

namespace quillon::lua::testing {

namespace {
// Registered as a method although it is a free function: its first parameter takes the place of
// self. Speak is called once per round, so Howl(2) on a plain Dog gives "woofwoof", and zero or a
// negative count gives an empty string.
std::string Howl(Dog& dog, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += dog.Speak();
  return out;
}
int Twice(int n) { return 2 * n; }
Stamp Epoch() { return Stamp{5}; }
// Takes the stamp by value, so nothing done here could reach the script's box.
int64_t Ticks(Stamp stamp) { return stamp.ticks; }
}  // namespace

// Dog is registered before its base on purpose: bases resolve when first needed.
void BindFixtures(Binder& binder) {
  binder.OpenModule("Test");
  binder.Class<Dog, Animal>("Dog").Method("Fetch", &Dog::Fetch).Method("Howl", &Howl).End();
  // Describe has three C++ overloads, so a cast must pick each one before its address can be
  // taken; together they form one Lua method. Members added with Function get no self. The tests
  // depend on these names and on MAX_LEGS being a constant.
  binder.Class<Animal>("Animal")
      .Method("Speak", &Animal::Speak)
      .Method("Add", &Animal::Add)
      .Method("Describe", static_cast<std::string (Animal::*)(int)>(&Animal::Describe),
              static_cast<std::string (Animal::*)(const std::string&)>(&Animal::Describe),
              static_cast<std::string (Animal::*)(Queue)>(&Animal::Describe))
      .Method("TryParse", &Animal::TryParse)
      .Method("Fail", &Animal::Fail)
      .Method("FailForeign", &Animal::FailForeign)
      .Method("Move", &Animal::Move)
      .Method("Big", &Animal::Big)
      .Method("Echo", &Animal::Echo)
      .Method("Sum", &Animal::Sum)
      .Method("Count", &Animal::Count)
      .Method("Kind", &Animal::Kind)
      .Method("Later", &Animal::Later)
      .Function("Twice", &Twice)
      .Function("Epoch", &Epoch)
      .Function("Ticks", &Ticks)
      .Constructor<>()
      .Variable("name", &Animal::name)
      .Variable("legs", &Animal::legs)
      .Variable("eyes", &Animal::eyes)
      .Variable("position", &Animal::position)
      .Variable("tags", &Animal::tags)
      .Variable("marks", &Animal::marks)
      .Variable("scores", &Animal::scores)
      .Property("queue", &Animal::GetQueue, &Animal::SetQueue)
      .Static("population", &Animal::population)
      .Constant("KINGDOM", "animalia")
      .Constant("MAX_LEGS", 8)
      .End();
  binder.Enum<Queue>("Queue");
  // doubled has a getter and no setter, which makes it read-only in Lua, while ticks can be
  // assigned.
  binder.Struct<Stamp>("Stamp")
      .Constructor<int64_t>()
      .Method("Plus", &Stamp::Plus)
      .Variable("ticks", &Stamp::ticks)
      .Getter("doubled", &Stamp::Doubled)
      .End();
  binder.Class<Actor>("Actor").Method("Health", &Actor::Health).Variable("health", &Actor::health).End();
  // On and OnAny wrap the same two C++ overloads in the same order, as do Label and LabelAny. They
  // differ just in Method against ConvertingMethod, so any difference in outcome comes from the
  // conversion rule. Keep the pairs in step when changing one.
  binder.Class<Button>("Button")
      .Constructor<>()
      .Method("SetClick", &Button::SetClick)
      .Method("Click", &Button::Click)
      .Method("Pick", static_cast<std::string (Button::*)(Delegate<void(int)>)>(&Button::Pick),
              static_cast<std::string (Button::*)(Ref<LuaFunction>)>(&Button::Pick))
      .Method("On",
              static_cast<std::string (Button::*)(const std::string&, Delegate<void(int)>)>(&Button::On),
              static_cast<std::string (Button::*)(const std::string&, Queue)>(&Button::On))
      .ConvertingMethod(
          "OnAny", static_cast<std::string (Button::*)(const std::string&, Delegate<void(int)>)>(&Button::On),
          static_cast<std::string (Button::*)(const std::string&, Queue)>(&Button::On))
      .Method("Label", static_cast<std::string (Button::*)(const std::string&)>(&Button::Label),
              static_cast<std::string (Button::*)(const Ref<Button>&)>(&Button::Label))
      .ConvertingMethod("LabelAny", static_cast<std::string (Button::*)(const std::string&)>(&Button::Label),
                        static_cast<std::string (Button::*)(const Ref<Button>&)>(&Button::Label))
      .Property("click", &Button::GetClick, &Button::SetClick)
      .End();
  // Has no constructor, and the tests check that reading New from it fails.
  binder.StaticLibrary("Tools")
      .Function("Twice", &Twice)
      .Constant("GAME_CONFIG_FILE", "game-config.cfg")
      .End();
  binder.CloseModule();
  binder.OpenModule("System");
  binder.StaticLibrary("Ctors").End();
  binder.CloseModule();
  Binder(binder.GetState()).OpenModule("");
  lua_State* L = binder.L();
  PushGlobalTable(L);
  // Needs the System table, so the module has to be opened before this point. SetField takes the
  // function off the stack, and the pop of two then removes System and the global table.
  GetField(L, -1, "System");
  PushFunction(L, &DelegateConstructor<void(int)>);
  SetField(L, -2, "Action_int");
  Pop(L, 2);
  binder.CloseModule();
}

}  // namespace quillon::lua::testing
