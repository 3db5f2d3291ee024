// A ground ray through the engine's physics queries, against the same ray through the bare physics
// library over the same shapes, in scenes of 50 and 1,000 box colliders around a mesh ground.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Physics.h"

namespace quillon::engine {
namespace {

// Times a vertical ray that sweeps along x over a flat two-triangle ground with boxes on a grid,
// once through Physics::Raycast and once through a btCollisionWorld built by hand. BoxAt gives
// both scenes the same box positions, 40 to a row and 3 units apart: box 45 lands at (-45, 1,
// -57). Each scene is built before its timed loop, so only the casts and the step in x are
// measured.
Vector3 BoxAt(int i) {
  return {static_cast<float>(i % 40) * 3.0f - 60.0f, 1.0f, static_cast<float>(i / 40) * 3.0f - 60.0f};
}

Ref<Mesh> Ground() {
  auto mesh = MakeRef<Mesh>("ground");
  mesh->SetVertices({{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
  return mesh;
}

void EngineGroundRay(benchmark::State& state) {
  EngineLoop loop;
  Ref<Mesh> ground = Ground();
  GameObject::Create("ground")->AddComponent<MeshCollider>()->SetSharedMesh(ground);
  for (int i = 0; i < state.range(0); ++i) {
    Ref<GameObject> box = GameObject::Create("box");
    box->GetTransform()->SetPosition(BoxAt(i));
    box->AddComponent<BoxCollider>();
  }
  RaycastHit hit;
  // An untimed cast first, so that work done only on the first query stays out of the loop.
  Physics::Raycast({0.5f, 10, 0.5f}, {0, -1, 0}, hit, 50);
  float x = 0;
  for (auto _ : state) {
    x = x > 50 ? -50 : x + 0.37f;
    benchmark::DoNotOptimize(Physics::Raycast({x, 10, 1.5f}, {0, -1, 0}, hit, 50));
  }
}

void BareGroundRay(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  btTriangleMesh triangles;
  triangles.addTriangle({-100, 0, -100}, {-100, 0, 100}, {100, 0, 100});
  triangles.addTriangle({-100, 0, -100}, {100, 0, 100}, {100, 0, -100});
  btBvhTriangleMeshShape groundShape(&triangles, true);
  btBoxShape boxShape({0.5f, 0.5f, 0.5f});
  // The world holds plain pointers to these objects, and separate allocations keep them valid
  // while the vector grows.
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  objects.push_back(std::make_unique<btCollisionObject>());
  objects.back()->setCollisionShape(&groundShape);
  world.addCollisionObject(objects.back().get());
  for (int i = 0; i < state.range(0); ++i) {
    objects.push_back(std::make_unique<btCollisionObject>());
    objects.back()->setCollisionShape(&boxShape);
    const Vector3 at = BoxAt(i);
    objects.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x, at.y, at.z}));
    world.addCollisionObject(objects.back().get());
  }
  float x = 0;
  for (auto _ : state) {
    x = x > 50 ? -50 : x + 0.37f;
    // Ending at -40 makes the ray 50 long, as in the engine's cast. Box rows lie at multiples of 3
    // and reach 0.5 either side, so at z 1.5 it meets the ground.
    const btVector3 from(x, 10, 1.5f), to(x, -40, 1.5f);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    world.rayTest(from, to, callback);
    benchmark::DoNotOptimize(callback.hasHit());
  }
  // The vector is destroyed before the world, so the objects must leave the world while they still
  // exist.
  for (auto& object : objects) world.removeCollisionObject(object.get());
}

BENCHMARK(BareGroundRay)->Arg(50)->Arg(1000);
BENCHMARK(EngineGroundRay)->Arg(50)->Arg(1000);

}  // namespace
}  // namespace quillon::engine
