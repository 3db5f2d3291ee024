#pragma once
/// What a scene-preset node needs of the scene look presets: a snapshot of the presets' current look, a
/// blend from it to a named preset, and an immediate switch.

#include <string>

#include "base/Ref.h"

namespace quillon {

/// The preset manager installs `provider` when it exists; until then a scene-preset node finds no
/// presets and only times its window. Main thread.
class ISceneEffectBlend : public Object {
 public:
  /// The preset manager, made on demand by the provider; null without one.
  static inline Ref<ISceneEffectBlend> (*provider)() = nullptr;
  static Ref<ISceneEffectBlend> Get() { return provider ? provider() : nullptr; }

  /// Loads the active scene's presets when they are not loaded yet.
  virtual bool TryLoadCurrentSceneData() = 0;
  /// Creates the preset `name` (or takes the existing one) and copies every preset node's current look
  /// into it.
  virtual void CreateSnapshot(const std::string& name) = 0;
  virtual void SetLerpBegin(const std::string& name) = 0;
  virtual void SetLerpEnd(const std::string& name) = 0;
  /// Blends the begin and end presets at `currentTime` seconds of `totalTime`.
  virtual void Update(float currentTime, float totalTime) = 0;
  virtual void SetCurrentEffect(const std::string& name) = 0;
  virtual void RemoveEffectData(const std::string& name) = 0;
};

}  // namespace quillon
