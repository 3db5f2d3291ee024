// The per-avatar cost of a frame of remote avatars (the chase toward the last received position in its
// update queue, joining and leaving it as messages come and go, its ground ray, the avatar animation and
// its animator, all run by the engine's frame) at 1,000 avatars against 50, in the same run, with the
// allocations of a steady frame; and the synchroniser's ground ray against the same ray through the bare
// physics library over the same shapes.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "AvatarCrowd.h"
#include "core/loop/GameLoopBehaviour.h"
#include "gameplay/animation/AvatarAnimation.h"
#include "gameplay/sync/SyncAvtarTransform.h"
#include "platform/engine/animation/AnimationTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "scene/utility/Utility.h"

namespace quillon {
namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;

constexpr int32_t kTerrain = 8;
constexpr int kObstacles = 200;

Vector3 ObstacleAt(int i) {
  return {static_cast<float>(i % 20) * 6.0f - 60.0f, 1.0f, static_cast<float>(i / 20) * 6.0f - 60.0f};
}

/// A mesh ground 200 units square on the terrain layer, with boxes standing on it.
void BuildGround() {
  engine::LayerMask::SetLayerName(kTerrain, "Terrain");
  Utility::raycastTargetMask() = 1 << kTerrain;
  auto mesh = MakeRef<engine::Mesh>("ground");
  mesh->SetVertices({{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  Ref<engine::GameObject> ground = engine::GameObject::Create("ground");
  ground->SetLayer(kTerrain);
  ground->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
  for (int i = 0; i < kObstacles; ++i) {
    Ref<engine::GameObject> box = engine::GameObject::Create("box");
    box->GetTransform()->SetPosition(ObstacleAt(i));
    box->AddComponent<engine::BoxCollider>();
  }
}

struct Remote {
  Ref<SyncAvtarTransform> sync;
  Ref<AvatarAnimation> avatar;
};

/// Remote avatars walking circles of their own; a message arrives for each every fifth frame, as the
/// server sends them.
struct Crowd {
  std::vector<Remote> remotes;
  int frame = 0;

  Crowd(int count, const Ref<engine::AnimatorController>& controller) {
    for (int i = 0; i < count; ++i) {
      Ref<AvatarAnimation> avatar = MakeAvatar("remote", controller, Goal(i, 0));
      Ref<SyncAvtarTransform> sync = avatar->GetGameObject()->AddComponent<SyncAvtarTransform>();
      sync->SetAvatarAnimation(avatar);
      remotes.push_back({sync, avatar});
    }
  }

  static Vector3 Goal(int i, int message) {
    const float angle = static_cast<float>(message) * 0.05f + static_cast<float>(i);
    const float radius = 3.0f + static_cast<float>(i % 7);
    const Vector3 centre(static_cast<float>(i % 30) * 5.0f - 75.0f, 0,
                         static_cast<float>(i / 30 % 30) * 5.0f - 75.0f);
    return centre + Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
  }

  /// The messages of this frame, then the frame: the queues step the synchronisers and the avatar
  /// animations, the engine its animators.
  void Step(engine::EngineLoop& loop, float dt) {
    ++frame;
    for (size_t i = 0; i < remotes.size(); ++i) {
      if ((frame + static_cast<int>(i)) % 5 == 0)
        remotes[i].sync->SetTransform(Goal(static_cast<int>(i), frame / 5), 0);
    }
    loop.Step(dt);
  }
};

double SecondsPerAvatar(engine::EngineLoop& loop, int count,
                        const Ref<engine::AnimatorController>& controller, int frames) {
  Crowd crowd(count, controller);
  for (int i = 0; i < 60; ++i) crowd.Step(loop, 0.02f);
  double best = 1e9;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < frames; ++i) crowd.Step(loop, 0.02f);
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  for (const Remote& remote : crowd.remotes)
    engine::EngineObject::DestroyImmediate(remote.sync->GetGameObject());
  return best / frames / count;
}

void RemoteAvatarScaling(benchmark::State& state) {
  engine::RegisterAnimationTypes();
  auto loop = std::make_unique<engine::EngineLoop>();
  GameLoopBehaviour::Init();
  BuildGround();
  const Ref<engine::AnimatorController> controller = Locomotion();
  for (auto _ : state) {
    const double small = SecondsPerAvatar(*loop, 50, controller, 400);
    const double large = SecondsPerAvatar(*loop, 1000, controller, 20);
    state.counters["per_avatar_50_ns"] = small * 1e9;
    state.counters["per_avatar_1000_ns"] = large * 1e9;
    state.counters["ratio"] = large / small;
  }
  Crowd crowd(1000, controller);
  for (int i = 0; i < 60; ++i) crowd.Step(*loop, 0.02f);
  const long before = AllocationCount();
  for (int i = 0; i < 50; ++i) crowd.Step(*loop, 0.02f);
  state.counters["allocations_per_frame"] = static_cast<double>(AllocationCount() - before) / 50.0;
}
BENCHMARK(RemoteAvatarScaling)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The same shapes in a bare collision world of the physics library.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  btTriangleMesh triangles;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;
  btBoxShape boxShape{{0.5f, 0.5f, 0.5f}};
  std::vector<std::unique_ptr<btCollisionObject>> objects;

  BareWorld() {
    triangles.addTriangle({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100});
    triangles.addTriangle({-100, 0, -100}, {100, 0, 100}, {100, 0, -100});
    groundShape = std::make_unique<btBvhTriangleMeshShape>(&triangles, true);
    Add(groundShape.get(), {0, 0, 0});
    for (int i = 0; i < kObstacles; ++i) Add(&boxShape, ObstacleAt(i));
  }
  ~BareWorld() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
  void Add(btCollisionShape* shape, Vector3 at) {
    objects.push_back(std::make_unique<btCollisionObject>());
    objects.back()->setCollisionShape(shape);
    objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
    world.addCollisionObject(objects.back().get());
  }
  /// The nearest hit of a ray from 10 above to 10 below.
  btVector3 Ground(float x, float z) {
    const btVector3 from(x, 10, z), to(x, -10, z);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    return callback.m_hitPointWorld;
  }
};

/// Nanoseconds a ray, the best of several batches; batches of the two kinds alternate, so that both see
/// the same load on the machine.
template <class Ray>
double BestNanoseconds(Ray&& ray, int batch) {
  float x = 0;
  const auto start = Clock::now();
  for (int i = 0; i < batch; ++i) {
    x = x > 50 ? -50 : x + 0.37f;
    ray(x);
  }
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / batch;
}

/// The synchroniser's ground probe, 10 above to 10 below the avatar against the terrain layer, against
/// the bare library's ray over the same shapes.
void SyncGroundRayAgainstBareLibrary(benchmark::State& state) {
  auto loop = std::make_unique<engine::EngineLoop>();
  BuildGround();
  BareWorld bare;
  Utility::FindPositionUpDownRay({0.5f, 0, 0.5f});
  const auto ours = [](float x) { benchmark::DoNotOptimize(Utility::FindPositionUpDownRay({x, 0, 1.5f})); };
  const auto theirs = [&bare](float x) { benchmark::DoNotOptimize(bare.Ground(x, 1.5f)); };
  for (auto _ : state) {
    double bestOurs = 1e9, bestTheirs = 1e9;
    for (int round = 0; round < 15; ++round) {
      bestTheirs = std::min(bestTheirs, BestNanoseconds(theirs, 20000));
      bestOurs = std::min(bestOurs, BestNanoseconds(ours, 20000));
    }
    state.counters["bare_ns"] = bestTheirs;
    state.counters["sync_ns"] = bestOurs;
    state.counters["ratio"] = bestOurs / bestTheirs;
  }
}
BENCHMARK(SyncGroundRayAgainstBareLibrary)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillon
