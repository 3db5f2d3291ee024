/*
 * Plays a video file into a texture, driven by the frame loop. Prepare and Play only set flags;
 * the next Update opens the file, advances the play clock and shows each picture whose time has
 * come. The decoder always works one picture ahead, so Update can compare the waiting picture's
 * timestamp with the clock. Stop and Fail drop the decoder, and a later Prepare or Play opens the
 * file anew.
 */
#include "platform/engine/video/VideoPlayer.h"

#include <cmath>
#include <vector>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/video/FfmpegLibrary.h"

namespace quillon::engine {

/// One open file: its demuxer, the video decoder, the scaler into RGBA and the picture waiting to show.
struct VideoPlayer::Decoder {
  const FfmpegLibrary& lib = FfmpegLibrary::Get();
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* picture = nullptr;
  int stream = -1;
  double timeBase = 0;
  // Set once the file has no more packets, after which the codec only hands out the pictures it
  // still holds.
  bool drained = false;
  /// The next decoded picture, not yet shown: its time in seconds, or negative when none waits.
  double pendingTime = -1;
  // Kept between pictures so that its memory is reused.
  std::vector<uint8_t> rgba;

  // Each pointer is checked because Open may give up at any stage, leaving the later ones null.
  ~Decoder() {
    if (scaler != nullptr) lib.swsFree(scaler);
    if (picture != nullptr) lib.frameFree(&picture);
    if (packet != nullptr) lib.packetFree(&packet);
    if (codec != nullptr) lib.freeContext(&codec);
    if (format != nullptr) lib.closeInput(&format);
  }

