/*
 * Fills a Lua state with the game's script-visible types, group by group. Each group pairs a
 * static list of module paths and registration functions with an optional set of delegate types,
 * and one shared template walks both in a fixed order and logs the time spent. LuaCustomBind::Bind
 * is the entry point: it runs the replaceable platform binders, the tweening library's binder,
 * three of the groups and then an optional extension, all on the same state. The lists, the
 * platform binders and the extension are function-local statics shared by every state that is
 * bound, while the binder object is created anew for each group.
 */
#include "scripting/binders/BinderGroups.h"

#include <string>
#include <vector>

#include "base/Text.h"
#include "content/bundles/AssetBundleInfo.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/frame/Time.h"
#include "platform/lua/Log.h"
#include "platform/lua/State.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "scripting/binders/DelegateFactory.h"
#include "scripting/binders/EngineLuaBinder.h"
#include "scripting/binders/EngineUiLuaBinder.h"
#include "scripting/binders/GlideBinder.h"
#include "scripting/binders/WrapList.h"
#include "scripting/wraps/AnimationWraps.h"
#include "scripting/wraps/AudioWraps.h"
#include "scripting/wraps/CameraClipWraps.h"
#include "scripting/wraps/ConfigWraps.h"
#include "scripting/wraps/ContentWraps.h"
#include "scripting/wraps/CoreWraps.h"
#include "scripting/wraps/DiagnosticsWraps.h"
#include "scripting/wraps/EntityWraps.h"
#include "scripting/wraps/EnvironmentWraps.h"
#include "scripting/wraps/GameplayWraps.h"
#include "scripting/wraps/GlideComponentWraps.h"
#include "scripting/wraps/KeyWraps.h"
#include "scripting/wraps/LuaBehaviourWraps.h"
#include "scripting/wraps/ModelWraps.h"
#include "scripting/wraps/MotionWraps.h"
#include "scripting/wraps/MovementWraps.h"
#include "scripting/wraps/NetworkClientWraps.h"
#include "scripting/wraps/NetworkToolWraps.h"
#include "scripting/wraps/PlatformWraps.h"
#include "scripting/wraps/RuntimeWraps.h"
#include "scripting/wraps/SceneWraps.h"
#include "scripting/wraps/SkillWraps.h"
#include "scripting/wraps/StreamingWraps.h"
#include "scripting/wraps/UiInputWraps.h"
#include "scripting/wraps/UiTextWraps.h"
#include "scripting/wraps/UiWidgetWraps.h"
#include "scripting/wraps/UpdateWraps.h"

