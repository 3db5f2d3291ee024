#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/assets/Asset.h"

namespace quillon::engine {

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
  /// The latest key time of all curves, in seconds.
  float length() const;

 protected:
  void OnDestroyed() override;

 private:
  std::vector<Binding> bindings_;
};

}  // namespace quillon::engine
