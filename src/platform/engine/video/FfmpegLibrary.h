#pragma once
/// FFmpeg's decoding functions, looked up in its shared libraries the first time a video opens.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace quillon::engine {

/// The entry points the video player uses; null members mean the libraries are missing. Loaded once,
/// thread-safe; the libraries stay loaded for the process.
struct FfmpegLibrary {
  decltype(&avformat_open_input) openInput = nullptr;
  decltype(&avformat_find_stream_info) findStreamInfo = nullptr;
  decltype(&av_find_best_stream) findBestStream = nullptr;
  decltype(&avformat_close_input) closeInput = nullptr;
  decltype(&av_read_frame) readFrame = nullptr;
  decltype(&avcodec_alloc_context3) allocContext = nullptr;
  decltype(&avcodec_parameters_to_context) parametersToContext = nullptr;
  decltype(&avcodec_open2) openCodec = nullptr;
  decltype(&avcodec_free_context) freeContext = nullptr;
  decltype(&avcodec_send_packet) sendPacket = nullptr;
  decltype(&avcodec_receive_frame) receiveFrame = nullptr;
  decltype(&av_packet_alloc) packetAlloc = nullptr;
  decltype(&av_packet_free) packetFree = nullptr;
  decltype(&av_packet_unref) packetUnref = nullptr;
  decltype(&av_frame_alloc) frameAlloc = nullptr;
  decltype(&av_frame_free) frameFree = nullptr;
  decltype(&sws_getContext) swsContext = nullptr;
  decltype(&sws_scale) swsScale = nullptr;
  decltype(&sws_freeContext) swsFree = nullptr;

  bool Loaded() const { return openInput != nullptr; }
  /// The process's library, loaded at the first call; Loaded() false when any part is missing.
  static const FfmpegLibrary& Get();
};

}  // namespace quillon::engine
