/*
 * Publishes the configuration classes to Lua. Each Register opens a scope on the binder it is
 * given, chains the members onto it and closes it with End, so the bodies run once through as a
 * list and hold no state of their own. What scripts then read or change is mostly the static data
 * of GameAppInfo, GameConfig, GameConfigSetup, GameVersion and Language, while GameConfigLoader
 * and DataConfigure are bound as classes that scripts can construct. The form of an entry decides
 * the access: an address for a variable, a getter with or without a setter for a property, a value
 * for a constant.
 */
#include "scripting/wraps/ConfigWraps.h"

#include "core/config/GameAppInfo.h"
#include "core/config/GameConfig.h"
#include "core/config/GameVersion.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaRef.h"
#include "runtime/config/GameConfigSetup.h"
#include "runtime/text/Language.h"

namespace quillon {

namespace lua {
/// Versions cross as boxed copies.
template <>
struct IsBoxed<VersionInfo> : std::true_type {};
}  // namespace lua

namespace {

/// A read-only static variable.
template <class F>
const F* ReadOnly(F* address) {
  // Hands back the same address, typed as pointer to const, so the binding still refers to the
  // live variable but has nothing to write through. An int at address p goes in as int* and comes
  // out as const int*; Static then sees a const variable. Without this wrapper the entry would be
  // bound like its writable neighbours.
  return address;
}

}  // namespace

// Every entry passes the plain address of a static, without ReadOnly, so the binding works on the
// variable itself and not on a snapshot taken at registration. The quoted text is the name scripts
// look up; renaming the C++ member leaves scripts alone as long as that text stays.
void Quillon_GameAppInfoWrap::Register(lua::Binder& binder) {
  using Info = GameAppInfo;
  binder.StaticLibrary("GameAppInfo")
      .Static("packageName", &Info::packageName)
      .Static("productName", &Info::productName)
      .Static("channel", &Info::channel)
      .Static("sdkName", &Info::sdkName)
      .Static("language", &Info::language)
      .Static("appId", &Info::appId)
      .Static("buildVersion", &Info::buildVersion)
      .Static("resourceVersion", &Info::resourceVersion)
      .Static("version", &Info::version)
      .Static("branch", &Info::branch)
      .Static("buildDate", &Info::buildDate)
      .Static("development", &Info::development)
      .Static("server", &Info::server)
      .End();
}

// Merges two C++ classes into one script table: the start-up steps and the loader, debug and
// engine objects come from GameConfigSetup, the rest from GameConfig. Scripts cannot tell them
// apart, so a name may be used once across both. The spelling of the quoted names is part of the
// script interface, and changing it breaks the scripts that use it.
void Quillon_GameConfigWrap::Register(lua::Binder& binder) {
  using Config = GameConfig;
  using Setup = GameConfigSetup;
  // Switches read with load() go through a getter and a setter, because their type is a wrapper
  // around the bool and not a plain bool whose address Static could take. Properties given a
  // getter alone, such as isPCMode, call their function at each read and offer scripts no
  // assignment. The two path functions sit in lambdas so that the script's text arrives as a
  // std::string and is converted at the call.
  binder.StaticLibrary("GameConfig")
      .Function("PreInit", &Setup::PreInit)
      .Function("Init", &Setup::Init)
      .Function("UpdateGameConfigLoader", &Setup::UpdateGameConfigLoader)
      .Function("OnRestart", &Setup::OnRestart)
      .Function("InitDebugMode", &Setup::InitDebugMode)
      .Function("GetLaunchBundle", &Setup::GetLaunchBundle)
      .Function("IsFirstHotLaunch", &Config::IsFirstHotLaunch)
      .Function("GetPlatformName", &Config::GetPlatformName)
      .Function("GetPathInPackage", [](const std::string& path) { return Config::GetPathInPackage(path); })
      .Function("GetPathInCache", [](const std::string& path) { return Config::GetPathInCache(path); })
      .Function("IncHotLaunchCount", &Config::IncHotLaunchCount)
      .StaticProperty(
          "enableEncryptPath", [] { return Config::enableEncryptPath.load(); },
          [](bool on) { Config::enableEncryptPath = on; })
      .StaticProperty(
          "enableAssetBundle", [] { return Config::enableAssetBundle.load(); },
          [](bool on) { Config::enableAssetBundle = on; })
      .Static("customBundleSearchPath", &Config::customBundleSearchPath)
      .StaticProperty(
          "releaseMode", [] { return Config::releaseMode.load(); }, [](bool on) { Config::releaseMode = on; })
      .Static("isNewBuild", &Config::isNewBuild)
      .Static("drawErrorLog", &Config::drawErrorLog)
      .Static("distanceErrorFactor", &Config::distanceErrorFactor)
      .Static("socketConnectionTryAllAdress", &Config::socketConnectionTryAllAdress)
      .Static("hideLaunchView", &Config::hideLaunchView)
      .Static("debugStreamingPath", &Config::debugStreamingPath)
      .Static("configLoader", &Setup::configLoader)
      .Static("debugConfig", &Setup::debugConfig)
      .StaticProperty(
          "verbose", [] { return Config::verbose.load(); }, [](bool on) { Config::verbose = on; })
      .Static("nonBlockingConnection", &Config::nonBlockingConnection)
      .Static("engineConfig", &Setup::engineConfig)
      .Static("isRestarted", ReadOnly(&Config::isRestarted))
      .Static("launchCount", ReadOnly(&Config::launchCount))
      .Static("hotLaunchCount", ReadOnly(&Config::hotLaunchCount))
      .Static("logFolder", ReadOnly(&Config::logFolder))
      .Static("logFilePath", ReadOnly(&Config::logFilePath))
      .Static("scriptLogFilePath", ReadOnly(&Config::scriptLogFilePath))
      .Static("tempFolder", ReadOnly(&Config::tempFolder))
      .Static("platformName", ReadOnly(&Config::platformName))
      .Static("persistentDataPath", ReadOnly(&Config::persistentDataPath))
      .Static("commonResourcePath", ReadOnly(&Config::commonResourcePath))
      .Static("bundleResourcePath", ReadOnly(&Config::bundleResourcePath))
      .Static("rawResourcePath", ReadOnly(&Config::rawResourcePath))
      .Static("cachedAssetPath", ReadOnly(&Config::cachedAssetPath))
      .Static("sourceAssetPath", ReadOnly(&Config::sourceAssetPath))
      .StaticProperty("existDevAssets", &Config::existDevAssets)
      .Static("scriptBundles", ReadOnly(&Config::scriptBundles))
      .Static("enablePCScript", ReadOnly(&Config::enablePCScript))
      .StaticProperty("isPCMode", &Config::isPCMode)
      .Static("language", ReadOnly(&Config::language))
      .StaticProperty("isNewApp", &Config::isNewApp)
      .StaticProperty("isLinearSpace", &Config::isLinearSpace)
      .Constant("BUNDLE_FOLER", Config::BUNDLE_FOLER)
      .Constant("ASSET_CACHE_PATH", Config::ASSET_CACHE_PATH)
      .Constant("DEPS_FILE_NAME", Config::DEPS_FILE_NAME)
      .Constant("VERSION_FILE_NAME", Config::VERSION_FILE_NAME)
      .Constant("LIST_FILE_NAME", Config::LIST_FILE_NAME)
      .Constant("RESOURCES_PREFIX", Config::RESOURCES_PREFIX)
      .Constant("BUNDLE_ASSET_PATH", Config::BUNDLE_ASSET_PATH)
      .Constant("LOCALE_ASSET_PATH", Config::LOCALE_ASSET_PATH)
      .Constant("BUNDLE_ASSET_PATH_PC", Config::BUNDLE_ASSET_PATH_PC)
      .Constant("GAME_CONFIG_FILE", Config::GAME_CONFIG_FILE)
      .Constant("ENCRYPTION_EXCLUDE_FILE", Config::ENCRYPTION_EXCLUDE_FILE)
      .Constant("bundlePosfix", Config::bundlePosfix)
      .Constant("launchBundleName", Config::launchBundleName)
      .Constant("logFileCount", Config::logFileCount)
      .End();
}

// Registers the box type and then the table whose variables use it. VersionInfo crosses by copy
// because of the IsBoxed specialization near the top, which has to stay ahead of the first use of
// that trait for the type. With copies, setting major on a version that was read from GameVersion
// alters the script's box; to change the static, the script assigns the whole box back.
void Quillon_GameVersionWrap::Register(lua::Binder& binder) {
  // The two version variables hold these boxes; scripts read their numbers and text form.
  binder.Struct<VersionInfo>("VersionInfo")
      .Constructor<>()
      .Method(
          "ToText", +[](const VersionInfo& version) { return version.ToText(); })
      .Variable("major", &VersionInfo::major)
      .Variable("build", &VersionInfo::build)
      .Variable("resource", &VersionInfo::resource)
      .End();
  // Both version variables are bound without ReadOnly, so a script can replace either of them, for
  // example after new content has been applied. The remaining three entries are passed as values
  // through Constant and have no variable behind them that a script could set.
  binder.StaticLibrary("GameVersion")
      .Static("localVersionInfo", &GameVersion::localVersionInfo)
      .Static("packageVersionInfo", &GameVersion::packageVersionInfo)
      .Constant("MAJOR_VERSION", GameVersion::MAJOR_VERSION)
      .Constant("CODE_VERSION", GameVersion::CODE_VERSION)
      .Constant("hostVersion", GameVersion::hostVersion)
      .End();
}

// Unlike the static libraries here, this is bound as a class: the methods and variables belong to
// an instance, and the empty Constructor lets scripts make one. The variables are bound by member
// pointer, without a read-only form, so a script may adjust a setting on the instance it holds.
void Quillon_GameConfigLoaderWrap::Register(lua::Binder& binder) {
  using Loader = GameConfigLoader;
  binder.Class<Loader>("GameConfigLoader")
      .Method("Update", &Loader::Update)
      .Method("LoadFromText", &Loader::LoadFromText)
      .Method("CanShowLaunchVideo", &Loader::CanShowLaunchVideo)
      .Method("CanShowLaunchEndVideo", &Loader::CanShowLaunchEndVideo)
      .Method("FindBestCDNConfig", &Loader::FindBestCDNConfig)
      .Method("FindCDNConfigByChannel", &Loader::FindCDNConfigByChannel)
      .Method("FindCDNConfigByName", &Loader::FindCDNConfigByName)
      .Constructor<>()
      .Variable("enableHostHotUpdate", &Loader::enableHostHotUpdate)
      .Variable("launchBG", &Loader::launchBG)
      .Variable("destroyLuaClient", &Loader::destroyLuaClient)
      .Variable("enableVoice", &Loader::enableVoice)
      .Variable("showLaunchVideoSDKs", &Loader::showLaunchVideoSDKs)
      .Variable("showLaunchEndVideoSDKs", &Loader::showLaunchEndVideoSDKs)
      .Variable("orielOpenAntiAddiction", &Loader::orielOpenAntiAddiction)
      .Variable("promotPatchSizeThreshold4G", &Loader::promotPatchSizeThreshold4G)
      .Variable("autoCheckInterval", &Loader::autoCheckInterval)
      .Variable("servers", &Loader::servers)
      .Variable("cdnConfig", &Loader::cdnConfig)
      .End();
}

// The two constructors differ in the number of strings, two or three, and that count is what tells
// them apart. Values go in and out through one Get and one Set method per type, so a script names
// the type it wants by the method it calls. A new value type needs both methods listed here.
void Quillon_DataConfigureWrap::Register(lua::Binder& binder) {
  using Store = DataConfigure;
  binder.Class<Store>("DataConfigure")
      .Method("Load", &Store::Load)
      .Method("Save", &Store::Save)
      .Method("HasKey", &Store::HasKey)
      .Method("GetString", &Store::GetString)
      .Method("GetInt", &Store::GetInt)
      .Method("GetFloat", &Store::GetFloat)
      .Method("GetBool", &Store::GetBool)
      .Method("SetString", &Store::SetString)
      .Method("SetInt", &Store::SetInt)
      .Method("SetFloat", &Store::SetFloat)
      .Method("SetBool", &Store::SetBool)
      .Method("DeleteKey", &Store::DeleteKey)
      .Method("DeleteAll", &Store::DeleteAll)
      .Method("Dump", &Store::Dump)
      .Constructor<std::string, std::string>()
      .Constructor<std::string, std::string, std::string>()
      .Variable("description", &Store::description)
      .End();
}

// GetLocaleData is bound with Raw, so it gets the Lua state itself and has to read its arguments
// and push its results by hand; its C++ signature must remain that of a Lua C function. The other
// functions have their arguments converted by the binder.
void Quillon_LanguageWrap::Register(lua::Binder& binder) {
  binder.StaticLibrary("Language")
      .Function("Clear", &Language::Clear)
      .Function("SetTextTable", &Language::SetTextTable)
      .Raw("GetLocaleData", &Language::GetLocaleData)
      .Function("InitLaunchText", &Language::InitLaunchText)
      .Function("LaunchGetText", &Language::LaunchGetText)
      .Function("GetText", &Language::GetText)
      .Function("GetTextFormat",
                [](const std::string& key, lua::Params<Variant> args) {
                  // Params gathers the arguments that follow the key into one list. A call with
                  // the key and the values 3 and "x" arrives as the key plus args.values holding
                  // two Variants, and a call with the key alone as an empty list.
                  return Language::GetTextFormat(key, args.values);
                })
      .Function("SetSystemLanguage", &Language::SetSystemLanguage)
      .Function("GetSystemLanguage", &Language::GetSystemLanguage)
      .Function("DumpToFile", &Language::DumpToFile)
      .Static("localeFiles", &Language::localeFiles)
      .End();
}

}  // namespace quillon
