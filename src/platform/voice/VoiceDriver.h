#pragma once
/// The behaviour that steps the voice hub in the engine's frame.

#include "platform/engine/object/Behaviour.h"

namespace quillon::voice {

/// Lives on a hidden object kept across scene loads; made when a voice service is initialised or joins a room
/// in a running engine.
class VoiceDriver final : public Extends<VoiceDriver, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Makes the driver when the engine runs and there is none; without an engine, events wait.
  static void EnsureRunning();

  void Update() override;
};

}  // namespace quillon::voice
