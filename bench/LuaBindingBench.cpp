// Bound members against hand-written Lua C functions, and calls into Lua against a bare protected call,
// measured in the same run. Each Lua-side benchmark runs a loop of 1000 operations inside Lua.
#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "SideBySide.h"
#include "platform/lua/Binder.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"

namespace quillon::lua {
namespace {

// Times member access on three objects that one shared Lua state keeps as globals: a hand-written
// userdata, a bound object whose own class declares the members, and a bound object that inherits
// them. The first benchmark to run builds the state, the classes and the script functions; later
// ones reuse them, so values stored in the objects carry over. RunLoop takes a script function and
// an object by name and pays one protected call for kLoop operations. CallIntoLua measures the
// other direction, from C++ into Lua, in batches.
constexpr int kLoop = 1000;
using Clock = std::chrono::steady_clock;

// Four bases above the class the scripts hold; the bound members live on the farthest one.
class Level1 : public Extends<Level1, Object> {
 public:
  // Built on the first call and returned by reference, so that every caller sees the same TypeInfo
  // object.
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Level1, Object>("Bench.Level1").Build();
    return type;
  }
  int Add(int n) { return value += n; }
  int value = 0;
};
// The generated classes add no members, so a Leaf reaches Add and value only through Level1.
#define QUILLON_BENCH_LEVEL(Name, Base)                                              \
  class Name : public Extends<Name, Base> {                                          \
   public:                                                                           \
    static const TypeInfo& StaticType() {                                            \
      static const TypeInfo type = ClassBuilder<Name, Base>("Bench." #Name).Build(); \
      return type;                                                                   \
    }                                                                                \
  };
QUILLON_BENCH_LEVEL(Level2, Level1)
QUILLON_BENCH_LEVEL(Level3, Level2)
QUILLON_BENCH_LEVEL(Level4, Level3)
QUILLON_BENCH_LEVEL(Leaf, Level4)
#undef QUILLON_BENCH_LEVEL

// The baseline: a plain struct in a userdata, checked with luaL_checkudata.
struct Plain {
  int value = 0;
};
constexpr const char* kPlainName = "Bench.Plain";

// In o:Add(1) the object arrives as argument 1 and the number as argument 2. A wrong type in
// either raises a Lua error before the value changes.
int PlainAdd(lua_State* L) {
  auto* plain = static_cast<Plain*>(luaL_checkudata(L, 1, kPlainName));
  plain->value += static_cast<int>(luaL_checkinteger(L, 2));
  lua_pushinteger(L, plain->value);
  return 1;
}
// Answers "value" itself and looks up other keys in the metatable's methods table, so o:Add pays
// for this lookup on each pass of the loop. An unknown key gives nil.
int PlainIndex(lua_State* L) {
  auto* plain = static_cast<Plain*>(luaL_checkudata(L, 1, kPlainName));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") == 0) {
    lua_pushinteger(L, plain->value);
    return 1;
  }
  lua_getmetatable(L, 1);
  lua_getfield(L, -1, "methods");
  lua_getfield(L, -1, key);
  // The metatable, the methods table and the result are on the stack; returning 1 hands over just
  // the top one, and Lua drops the others.
  return 1;
}
int PlainNewIndex(lua_State* L) {
  auto* plain = static_cast<Plain*>(luaL_checkudata(L, 1, kPlainName));
  const char* key = luaL_checkstring(L, 2);
  if (std::strcmp(key, "value") != 0) return luaL_error(L, "no member '%s'", key);
  plain->value = static_cast<int>(luaL_checkinteger(L, 3));
  return 0;
}

struct Fixture {
  Fixture() {
    lua_State* L = state.Raw();
    Binder binder(state);
    binder.OpenModule("Bench");
    // Add and value are registered here alone, so a lookup on "deep" has to end at Level1.
    binder.Class<Level1>("Level1").Method("Add", &Level1::Add).Variable("value", &Level1::value).End();
    binder.Class<Level2, Level1>("Level2").End();
    binder.Class<Level3, Level2>("Level3").End();
    binder.Class<Level4, Level3>("Level4").End();
    binder.Class<Leaf, Level4>("Leaf").End();
    binder.CloseModule();
    PushObject(L, Ref<Object>(MakeRef<Level1>()));
    lua_setglobal(L, "direct");
    PushObject(L, Ref<Object>(MakeRef<Leaf>()));
    lua_setglobal(L, "deep");

    // The hand-written class: methods through __index, as such code is usually written.
    auto* plain = static_cast<Plain*>(lua_newuserdata(L, sizeof(Plain)));
    // lua_newuserdata returns raw memory, so the struct is constructed in place. Its destructor is
    // trivial, hence no __gc.
    new (plain) Plain();
    // Registers the metatable under the name that luaL_checkudata compares against; with another
    // name here, each hand-written function would reject the object.
    luaL_newmetatable(L, kPlainName);
    lua_newtable(L);
    lua_pushcfunction(L, &PlainAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "methods");
    lua_pushcfunction(L, &PlainIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &PlainNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "plain");

    // Each function takes the object as a parameter, so the loop reads a local instead of a global
    // on each pass.
    state.DoString(R"(
      function call(o, n) for i = 1, n do o:Add(1) end end
      function read(o, n) local s = 0 for i = 1, n do s = s + o.value end return s end
      function write(o, n) for i = 1, n do o.value = i end end
      function callee(x) return x end
    )");
  }
  State state;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// The object is held by a registry reference, so an iteration fetches it by integer key. lua_pcall
// removes the function and both arguments and leaves no results, so the stack stays level. Items
// count single operations: 5 iterations report 5000.
void RunLoop(benchmark::State& run, const char* function, const char* object) {
  Fixture& fixture = Shared();
  Ref<LuaFunction> loop = fixture.state.GetFunction(function);
  lua_State* L = fixture.state.Raw();
  lua_getglobal(L, object);
  Ref<LuaTable> none;
  int target = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : run) {
    loop->PushOnto(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, target);
    lua_pushinteger(L, kLoop);
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
      run.SkipWithError(lua_tostring(L, -1));
      lua_pop(L, 1);
      break;
    }
  }
  luaL_unref(L, LUA_REGISTRYINDEX, target);
  run.SetItemsProcessed(run.iterations() * kLoop);
}

