/*
 * Keeps the map from id to entity and measures squared distances over it. Awake publishes the
 * registry through the static instance, which the id-based distance calls go through; both
 * destruction hooks withdraw it. The id forms share Between, which resolves both ids and applies
 * the chosen measure, and the plain distances are square roots of those results.
 */
#include "gameplay/entities/GameBehaviour.h"

#include <cmath>

#include "core/profiling/ProfilerTool.h"
#include "core/tools/MathTool.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

const TypeInfo& GameBehaviour::StaticType() {
  static const TypeInfo type =
      ClassBuilder<GameBehaviour, engine::Behaviour>("Quillon.GameBehaviour").Build();
  return type;
}

void GameBehaviour::Awake() { instance = RefTo(this); }

void GameBehaviour::OnDestroy() { Leave(); }

void GameBehaviour::OnDestroyed() {
  Leave();
  engine::Behaviour::OnDestroyed();
}

void GameBehaviour::Leave() {
  // A newer registry may have replaced this one in Awake; destroying the older one must then leave
  // instance alone. Running twice, from OnDestroy and OnDestroyed, changes nothing more.
  if (instance.Get() == this) instance = nullptr;
  entities_.clear();
}

void GameBehaviour::AddEntity(const Ref<EntityBehaviour>& entity) {
  if (!entity) return;
  // The key is the ID at this moment. If the entity's ID changes later, the entry stays under the
  // old key until RemoveEntity is called with that old id.
  entities_.insert_or_assign(entity->ID, entity);
}

void GameBehaviour::RemoveEntity(int64_t id) { entities_.erase(id); }

Ref<EntityBehaviour> GameBehaviour::Find(int64_t id) const {
  const auto found = entities_.find(id);
  return found == entities_.end() ? nullptr : found->second;
}

void GameBehaviour::UpdateDistance(const Ref<engine::Transform>& reference) {
  // Returns before the profiler sample opens, so BeginSample and EndSample stay paired.
  if (!reference) return;
  ProfilerTool::BeginSample("GameBehaviour.UpdateDistance");
  for (auto& [id, entity] : entities_) {
    if (!entity) continue;  // destroyed but still registered: the rest are measured all the same
    entity->distanceSq = GetSquareDistance2D(reference, entity->GetTransform());
  }
  ProfilerTool::EndSample();
}

float GameBehaviour::GetSquareDistance(const Ref<engine::Transform>& a, const Ref<engine::Transform>& b) {
  return MathTool::SquareDistance(a->LocalPosition(), b->LocalPosition());
}

float GameBehaviour::GetSquareDistance2D(const Ref<engine::Transform>& a, const Ref<engine::Transform>& b) {
  return MathTool::SquareDistance2D(a->LocalPosition(), b->LocalPosition());
}

float GameBehaviour::Between(int64_t id1, int64_t id2, Measure measure) {
  const Ref<GameBehaviour> registry = instance;
  if (!registry) return 0;
  const Ref<EntityBehaviour> a = registry->Find(id1);
  const Ref<EntityBehaviour> b = registry->Find(id2);
  if (!a || !b) return 0;
  // Both entities are held by local references while their transforms are measured.
  return measure(a->GetTransform(), b->GetTransform());
}

float GameBehaviour::GetSquareDistance(int64_t id1, int64_t id2) {
  return Between(id1, id2, &GetSquareDistance);
}

float GameBehaviour::GetSquareDistance2D(int64_t id1, int64_t id2) {
  return Between(id1, id2, &GetSquareDistance2D);
}

// A separation of (3, 0, 4) gives a square of 25 and a distance of 5. For range checks the squared
// forms spare the root.
float GameBehaviour::GetDistance(int64_t id1, int64_t id2) { return std::sqrt(GetSquareDistance(id1, id2)); }

float GameBehaviour::GetDistance2D(int64_t id1, int64_t id2) {
  return std::sqrt(GetSquareDistance2D(id1, id2));
}

}  // namespace quillon
