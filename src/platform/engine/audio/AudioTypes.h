#pragma once
/// Registration of the engine's audio types with the type registry and the asset loaders.

namespace quillon::engine {

/// Adds the clip, source, listener, mixer, mixer group, importer and audio system types under their full
/// names ("Engine.AudioSource", ...), and the loader that lets bundles carry clips as sound files (WAV,
/// Ogg, MP3, ...). Safe to call more than once. Main thread, at start-up.
void RegisterAudioTypes();

}  // namespace quillon::engine
