#pragma once
/// The wraps of the audio manager, the sound-event queues, the audio bridge, the listener switches, the
/// middleware trigger and the voice classes.

#include "platform/lua/Binder.h"

namespace quillon {

struct Quillon_AudioControllerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AudioDataWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AudioManagerWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AudioPriorityQueueWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_AudioToolWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IOfflineVoiceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IRealtimeVoiceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_IVoiceMgrWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MyAudioListenerWrap {
  static void Register(lua::Binder& binder);
};
struct SonanceAudioTriggerWrap {
  static void Register(lua::Binder& binder);
};
/// The voice service's implementations, in module Quillon.MarlowVoice.
struct Quillon_MarlowVoice_OfflineVoiceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MarlowVoice_RealtimeVoiceWrap {
  static void Register(lua::Binder& binder);
};
struct Quillon_MarlowVoice_VoiceMgrWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
