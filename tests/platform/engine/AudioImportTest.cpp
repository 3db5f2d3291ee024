/*
 * Checks that encoded sound becomes AudioClip objects, using real files that libsndfile writes
 * into a temporary folder. AudioFileImporter decodes on the shared thread pool and publishes its
 * result in a later loop step, so a test calls Import, waits for the pool, steps once and only
 * then reads the flags. An importer can be reused, and starting a new import abandons the one
 * before. The last test calls the registered asset loader directly on bytes, which needs neither
 * the pool nor a frame.
 */
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "EngineTestSupport.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/audio/AudioFileImporter.h"
#include "platform/engine/audio/AudioTypes.h"
#include "platform/engine/threading/ThreadPool.h"

namespace quillon::engine::testing {
namespace {

constexpr int32_t kRate = 22050;

/// Writes a stereo sine of `seconds`, its peaks on samples (left 0.5, right -0.5 times the wave) in a
/// container and codec.
void WriteSine(const std::filesystem::path& path, int format, float seconds) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A fatal assertion needs a void function and leaves only this one, so the calling test carries
  // on after a failure here.
  ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<size_t>(seconds * kRate) * 2);
  for (size_t i = 0; i < samples.size() / 2; ++i) {
    // At 22050 samples a second, 551.25 Hz gives a period of exactly 40 samples. The crest falls
    // on sample 10 and the trough on sample 30, so 0.5 and -0.5 are stored values and not peaks
    // lying between samples.
    const float wave = std::sin(2 * std::numbers::pi_v<float> * 551.25f * static_cast<float>(i) / kRate);
    samples[2 * i] = 0.5f * wave;
    samples[2 * i + 1] = -0.5f * wave;
  }
  // The count is in frames, not floats, hence half the size of the interleaved buffer.
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
  // Closing completes the file, so it has to happen before an import reads it.
  sf_close(file);
}

class AudioImport : public EngineTest {
 protected:
  AudioImport() {
    RegisterAudioTypes();
    // Member initialisers run before the constructor body, so folder is already set although it is
    // declared further down.
    std::filesystem::create_directories(folder);
  }
  ~AudioImport() override { std::filesystem::remove_all(folder); }

  Ref<AudioFileImporter> MakeImporter() {
    return GameObject::Create("importer")->AddComponent<AudioFileImporter>();
  }
  /// Lets the decoding finish, then runs the frame that publishes it.
  void FinishDecoding() {
    // Shutdown serves as a barrier: when it returns, the queued decoding is over. Tests call this
    // repeatedly, so the pool has to accept work again afterwards.
    ThreadPool::Shared().Shutdown();
    loop->Step(0.02f);
  }
  std::string File(const char* name) const { return (folder / name).string(); }

  // The process id keeps test runs that happen at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quillon-audio-" + std::to_string(::getpid()));
};

TEST_F(AudioImport, DecodesWavOggAndMp3OffTheMainThreadIntoNamedClips) {
  struct Case {
    const char* file;
    int format;
    float tolerance;  // lossy codecs come back close, not equal
  };
  for (const Case c : {Case{"tone.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1e-5f},
                       Case{"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05f},
                       Case{"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.05f}}) {
    SCOPED_TRACE(c.file);
    WriteSine(File(c.file), c.format, 1.0f);
    Ref<AudioFileImporter> importer = MakeImporter();
    importer->Import(File(c.file));
    EXPECT_FALSE(importer->isDone()) << "published only in a later frame";
    FinishDecoding();
    ASSERT_TRUE(importer->isDone()) << importer->errorMessage();
    EXPECT_FALSE(importer->isError());
    Ref<AudioClip> clip = importer->audioClip();
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), kRate);
    // MP3 encoding can pad the sound, so the length may differ a little. The margin of 0.06 s is
    // 1323 frames.
    EXPECT_NEAR(clip->length(), 1.0f, 0.06f);
    // The loudest samples keep their level and the channels their opposite signs.
    float left = 0, right = 0;
    for (size_t i = 0; i + 1 < clip->Samples().size(); i += 2) {
      left = std::max(left, clip->Samples()[i]);
      right = std::min(right, clip->Samples()[i + 1]);
    }
    EXPECT_NEAR(left, 0.5f, c.tolerance);
    EXPECT_NEAR(right, -0.5f, c.tolerance);
  }
}

TEST_F(AudioImport, AMissingOrDamagedFileSetsTheErrorFlagAndNoClip) {
  std::ofstream(File("noise.ogg"), std::ios::binary) << std::string(4096, '\x5a');
  // Three ways to fail: a path that does not exist, a file whose content does not match its
  // extension, and an empty path.
  for (const std::string& path : {File("absent.wav"), File("noise.ogg"), std::string()}) {
    SCOPED_TRACE(path);
    Ref<AudioFileImporter> importer = MakeImporter();
    importer->Import(path);
    FinishDecoding();
    EXPECT_TRUE(importer->isError());
    // Failure does not count as done, so code that polls isDone alone would keep waiting after an
    // error.
    EXPECT_FALSE(importer->isDone());
    EXPECT_FALSE(importer->audioClip());
    EXPECT_FALSE(importer->errorMessage().empty());
  }
}

TEST_F(AudioImport, AnAbandonedImportNeverPublishes) {
  WriteSine(File("first.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5f);
  WriteSine(File("second.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.25f);
  Ref<AudioFileImporter> importer = MakeImporter();
  importer->Import(File("first.wav"));
  FinishDecoding();
  ASSERT_TRUE(importer->isDone());

  // The first file's result is decoded and waiting for the main thread when the next import starts. That
  // import fails, so however soon its own result arrives, only the abandoned one could make it done.
  importer->Import(File("first.wav"));
  ThreadPool::Shared().Shutdown();
  importer->Import(File("absent.wav"));
  EXPECT_FALSE(importer->isDone()) << "a new import clears the done flag at once";
  EXPECT_FALSE(importer->audioClip());
  loop->Step(0.02f);
  EXPECT_FALSE(importer->isDone()) << "the abandoned result is dropped";
  // The same importer still works after one dropped and one failed import.
  importer->Import(File("second.wav"));
  FinishDecoding();
  ASSERT_TRUE(importer->isDone());
  EXPECT_EQ(importer->audioClip()->Name(), "second");

  // A destroyed importer publishes nothing and nothing breaks.
  importer->Import(File("first.wav"));
  EngineObject::DestroyImmediate(importer->GetGameObject());
  FinishDecoding();
  EXPECT_EQ(log->Count(LogType::Exception), 0u);
}

TEST_F(AudioImport, BundlesCarryClipsAsSoundFiles) {
  WriteSine(File("bell.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.5f);
  std::ifstream in(File("bell.wav"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const AssetLoader* loader = AssetLoaders::Find(AudioClip::StaticType());
  ASSERT_NE(loader, nullptr);
  Ref<AudioClip> clip =
      (*loader)(AssetSource{"sound/bell.wav", bytes, AudioClip::StaticType(), nullptr}).As<AudioClip>();
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "bell");
  // samples() counts frames per channel: 0.5 s at 22050 is 11025, not the 22050 values of both
  // channels together.
  EXPECT_EQ(clip->samples(), kRate / 2);
  // Twenty bytes end inside the WAV header. The loader throws here and does not return a null
  // clip.
  EXPECT_THROW((*loader)(AssetSource{"sound/bad.wav", bytes.substr(0, 20), AudioClip::StaticType(), nullptr}),
               FormatError);
}

}  // namespace
}  // namespace quillon::engine::testing
