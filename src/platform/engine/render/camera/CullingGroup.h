#pragma once
/// Visibility of many spheres to one camera, with events when it changes.

#include <cstdint>
#include <span>
#include <vector>

#include "base/Delegate.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/camera/Camera.h"

namespace quillon::engine {

/// A sphere in world space.
struct BoundingSphere {
  Vector3 position;
  float radius = 0;
};

/// The spheres a culling group tests, shared with the caller, who may change them at any time: the
/// group reads them afresh every frame. Main thread.
class BoundingSphereArray final : public Extends<BoundingSphereArray, Object> {
 public:
  static const TypeInfo& StaticType();
  BoundingSphereArray() = default;
  explicit BoundingSphereArray(size_t count) : spheres(count) {}
  std::vector<BoundingSphere> spheres;
};

/// One sphere's visibility change.
struct CullingGroupEvent {
  int32_t index = 0;
  bool isVisible = false;
  bool wasVisible = false;
  bool HasBecomeVisible() const { return isVisible && !wasVisible; }
  bool HasBecomeInvisible() const { return !isVisible && wasVisible; }
};

/// Each frame, before the cameras draw, tests the first `count` spheres against the target camera's view
/// volume and raises onStateChanged for each sphere whose visibility changed, in index order. Spheres
/// start invisible. A group with no live camera, disabled, or released tests nothing. A listener may
/// change the spheres or release the group; the rest of that frame's events are then dropped. Main
/// thread.
class CullingGroup final : public Extends<CullingGroup, Object> {
 public:
  static const TypeInfo& StaticType();

  CullingGroup();
  ~CullingGroup() override;

  Ref<Camera> targetCamera;
  bool enabled = true;
  Delegate<void(const CullingGroupEvent&)> onStateChanged;

  /// Shares the array; the count is clamped to its length each frame.
  void SetBoundingSpheres(Ref<BoundingSphereArray> spheres) { spheres_ = std::move(spheres); }
  void SetBoundingSphereCount(int32_t count) { count_ = count < 0 ? 0 : count; }
  int32_t BoundingSphereCount() const noexcept { return count_; }
  /// Throws IndexError outside [0, count).
  bool IsVisible(int32_t index) const;
  /// Writes the indices whose visibility is `visible`, from `firstIndex` on, until `result` is full;
  /// returns how many were written.
  int32_t QueryIndices(bool visible, std::span<int32_t> result, int32_t firstIndex = 0) const;
  /// Stops the group for good and drops its camera, spheres and listener.
  void Release();
  bool IsReleased() const noexcept { return released_; }

  /// Tests every live group; the render pass calls this once a frame.
  static void EvaluateAll();

 private:
  void Evaluate();

  Ref<BoundingSphereArray> spheres_;
  int32_t count_ = 0;
  std::vector<uint8_t> visible_;
  bool released_ = false;
};

}  // namespace quillon::engine
