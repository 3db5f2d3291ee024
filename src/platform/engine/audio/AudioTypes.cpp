/*
 * Makes the audio classes known to the engine by registering their type descriptions, and ties
 * AudioClip to a loader that decodes a sound file's bytes into samples.
 */
#include "platform/engine/audio/AudioTypes.h"

#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioDecoder.h"
#include "platform/engine/audio/AudioFileImporter.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/AudioSystem.h"

namespace quillon::engine {

namespace {
// The asset's name is derived from the source's name, and the decoded samples are moved into the
// call rather than copied, as they can be large.
Ref<Asset> LoadClip(const AssetSource& source) {
  DecodedAudio audio = AudioDecoder::DecodeBytes(source.bytes, source.name);
  return AudioClip::FromSamples(AssetLoaders::NameOf(source.name), std::move(audio.samples), audio.channels,
                                audio.frequency);
}
}  // namespace

void RegisterAudioTypes() {
  AssetLoaders::Register(AudioClip::StaticType(), &LoadClip);
  TypeRegistry::Register<AudioClip, AudioMixer, AudioMixerGroup, AudioSource, AudioListener,
                         AudioFileImporter, AudioSystem>();
  // The enum is described by a DescribeType overload instead of a StaticType member, so its type
  // info is added directly.
  TypeRegistry::Add(TypeOf<AudioRolloffMode>());
}

}  // namespace quillon::engine
