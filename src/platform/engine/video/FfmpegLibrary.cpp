/*
 * Opens the FFmpeg shared libraries at run time and fills a table of function pointers from them,
 * so the program can start without FFmpeg installed. Get builds the table once, and callers check
 * Loaded before using any entry.
 */
#include "platform/engine/video/FfmpegLibrary.h"

#include <dlfcn.h>

namespace quillon::engine {

namespace {

void* Open(const char* name, const char* versioned) {
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call, and RTLD_LOCAL keeps
  // the library's symbols out of the lookups of others. The plain name is tried only when the
  // versioned one cannot be opened.
  void* handle = dlopen(versioned, RTLD_NOW | RTLD_LOCAL);
  return handle != nullptr ? handle : dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

template <class F>
bool Find(void* library, const char* name, F& slot) {
  // A library that did not open gives a null slot, so Load needs no check of its own.
  slot = library != nullptr ? reinterpret_cast<F>(dlsym(library, name)) : nullptr;
  return slot != nullptr;
}

FfmpegLibrary Load() {
  FfmpegLibrary lib;
  void* format = Open("libavformat.so", "libavformat.so.59");
  void* codec = Open("libavcodec.so", "libavcodec.so.59");
  void* scale = Open("libswscale.so", "libswscale.so.6");
  void* util = Open("libavutil.so", "libavutil.so.57");
  bool found =
      Find(format, "avformat_open_input", lib.openInput) &&
      Find(format, "avformat_find_stream_info", lib.findStreamInfo) &&
      Find(format, "av_find_best_stream", lib.findBestStream) &&
      Find(format, "avformat_close_input", lib.closeInput) && Find(format, "av_read_frame", lib.readFrame) &&
      Find(codec, "avcodec_alloc_context3", lib.allocContext) &&
      Find(codec, "avcodec_parameters_to_context", lib.parametersToContext) &&
      Find(codec, "avcodec_open2", lib.openCodec) && Find(codec, "avcodec_free_context", lib.freeContext) &&
      Find(codec, "avcodec_send_packet", lib.sendPacket) &&
      Find(codec, "avcodec_receive_frame", lib.receiveFrame) &&
      Find(codec, "av_packet_alloc", lib.packetAlloc) && Find(codec, "av_packet_free", lib.packetFree) &&
      Find(codec, "av_packet_unref", lib.packetUnref) && Find(util, "av_frame_alloc", lib.frameAlloc) &&
      Find(util, "av_frame_free", lib.frameFree) && Find(scale, "sws_getContext", lib.swsContext) &&
      Find(scale, "sws_scale", lib.swsScale) && Find(scale, "sws_freeContext", lib.swsFree);
  // The search stops at the first missing function, which may leave earlier slots filled. Loaded
  // tests only `openInput`, so clearing it marks the whole table unusable.
  if (!found) lib.openInput = nullptr;
  return lib;
}

}  // namespace

const FfmpegLibrary& FfmpegLibrary::Get() {
  static const FfmpegLibrary library = Load();
  return library;
}

}  // namespace quillon::engine
