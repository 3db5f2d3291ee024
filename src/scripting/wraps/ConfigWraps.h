#pragma once
/// The wraps of the configuration, build information and launch texts, registered by group Quillon in
/// module Quillon.

#include "platform/lua/Binder.h"

namespace quillon {

/// Quillon.GameAppInfo: the build's constants, all writable.
struct Quillon_GameAppInfoWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.GameConfig: the content layout's names, the switches, paths and counters, and the start-up
/// steps.
struct Quillon_GameConfigWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.GameVersion: the code's version numbers.
struct Quillon_GameVersionWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.GameConfigLoader: "game-config.cfg" and the content server choice.
struct Quillon_GameConfigLoaderWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.DataConfigure: the local settings store.
struct Quillon_DataConfigureWrap {
  static void Register(lua::Binder& binder);
};
/// Quillon.Language: the launch texts and the scripts' text table.
struct Quillon_LanguageWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon
