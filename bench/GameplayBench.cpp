// Bullets stepped from the scripts: 2,000 turning, accelerating bullets advanced through their component
// from Lua, against the same arithmetic (velocities, heading, forward and right axes, position) written in
// Lua on plain tables, alternated in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "LuaOnCHeap.h"
#include "SideBySide.h"
#include "core/loop/GameLoopBehaviour.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;

// Both sides start from the same values. In the plain version forward is (sin, cos) of the yaw and
// right is (cos, -sin), so dx and dz add speed along the first and tangent speed along the second.
// The first step of 0.02 raises v from 10 to 10.02 and yaw from 0 to 0.6 degrees before moving.
constexpr std::string_view kScript = R"(
  local E = Engine
  local bullets, plain = {}, {}
  function setup(count)
    for i = 1, count do
      local go = E.GameObject.New("bullet")
      local b = go:AddComponent(BulletAction)
      b.Life, b.Velocity, b.Accelerate, b.TangentVelocity, b.AngleVelocity = 1e9, 10, 1, 0.5, 30
      bullets[i] = b
      plain[i] = {x = 0, y = 0, z = 0, yaw = 0, v = 10, a = 1, tv = 0.5, av = 30, elapse = 0, life = 1e9}
    end
  end
  function stepComponents(dt)
    for i = 1, #bullets do bullets[i]:advance(dt) end
  end
  local sin, cos, rad = math.sin, math.cos, math.rad
  function stepPlain(dt)
    for i = 1, #plain do
      local b = plain[i]
      if b.elapse <= b.life then
        b.elapse = b.elapse + dt
        if b.a ~= 0 then b.v = b.v + b.a * dt end
        if b.av * dt ~= 0 then b.yaw = b.yaw + b.av * dt end
        local r = rad(b.yaw)
        local fx, fz = sin(r), cos(r)
        local dx, dz = (fx * b.v + fz * b.tv) * dt, (fz * b.v - fx * b.tv) * dt
        if dx * dx + dz * dz > 0 then b.x, b.z = b.x + dx, b.z + dz end
      end
    end
  end
)";

void BM_BulletsFromLua(benchmark::State& state) {
  // Declared before the Lua state so that it outlives the state and the bullets the script holds.
  auto engine = std::make_unique<engine::EngineLoop>();
  GameLoopBehaviour::Init();
  lua::State lua;
  lua.OpenLibraries();
  // The binding must come before the script, which reads the global Engine as soon as it is
  // loaded.
  LuaCustomBind::Bind(lua.Raw());
  lua.DoString(kScript);
  lua.GetFunction("setup")->Invoke(2000);
  const Ref<lua::LuaFunction> ours = lua.GetFunction("stepComponents");
  const Ref<lua::LuaFunction> plain = lua.GetFunction("stepPlain");
  SideBySide timing;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    // Both functions get the same time step, and t1 ends one measurement and begins the other, so
    // a slow spell of the machine tends to touch both sides.
    ours->Invoke(0.02);
    const auto t1 = Clock::now();
    plain->Invoke(0.02);
    const auto t2 = Clock::now();
    timing.Add(std::chrono::duration<double>(t1 - t0).count(),
               std::chrono::duration<double>(t2 - t1).count());
  }
  timing.Report(state, "components_us", "lua_us");
  lua.Close();
}
// The fixed count bounds the simulation: 300 steps of 0.02 make 6 seconds, far below the life of
// 1e9, so no bullet expires and the work stays even.
BENCHMARK(BM_BulletsFromLua)->Unit(benchmark::kMicrosecond)->Iterations(300);
void BM_BulletsFromLuaOnCHeap(benchmark::State& state) {
  // Lives around the whole run, so the Lua state is both created and closed within its scope.
  LuaOnCHeap heap;
  BM_BulletsFromLua(state);
}
BENCHMARK(BM_BulletsFromLuaOnCHeap)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
}  // namespace quillon
