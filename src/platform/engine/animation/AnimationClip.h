#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Variant.h"
#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

/// A call a clip makes when its playback passes `time` (seconds): the by-name method `functionName` on
/// the animated object's components, with `argument` when it is not empty (int, float, string or object).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  Variant argument;
};

/// A clip of curves, each bound to an object path below the animated root (empty: the root itself), a
/// component type and one of its properties. Main thread.
class AnimationClip : public Extends<AnimationClip, Asset> {
 public:
  static const TypeInfo& StaticType();

  /// One bound curve.
  struct Binding {
    std::string path;
    const TypeInfo* type = nullptr;
    std::string propertyName;
    Ref<AnimationCurve> curve;
  };

  /// Played by the simple animation component rather than a state machine.
  bool legacy = false;

  /// Binds a curve; a binding of the same path, type and property is replaced, and a null curve removes it.
  void SetCurve(const std::string& relativePath, const TypeInfo& type, const std::string& propertyName,
                Ref<AnimationCurve> curve);
  const std::vector<Binding>& Bindings() const { return bindings_; }
  /// Counts the changes to the bindings, so that whoever keeps what they bound to knows to look again.
  uint32_t revision() const noexcept { return revision_; }
  /// Events in time order; replaced as a whole.
  const std::vector<AnimationEvent>& events() const { return events_; }
  void SetEvents(std::vector<AnimationEvent> events);

  /// Seconds of one cycle when the clip has no curves (event-only and placeholder clips).
  float emptyLength = 0;
  /// The latest key time of all curves, in seconds.
  float length() const;

 protected:
  void OnDestroyed() override;

 private:
  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
  uint32_t revision_ = 0;
};

}  // namespace quillon::engine
