#pragma once
/// Registration of the voice service's types with the type registry.

namespace quillon::voice {

/// Adds the codes and states ("Voice.VoiceError", "Voice.ConnectionState", ...) and the driver. Safe to
/// call more than once. Main thread, at start-up.
void RegisterVoiceTypes();

}  // namespace quillon::voice