  /// The next picture into `picture`; false at the end of the stream.
  bool Next() {
    while (true) {
      int received = lib.receiveFrame(codec, picture);
      if (received == 0) return true;
      // EAGAIN means the codec needs another packet before it can give a picture. Any other code,
      // or EAGAIN after draining began, ends the stream for the caller.
      if (received != AVERROR(EAGAIN) || drained) return false;
      if (lib.readFrame(format, packet) < 0) {
        drained = true;
        // A null packet tells the codec that the input is over, so it releases pictures it held
        // back for reordering; without it the last ones would be lost.
        lib.sendPacket(codec, nullptr);
        continue;
      }
      // Packets of other streams, such as sound, are read and dropped.
      if (packet->stream_index == stream) lib.sendPacket(codec, packet);
      lib.packetUnref(packet);
    }
  }
  double TimeOf(const AVFrame& frame) const {
    int64_t stamp = frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
    // A stamp of 180000 with a time base of 1/90000 gives 2 seconds.
    return stamp == AV_NOPTS_VALUE ? 0 : static_cast<double>(stamp) * timeBase;
  }
  /// The waiting picture as RGBA rows, bottom row first.
  void Convert(Texture2D& texture) {
    int width = codec->width, height = codec->height;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Starting at the last row with a negative stride makes the scaler write upwards, which flips
    // the picture. At 4 by 3 pixels a row is 16 bytes, so the rows go to offsets 32, 16 and 0.
    uint8_t* rows[1] = {rgba.data() + static_cast<size_t>(height - 1) * width * 4};
    int strides[1] = {-width * 4};
    lib.swsScale(scaler, picture->data, picture->linesize, 0, height, rows, strides);
    texture.LoadRawTextureData(rgba);
    texture.Apply(false);
  }
};

const TypeInfo& DescribeType(TypeTag<VideoSource>) {
  static const TypeInfo type = EnumBuilder<VideoSource>("Engine.VideoSource")
                                   .Value("VideoClip", VideoSource::VideoClip)
                                   .Value("Url", VideoSource::Url)
                                   .Build();
  return type;
}

const TypeInfo& VideoPlayer::StaticType() {
  static const TypeInfo type = ClassBuilder<VideoPlayer, Behaviour>("Engine.VideoPlayer")
                                   .Field("source", &VideoPlayer::source)
                                   .Field("url", &VideoPlayer::url)
                                   .Field("playOnAwake", &VideoPlayer::playOnAwake)
                                   .Build();
  return type;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::DecoderAvailable() { return FfmpegLibrary::Get().Loaded(); }

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
}

void VideoPlayer::Prepare() {
  // Repeated calls are harmless: an open file is kept and a pending request is not doubled.
  if (prepared_ || preparing_) return;
  preparing_ = true;
}

void VideoPlayer::Play() {
  if (!prepared_) Prepare();
  playing_ = true;
}

void VideoPlayer::Stop() {
  // Clearing `prepared_` makes the next Play open the file again, and so start from its beginning.
  playing_ = preparing_ = prepared_ = ended_ = false;
  decoder_.reset();
  frame_ = -1;
  playTime_ = 0;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, Ref<AudioSource> audio) {
  if (track == 0) audio_ = std::move(audio);
}

void VideoPlayer::Fail(const std::string& reason) {
  // The state is cleared before the listeners run, so one that calls Play or Prepare has its new
  // request kept.
  preparing_ = playing_ = false;
  decoder_.reset();
  errorReceived_.Invoke(RefTo(this), reason);
}

void VideoPlayer::Open() {
  // Cleared first, so a failed open is reported once and not tried again on every Update.
  preparing_ = false;
  if (!DecoderAvailable()) return Fail("the video decoder (FFmpeg) could not be loaded");
  if (source != VideoSource::Url) return Fail("only videos given by url can be played");
  // Held locally until everything has succeeded; each early return frees whatever was opened so
  // far.
  auto decoder = std::make_unique<Decoder>();
  const FfmpegLibrary& lib = decoder->lib;
  if (lib.openInput(&decoder->format, url.c_str(), nullptr, nullptr) < 0) {
    // FFmpeg frees the context itself when opening fails, so the destructor must not close it.
    decoder->format = nullptr;
    return Fail("cannot open " + url);
  }
  if (lib.findStreamInfo(decoder->format, nullptr) < 0) return Fail("cannot read the streams of " + url);
  const AVCodec* codec = nullptr;
  decoder->stream = lib.findBestStream(decoder->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (decoder->stream < 0 || codec == nullptr) return Fail("no video stream in " + url);
  AVStream* stream = decoder->format->streams[decoder->stream];
  decoder->codec = lib.allocContext(codec);
  if (decoder->codec == nullptr || lib.parametersToContext(decoder->codec, stream->codecpar) < 0 ||
      lib.openCodec(decoder->codec, codec, nullptr) < 0) {
    return Fail("cannot decode the video of " + url);
  }
  int width = decoder->codec->width, height = decoder->codec->height;
  // The limit also bounds the RGBA buffer, at 8192 * 8192 * 4 bytes, or 256 MiB.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return Fail("bad video size in " + url);
  decoder->scaler = lib.swsContext(width, height, decoder->codec->pix_fmt, width, height, AV_PIX_FMT_RGBA,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
  decoder->packet = lib.packetAlloc();
  decoder->picture = lib.frameAlloc();
  if (decoder->scaler == nullptr || decoder->packet == nullptr || decoder->picture == nullptr) {
    return Fail("cannot convert the video of " + url);
  }
  decoder->timeBase = av_q2d(stream->time_base);
  // The average rate is preferred; the stream's base rate stands in when the average is unknown.
  AVRational rate = stream->avg_frame_rate.num != 0 ? stream->avg_frame_rate : stream->r_frame_rate;
  frameRate_ = rate.den != 0 ? static_cast<float>(av_q2d(rate)) : 0.0f;
  if (stream->nb_frames > 0) {
    frameCount_ = static_cast<uint64_t>(stream->nb_frames);
  } else if (decoder->format->duration > 0 && frameRate_ > 0) {
    // Without a stored count it is estimated from the length: 10 seconds at 29.97 pictures a
    // second gives 299.7, rounded to 300.
    frameCount_ = static_cast<uint64_t>(
        std::llround(static_cast<double>(decoder->format->duration) / AV_TIME_BASE * frameRate_));
  }
  // The first picture is decoded before `prepared_` is set, so a prepared player has a known size
  // and a picture waiting.
  if (!decoder->Next()) return Fail("no picture in " + url);
  decoder->pendingTime = decoder->TimeOf(*decoder->picture);
  texture_ = MakeRef<Texture2D>(width, height, TextureFormat::RGBA32, false);
  texture_->SetName("VideoTexture");
  decoder_ = std::move(decoder);
  prepared_ = true;
  // The clock starts at the first picture's own time, so a file whose stamps begin at 1.4 seconds
  // shows at once instead of after a wait.
  playTime_ = decoder_->pendingTime;
  frame_ = -1;
  ended_ = false;
}

bool VideoPlayer::DecodeUntil(double seconds) {
  bool shown = false;
  // Catches up after a slow frame: with pictures waiting at 0.04, 0.08 and 0.12 and a clock of
  // 0.10, the first two are converted in turn, the second stays in the texture and the third
  // waits.
  while (decoder_->pendingTime >= 0 && decoder_->pendingTime <= seconds) {
    decoder_->Convert(*texture_);
    ++frame_;
    shown = true;
    decoder_->pendingTime = decoder_->Next() ? decoder_->TimeOf(*decoder_->picture) : -1;
  }
  (void)shown;
  // False means no picture is waiting, which Update takes as the end, in the same call that showed
  // the last one.
  return decoder_->pendingTime >= 0;
}

void VideoPlayer::Update() {
  if (preparing_) Open();
  if (!prepared_ || !playing_ || ended_ || !decoder_) return;
  // Until a picture has been shown the clock stands still, so the time spent opening the file does
  // not skip the opening pictures.
  if (frame_ >= 0) playTime_ += Time::DeltaTime();
  // The first picture shows as soon as playing starts; later ones at their timestamps.
  if (!DecodeUntil(playTime_)) ended_ = true;
}

void VideoPlayer::OnDestroyed() {
  decoder_.reset();
  texture_ = nullptr;
  audio_ = nullptr;
  targetCamera = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
