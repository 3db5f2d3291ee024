/*
 * Runs a cancellable import in three steps: Import clears the old state and queues a job, the pool
 * thread decodes, and a callback posted to the main thread lets Publish build the clip. The worker
 * never touches the importer's fields; it carries copies of the path, stop token and import
 * number.
 */
#include "platform/engine/audio/AudioFileImporter.h"

#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioDecoder.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/threading/MainThread.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::engine {

const TypeInfo& AudioFileImporter::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioFileImporter, Behaviour>("Engine.AudioFileImporter")
                                   .Method("Import", &AudioFileImporter::Import)
                                   .Build();
  return type;
}

AudioFileImporter::~AudioFileImporter() { stop_.request_stop(); }

void AudioFileImporter::Import(const std::string& path) {
  Abandon();
  path_ = path;
  // Weak, so a running job does not keep the importer alive.
  WeakRef<AudioFileImporter> self(RefTo(this));
  ThreadPool::Shared().Run([self, import = import_, path, stop = stop_.get_token()] {
    DecodedAudio audio;
    std::string failure;
    try {
      audio = AudioDecoder::DecodeFile(path, stop);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (stop.stop_requested()) return;
    MainThread::Post([self, import, path, audio = std::move(audio), failure = std::move(failure)]() mutable {
      Ref<AudioFileImporter> importer = self.Lock();
      // A job can pass its stop check and be abandoned before this callback runs. If import 1 is
      // queued here when import 2 starts, the numbers differ and its result is dropped.
      if (importer && importer->import_ == import)
        importer->Publish(path, std::move(audio), std::move(failure));
    });
  });
}

void AudioFileImporter::Abandon() {
  stop_.request_stop();
  // A stop request cannot be withdrawn, so the next import needs a new source; the old job's token
  // stays stopped.
  stop_ = std::stop_source();
  ++import_;
  done_ = false;
  error_ = false;
  errorMessage_.clear();
  clip_ = nullptr;
}

void AudioFileImporter::Publish(const std::string& path, DecodedAudio audio, std::string failure) {
  if (failure.empty()) {
    try {
      clip_ = AudioClip::FromSamples(AssetLoaders::NameOf(path), std::move(audio.samples), audio.channels,
                                     audio.frequency);
    } catch (const std::exception& error) {
      failure = error.what();
    }
  }
  // Abandon left clip_ null, so it is set here only if FromSamples succeeded.
  error_ = !clip_;
  done_ = !error_;
  errorMessage_ = std::move(failure);
}

void AudioFileImporter::OnDestroyed() {
  Abandon();
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
