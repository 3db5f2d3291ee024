#pragma once
/// The scene-wide registry of game entities by id, with the distances the scripts use for range checks.

#include <cstdint>

#include "base/OrderedMap.h"
#include "gameplay/entities/EntityBehaviour.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Transform.h"

namespace quillon {

/// The scripts add and remove entities; nothing registers itself. Distances are between local positions,
/// so registered entities are expected to share one parent. Main thread.
class GameBehaviour final : public Extends<GameBehaviour, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The live registry: the last one created, until it is destroyed.
  static inline Ref<GameBehaviour> instance;

  /// Registers `entity` under its ID, replacing one registered under the same id.
  void AddEntity(const Ref<EntityBehaviour>& entity);
  void RemoveEntity(int64_t id);
  /// Writes each registered entity's squared horizontal distance to `reference`; destroyed entries are
  /// skipped.
  void UpdateDistance(const Ref<engine::Transform>& reference);
  /// The registered entity of that id, or null.
  Ref<EntityBehaviour> Find(int64_t id) const;

  static float GetSquareDistance(const Ref<engine::Transform>& a, const Ref<engine::Transform>& b);
  static float GetSquareDistance2D(const Ref<engine::Transform>& a, const Ref<engine::Transform>& b);
  /// The id forms give 0 without a live registry or when either id is not registered.
  static float GetSquareDistance(int64_t id1, int64_t id2);
  static float GetSquareDistance2D(int64_t id1, int64_t id2);
  static float GetDistance(int64_t id1, int64_t id2);
  static float GetDistance2D(int64_t id1, int64_t id2);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  using Measure = float (*)(const Ref<engine::Transform>&, const Ref<engine::Transform>&);
  static float Between(int64_t id1, int64_t id2, Measure measure);
  void Leave();

  OrderedMap<int64_t, Ref<EntityBehaviour>> entities_;
};

}  // namespace quillon