// Each group of three runs one script loop on the three objects, so differences within a group
// come from the member access.
void MethodHandWritten(benchmark::State& run) { RunLoop(run, "call", "plain"); }
void MethodBound(benchmark::State& run) { RunLoop(run, "call", "direct"); }
void MethodBoundFourBasesDown(benchmark::State& run) { RunLoop(run, "call", "deep"); }
void ReadHandWritten(benchmark::State& run) { RunLoop(run, "read", "plain"); }
void ReadBound(benchmark::State& run) { RunLoop(run, "read", "direct"); }
void ReadBoundFourBasesDown(benchmark::State& run) { RunLoop(run, "read", "deep"); }
void WriteHandWritten(benchmark::State& run) { RunLoop(run, "write", "plain"); }
void WriteBound(benchmark::State& run) { RunLoop(run, "write", "direct"); }
void WriteBoundFourBasesDown(benchmark::State& run) { RunLoop(run, "write", "deep"); }

constexpr int kCallsPerBatch = 1000;

template <class Call>
double TimeBatch(Call call) {
  const auto start = Clock::now();
  for (int i = 0; i < kCallsPerBatch; ++i) call();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

/// A call through a held function against a bare lua_pcall of the same function, side by side in batches
/// of 1,000 calls. Beside them, the bare call with what the held call adds and must keep: the traceback
/// handler pushed under the function and the stack restored after (the fastest batch as with_handler_us).
/// What the held call costs beyond that is the wrapper's own.
void CallIntoLua(benchmark::State& run) {
  Fixture& fixture = Shared();
  lua_State* L = fixture.state.Raw();
  const Ref<LuaFunction> held = fixture.state.GetFunction("callee");
  lua_getglobal(L, "callee");
  const int callee = luaL_ref(L, LUA_REGISTRYINDEX);
  SideBySide sides;
  // Higher than a real batch time, so the first batch replaces it.
  double withHandler = 1e30;
  for (auto _ : run) {
    const double ours = TimeBatch([&] { held->Invoke(1); });
    const double bare = TimeBatch([&] {
      lua_rawgeti(L, LUA_REGISTRYINDEX, callee);
      lua_pushinteger(L, 1);
      if (lua_pcall(L, 1, 0, 0) != LUA_OK) lua_pop(L, 1);
    });
    withHandler = std::min(withHandler, TimeBatch([&] {
                             // With base 3, the handler sits at 4, which is the base + 1 given to
                             // lua_pcall. The handler stays on the stack after the call, so
                             // lua_settop removes it, along with an error message if there is one.
                             const int base = lua_gettop(L);
                             lua_pushcfunction(L, &State::Traceback);
                             lua_rawgeti(L, LUA_REGISTRYINDEX, callee);
                             lua_pushinteger(L, 1);
                             lua_pcall(L, 1, 0, base + 1);
                             lua_settop(L, base);
                           }));
    sides.Add(ours, bare);
  }
  sides.Report(run, "held_us", "bare_us");
  // Microseconds for a whole batch: 0.0002 s reads as 200, or 0.2 per call.
  run.counters["with_handler_us"] = withHandler * 1e6;
  luaL_unref(L, LUA_REGISTRYINDEX, callee);
}

BENCHMARK(MethodHandWritten);
BENCHMARK(MethodBound);
BENCHMARK(MethodBoundFourBasesDown);
BENCHMARK(ReadHandWritten);
BENCHMARK(ReadBound);
BENCHMARK(ReadBoundFourBasesDown);
BENCHMARK(WriteHandWritten);
BENCHMARK(WriteBound);
BENCHMARK(WriteBoundFourBasesDown);
BENCHMARK(CallIntoLua);

}  // namespace
}  // namespace quillon::lua