namespace quillon {

namespace {

// The delegate types of each group, in registration order.
using QuillonDelegates =
    DelegateTypes<void(Ref<engine::EngineObject>), void(const Ref<AssetBundleInfo>&), void(int32_t),
                  void(Ref<engine::Texture2D>), void(std::string, int32_t)>;
using QuillonArtDelegates =
    DelegateTypes<void(Ref<tween::TweenAnimation>), void(Ref<tween::TweenPath>), void(Ref<Object>)>;

// The registration lists, in the groups' order. Each later type's wrap is added as one entry of its
// group's list, in the place its group gives it.
// Quillon: the root module's types, module Quillon, the modules nested in it, the types under their own
// namespace paths. QuillonArt: the root module's types, the tweening and instanced-animation namespaces,
// module Quillon, its nested modules, the engine UI namespace. FireBase and MarlowVoice: module Quillon.
const std::vector<WrapEntry>& QuillonWraps() {
  // Each entry gives the module path the type goes under and the wrap's static Register function;
  // an empty path means the root module. The path belongs to the entry, not to its neighbours:
  // System_DateTimeWrap sits under "System" in the middle of the Quillon entries. It also keeps
  // like-named types apart: the two KeyState wraps go under "Quillon.KeyEvent" and
  // "Quillon.KeyEventDispatcher", and would compete for one place if they shared a path. The wraps
  // for KeyEvent and KeyEventDispatcher themselves come earlier, in module Quillon.
  static const std::vector<WrapEntry> wraps{
      {"", &SyncMotionWrap::Register},
      {"", &ParticleSystemAutoDestroyWrap::Register},
      {"", &ActionAccelerateWrap::Register},
      {"", &AngleAccelerateWrap::Register},
      {"", &ActionParabolaWrap::Register},
      {"", &ActionProgressToWrap::Register},
      {"", &BulletActionWrap::Register},
      {"", &BulletEventActionWrap::Register},
      {"", &ValueLerpTypeWrap::Register},
      {"", &ValueChangeTypeWrap::Register},
      {"", &SkillIndicatorLineWrap::Register},
      {"", &SkillIndicatorFanWrap::Register},
      {"", &LockstepInfoWrap::Register},
      {"", &FixedTransformWrap::Register},
      {"", &PlayerFrameMoveWrap::Register},
      {"", &WaveBarWrap::Register},
      {"", &SonanceAudioTriggerWrap::Register},
      {"", &LaserUpdateWrap::Register},
      {"", &EffectParabolaWrap::Register},
      {"Quillon", &Quillon_LuaBehaviourWrap::Register},
      {"Quillon", &Quillon_LuaPhysicsBehaviourWrap::Register},
      {"Quillon", &Quillon_VirtualInputManagerWrap::Register},
      {"Quillon", &Quillon_TopboardFollowWrap::Register},
      {"Quillon", &Quillon_SyncTransformWrap::Register},
      {"Quillon", &Quillon_SyncAvtarTransformWrap::Register},
      {"Quillon", &Quillon_SyncAvtarTransformLerpWrap::Register},
      {"Quillon", &Quillon_JumpControllerWrap::Register},
      {"Quillon", &Quillon_UtilityWrap::Register},
      {"Quillon", &Quillon_CursorCtrlWrap::Register},
      {"Quillon", &Quillon_ShieldFollowWrap::Register},
      {"Quillon", &Quillon_BloodLabelFollowWrap::Register},
      {"Quillon", &Quillon_TargetFollowWrap::Register},
      {"Quillon", &Quillon_TargetFollowWithTimeWrap::Register},
      {"Quillon", &Quillon_MovementLerpTypeWrap::Register},
      {"Quillon", &Quillon_MovementRotationTypeWrap::Register},
      {"Quillon", &Quillon_TargetAttachWrap::Register},
      {"Quillon", &Quillon_TargetLookAtWrap::Register},
      {"Quillon", &Quillon_FpsDisplayWrap::Register},
      {"Quillon", &Quillon_KeyEventWrap::Register},
      {"Quillon", &Quillon_KeyEventDispatcherWrap::Register},
      {"Quillon", &Quillon_EntityBehaviourWrap::Register},
      {"Quillon", &Quillon_EntityCampWrap::Register},
      {"Quillon", &Quillon_CheckInAirWrap::Register},
      {"Quillon", &Quillon_GameStartMonitorWrap::Register},
      {"Quillon", &Quillon_NetworkClientWrap::Register},
      {"Quillon", &Quillon_SocketClientWrap::Register},
      {"Quillon", &Quillon_TcpSocketClientWrap::Register},
      {"Quillon", &Quillon_UdpSocketClientWrap::Register},
      {"Quillon", &Quillon_UdpKcpClientWrap::Register},
      {"Quillon", &Quillon_PeerKcpWrap::Register},
      {"Quillon", &Quillon_EchoTestServerWrap::Register},
      {"Quillon", &Quillon_FtpHelperWrap::Register},
      {"Quillon", &Quillon_EncryptionToolWrap::Register},
      {"Quillon", &Quillon_NetworkStatisticWrap::Register},
      {"Quillon", &Quillon_EntityInfoWrap::Register},
      {"Quillon", &Quillon_GameBehaviourWrap::Register},
      {"Quillon", &Quillon_TopboardFollow3DWrap::Register},
      {"Quillon", &Quillon_Topboard3DCanvasWrap::Register},
      {"Quillon", &Quillon_ResourceManagerWrap::Register},
      {"Quillon", &Quillon_ResourceLoaderWrap::Register},
      {"Quillon", &Quillon_PasswordHashWrap::Register},
      {"Quillon", &Quillon_AvatarAnimationWrap::Register},
      {"Quillon", &Quillon_AnimationCurveLoaderWrap::Register},
      {"Quillon", &Quillon_AnimationFinishCallbackWrap::Register},
      {"Quillon", &Quillon_AssetBundleManagerWrap::Register},
      {"Quillon", &Quillon_AssetBundleInfoWrap::Register},
      {"Quillon", &Quillon_AssetBundleLoaderWrap::Register},
      {"Quillon", &Quillon_FileToolWrap::Register},
      {"Quillon", &Quillon_FileSystemWrap::Register},
      {"Quillon", &Quillon_PathEncryptionWrap::Register},
      {"Quillon", &Quillon_GameConfigWrap::Register},
      {"Quillon", &Quillon_GameConfigLoaderWrap::Register},
      {"Quillon", &Quillon_GameAppInfoWrap::Register},
      {"Quillon", &Quillon_GameVersionWrap::Register},
      {"Quillon", &Quillon_GameRuntimeWrap::Register},
      {"Quillon", &Quillon_LanguageWrap::Register},
      {"Quillon", &Quillon_UpdateQueueWrap::Register},
      {"Quillon", &Quillon_SDKMessageCenterWrap::Register},
      {"Quillon", &Quillon_SDKManagerWrap::Register},
      {"Quillon", &Quillon_DataConfigureWrap::Register},
      {"Quillon", &Quillon_TaskManagerWrap::Register},
      {"Quillon", &Quillon_TaskPriorityWrap::Register},
      {"Quillon", &Quillon_HotUpdaterWrap::Register},
      {"Quillon", &Quillon_HttpDownloaderWrap::Register},
      {"Quillon", &Quillon_DownloadTaskWrap::Register},
      {"Quillon", &Quillon_DownloadHandlerFileWrap::Register},
      {"Quillon", &Quillon_DebugCommandWrap::Register},
      {"Quillon", &Quillon_ProfilerToolWrap::Register},
      {"Quillon", &Quillon_ProfilerSamplerWrap::Register},
      {"Quillon", &Quillon_LogHandlerWrap::Register},
      {"Quillon", &Quillon_LogHookWrap::Register},
      {"Quillon", &Quillon_IMUIManagerWrap::Register},
      {"Quillon", &Quillon_ApplicationToolWrap::Register},
      {"System", &System_DateTimeWrap::Register},
      {"Quillon", &Quillon_TimeToolWrap::Register},
      {"Quillon", &Quillon_SpriteInfoManagerWrap::Register},
      {"Quillon", &Quillon_TouchIgnoreRectWrap::Register},
      {"Quillon", &Quillon_UIToolWrap::Register},
      {"Quillon", &Quillon_IPToolWrap::Register},
      {"Quillon", &Quillon_IPPingToolWrap::Register},
      {"Quillon", &Quillon_AsyncImageDownloadWrap::Register},
      {"Quillon", &Quillon_InstallApkWrap::Register},
      {"Quillon", &Quillon_MergeDirectoryWrap::Register},
      {"Quillon", &Quillon_AudioControllerWrap::Register},
      {"Quillon", &Quillon_AudioPriorityQueueWrap::Register},
      {"Quillon", &Quillon_AudioDataWrap::Register},
      {"Quillon", &Quillon_AudioToolWrap::Register},
      {"Quillon", &Quillon_TableToDicWrap::Register},
      {"Quillon", &Quillon_EventDispatcherWrap::Register},
      {"Quillon", &Quillon_BugReportWrap::Register},
      {"Quillon", &Quillon_ExceptionCollectorWrap::Register},
      {"Quillon", &Quillon_SafeAreaPanelWrap::Register},
      {"Quillon", &Quillon_DeviceToolWrap::Register},
      {"Quillon", &Quillon_DeviceDisplayWrap::Register},
      {"Quillon", &Quillon_ReconnectMaterialsWrap::Register},
      {"Quillon", &Quillon_QuilitySettingWrap::Register},
      {"Quillon", &Quillon_MyAudioListenerWrap::Register},
      {"Quillon", &Quillon_FilesToZipWrap::Register},
      {"Quillon", &Quillon_MailFeedBackWrap::Register},
      {"Quillon", &Quillon_ResolutionSettingWrap::Register},
      {"Quillon", &Quillon_AndroidInterfaceWrap::Register},
      {"Quillon", &Quillon_AndroidFileExtractorWrap::Register},
      {"Quillon", &Quillon_IAsyncHandlerWrap::Register},
      {"Quillon", &Quillon_ShaderReplaceWrap::Register},
      {"Quillon", &Quillon_ShadowDistanceAdapterWrap::Register},
      {"Quillon", &Quillon_IVoiceMgrWrap::Register},
      {"Quillon", &Quillon_IRealtimeVoiceWrap::Register},
      {"Quillon", &Quillon_IOfflineVoiceWrap::Register},
      {"Quillon", &Quillon_UpdateBehaviourAtStartWrap::Register},
      {"Quillon", &Quillon_UpdateBehaviourWrap::Register},
      {"Quillon", &Quillon_UpdateBehaviourAtEnableWrap::Register},
      {"Quillon", &Quillon_IMUIBaseWrap::Register},
      {"Quillon", &Quillon_Singleton_Quillon_TaskManagerWrap::Register},
      {"Quillon.KeyEvent", &Quillon_KeyEvent_KeyStateWrap::Register},
      {"Quillon.KeyEventDispatcher", &Quillon_KeyEventDispatcher_KeyStateWrap::Register},
      {"Quillon.NetworkDebug", &Quillon_NetworkDebug_ClientAgentWrap::Register},
  };
  // The vector is built on the first call and lives until the program ends, so the reference stays
  // valid and binding a second state reuses the same list.
  return wraps;
}
// The list for the second group, which spreads over more modules than the first: besides the root
// and Quillon it writes into "Glide", "Glide.Core", "GpuAnim", "Quillon.Enviroment",
// "Quillon.ArtTool" and "Engine.UI". The path strings are part of the names scripts use to reach a
// type, so editing one moves that type for every script, with nothing in the C++ build to report
// it.
const std::vector<WrapEntry>& QuillonArtWraps() {
  static const std::vector<WrapEntry> wraps{
      {"", &ProgressTimerWrap::Register},
      {"", &SkillJoystickWrap::Register},
      {"", &ScrollRectMoveMentTypeWrap::Register},
      {"", &SkillCDTimerWrap::Register},
      {"", &AnimateAlphaWrap::Register},
      {"", &AnimationEventWrap::Register},
      {"", &CameraAnimationWrap::Register},
      {"", &SkillShortcutKeyWrap::Register},
      {"", &ShortcutKeyTypeWrap::Register},
      {"Glide", &Glide_TweenAnimationWrap::Register},
      {"Glide", &Glide_TweenPathWrap::Register},
      {"Glide.Core", &Glide_Core_TweenComponentWrap::Register},
      {"GpuAnim", &GpuAnim_InstancedAnimationManagerWrap::Register},
      {"Quillon", &Quillon_TransformKeyValueWrap::Register},
      {"Quillon", &Quillon_CameraFollowWrap::Register},
      {"Quillon", &Quillon_PlayerMovementWrap::Register},
      {"Quillon", &Quillon_PlayerMovementRealtimeWrap::Register},
      {"Quillon", &Quillon_ShakeEffectWrap::Register},
      {"Quillon", &Quillon_ClickEventListenerWrap::Register},
      {"Quillon", &Quillon_MouseEventListenerWrap::Register},
      {"Quillon", &Quillon_ImageColdDownWrap::Register},
      {"Quillon", &Quillon_JoystickWrap::Register},
      {"Quillon", &Quillon_LogViewWrap::Register},
      {"Quillon", &Quillon_ModelAssembleWrap::Register},
      {"Quillon", &Quillon_ModelHungWrap::Register},
      {"Quillon", &Quillon_AnimationEventListenerWrap::Register},
      {"Quillon", &Quillon_FootstepBoxWrap::Register},
      {"Quillon", &Quillon_SpriteTextWrap::Register},
      {"Quillon", &Quillon_ClickPanelWrap::Register},
      {"Quillon", &Quillon_TouchIgnoreUIWrap::Register},
      {"Quillon", &Quillon_FlexibleListViewWrap::Register},
      {"Quillon", &Quillon_IMEWrap::Register},
      {"Quillon", &Quillon_ScrollViewProWrap::Register},
      {"Quillon", &Quillon_PressButtonWrap::Register},
      {"Quillon", &Quillon_BetterToggleGroupWrap::Register},
      {"Quillon", &Quillon_InputCheckWrap::Register},
      {"Quillon", &Quillon_InputFieldWrapperWrap::Register},
      {"Quillon", &Quillon_AudioManagerWrap::Register},
      {"Quillon", &Quillon_ScrollPageWrap::Register},
      {"Quillon", &Quillon_WaypointsUpdateWrap::Register},
      {"Quillon", &Quillon_TargetIndicatorWrap::Register},
      {"Quillon", &Quillon_AvatarAnimationEventWrap::Register},
      {"Quillon", &Quillon_OutlineEffectWrap::Register},
      {"Quillon", &Quillon_RenderMaterialInfoWrap::Register},
      {"Quillon", &Quillon_UIGrayWrap::Register},
      {"Quillon", &Quillon_FlowLayoutGroupWrap::Register},
      {"Quillon", &Quillon_ShadowObjMgrWrap::Register},
      {"Quillon", &Quillon_ShadowRenderTypeWrap::Register},
      {"Quillon", &Quillon_ShaderEffectWrap::Register},
      {"Quillon", &Quillon_DecalEffectWrap::Register},
      {"Quillon", &Quillon_WeaponSwitchWrap::Register},
      {"Quillon", &Quillon_TransformMapWrap::Register},
      {"Quillon", &Quillon_UITouchPadWrap::Register},
      {"Quillon", &Quillon_SpringBoneWrap::Register},
      {"Quillon", &Quillon_SpringBoneColliderWrap::Register},
      {"Quillon", &Quillon_SceneSettingWrap::Register},
      {"Quillon", &Quillon_SceneMgrWrap::Register},
      {"Quillon", &Quillon_ISceneSerializerWrap::Register},
      {"Quillon", &Quillon_PostProcessSerializerWrap::Register},
      {"Quillon", &Quillon_TonemappingSerializerWrap::Register},
      {"Quillon", &Quillon_GifPlayerWrap::Register},
      {"Quillon", &Quillon_SceneObjectWrap::Register},
      {"Quillon", &Quillon_SkipVideoWrap::Register},
      {"Quillon", &Quillon_SkipVideoV2Wrap::Register},
      {"Quillon", &Quillon_PrefabLightMapDataWrap::Register},
      {"Quillon", &Quillon_PrefabRenderSettingsDataWrap::Register},
      {"Quillon", &Quillon_Singleton_Quillon_Enviroment_SceneEffectManagerWrap::Register},
      {"Quillon.Enviroment", &Quillon_Enviroment_EnviromentManagerWrap::Register},
      {"Quillon.Enviroment", &Quillon_Enviroment_SceneEffectManagerWrap::Register},
      {"Quillon.ArtTool", &Quillon_ArtTool_GridLodManagerWrap::Register},
      {"Engine.UI", &Engine_UI_TextProWrap::Register},
  };
  return wraps;
}
// Both types go straight into module Quillon, next to those of the larger groups, so a new entry
// here must not reuse a type name that another group already puts in that module.
const std::vector<WrapEntry>& FireBaseWraps() {
  static const std::vector<WrapEntry> wraps{
      {"Quillon", &Quillon_AdmobSDKWrap::Register},
      {"Quillon", &Quillon_FireBaseSDKWrap::Register},
  };
  return wraps;
}
// These entries use the nested path "Quillon.MarlowVoice" rather than "Quillon", which keeps the
// voice classes in a table of their own, apart from the voice interface wraps that group Quillon
// registers directly in its module.
const std::vector<WrapEntry>& MarlowVoiceWraps() {
  static const std::vector<WrapEntry> wraps{
      {"Quillon.MarlowVoice", &Quillon_MarlowVoice_VoiceMgrWrap::Register},
      {"Quillon.MarlowVoice", &Quillon_MarlowVoice_OfflineVoiceWrap::Register},
      {"Quillon.MarlowVoice", &Quillon_MarlowVoice_RealtimeVoiceWrap::Register},
  };
  return wraps;
}

// The one procedure behind every group's Bind. Delegates supplies the constructors at compile
// time, while registerFactory is passed separately because it is the public factory's function,
// which for a group without delegate types is an empty one. withConstructors has to agree with
// Delegates: false with a filled list would leave the scripts without constructors although the
// factory still runs, and true with NoDelegates would open module System for nothing. L must be a
// live state, as the binder works on it directly.
template <class Delegates>
void BindGroup(lua_State* L, const char* group, const std::vector<WrapEntry>& wraps, bool withConstructors,
               void (*registerFactory)()) {
  // The engine's real time since start-up, in single precision: under a stepped clock it is the stepped time.
  float before = engine::Time::RealtimeSinceStartup();
  lua::Binder binder(L);
  // The empty name opens the root module, which stays open until the last CloseModule below.
  // Everything between is nested in it, so each OpenModule needs its own CloseModule; a missing
  // one would leave later registrations in the wrong table.
  binder.OpenModule("");
  // Every group opens module Quillon, so the table exists after start-up even while a list is empty.
  binder.OpenModule("Quillon");
  // Quillon is closed again before the lists are walked because their paths are written from the
  // root: "Quillon.KeyEvent" already names Quillon, and "System" or "Glide" must not end up below
  // it.
  binder.CloseModule();
  // The types go in before the delegate constructors and the factory's converters, whose
  // signatures mention some of them, such as AssetBundleInfo in group Quillon and TweenPath in
  // group QuillonArt.
  RegisterWraps(binder, wraps);
  if (withConstructors) {
    // System is opened from the root, beside Quillon. Group Quillon has already put DateTime there
    // through its list, and group QuillonArt opens the module again later, so this step adds to a
    // table that earlier steps may have filled and must not be changed into one that starts it
    // afresh.
    binder.OpenModule("System");
    Delegates::AddConstructors(binder);
    binder.CloseModule();
  }
  binder.CloseModule();
  // Runs after the binder has closed its modules. The function takes no state, so it cannot depend
  // on L, and it runs again each time the group is bound to another state. It stands before the
  // second clock reading, so its time counts in the logged cost.
  registerFactory();
  // The difference is in seconds: a start at 2.25 and an end at 2.5 give 0.25. Single precision
  // limits it as the clock grows: near 3600 s neighbouring values lie about 0.00024 s apart, so a
  // shorter bind can show as 0. With a stepped clock that does not advance during the bind, the
  // result is exactly 0.
  float cost = engine::Time::RealtimeSinceStartup() - before;
  lua::Log(lua::LogLevel::Info, Format("Register lua type '{0}' cost time: {1}", group, cost));
}

using NoDelegates = DelegateTypes<>;

}  // namespace

// Defined here and not in the header because the delegate list is an alias local to this source
// file. The same alias is the template argument in the matching Bind, so a signature added to it
// reaches both the constructors and the converters. Signatures are told apart exactly: taking a
// Ref by value and taking it by const reference are different types.
void QuillonDelegateFactory::Register() { QuillonDelegates::Register(); }
void QuillonArtDelegateFactory::Register() { QuillonArtDelegates::Register(); }

// The group name passed on is used only in the log line; the modules come from the entries' own
// paths, so renaming it would not move any type.
void QuillonLuaBinder::Bind(lua_State* L) {
  BindGroup<QuillonDelegates>(L, "Quillon", QuillonWraps(), true, &QuillonDelegateFactory::Register);
}

void QuillonArtLuaBinder::Bind(lua_State* L) {
  BindGroup<QuillonArtDelegates>(L, "QuillonArt", QuillonArtWraps(), true,
                                 &QuillonArtDelegateFactory::Register);
}

// With an empty delegate list the constructor step is turned off, and the factory's Register is
// the empty inline one from the header. What remains is the list, the Quillon module and the log
// line.
void FireBaseLuaBinder::Bind(lua_State* L) {
  BindGroup<NoDelegates>(L, "FireBase", FireBaseWraps(), false, &FireBaseDelegateFactory::Register);
}

// LuaCustomBind::Bind does not call this, so adding an entry to the group's list changes nothing
// for scripts until some caller runs it on their state.
void MarlowVoiceLuaBinder::Bind(lua_State* L) {
  BindGroup<NoDelegates>(L, "MarlowVoice", MarlowVoiceWraps(), false, &MarlowVoiceDelegateFactory::Register);
}

// Returns the one shared, writable pair, so a layer can replace or clear a binder by assignment.
// Both start out set to the engine's own binders. Because the pair is created on the first call,
// an assignment made early during start-up is not overwritten by a later initialisation. A change
// affects only binds that start afterwards; states already bound keep what they have.
PlatformBinders& LuaCustomBind::Platform() {
  static PlatformBinders binders{&EngineLuaBinder::Bind, &EngineUiLuaBinder::Bind};
  return binders;
}

// Starts empty, so the last bind step is optional. There is a single slot: assigning a second
// extension replaces the first, and code that wants both must wrap the earlier function in the new
// one.
std::function<void(lua_State*)>& LuaCustomBind::Extension() {
  static std::function<void(lua_State*)> extension;
  return extension;
}

// Runs once for each state that is to see these types. The order matters because later steps add
// to modules that earlier ones may have opened, and because the extension builds on the engine's
// registrations.
void LuaCustomBind::Bind(lua_State* L) {
  const PlatformBinders& platform = Platform();
  // The loop goes over the addresses of the two functions, which avoids copying them and keeps the
  // order fixed: engine types first, then the engine's UI types.
  for (const auto* binder : {&platform.engine, &platform.engineUi}) {
    // The test looks at the function, not at the pointer, which is never null here. Calling an
    // empty std::function throws std::bad_function_call, so without the test a cleared binder
    // would stop the whole bind.
    if (*binder) (*binder)(L);
  }
  // Comes before group QuillonArt, whose list adds wraps under "Glide" and "Glide.Core" and whose
  // delegate signatures use the tween types.
  GlideBinder::Bind(L);
  QuillonLuaBinder::Bind(L);
  QuillonArtLuaBinder::Bind(L);
  FireBaseLuaBinder::Bind(L);
  // Both calls return the same static object, so the function tested is the one that runs.
  if (Extension()) Extension()(L);
}

}  // namespace quillon
