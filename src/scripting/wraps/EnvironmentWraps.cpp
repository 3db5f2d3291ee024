#include "scripting/wraps/EnvironmentWraps.h"

#include "environment/presets/SceneEffectManager.h"
#include "environment/process/EnviromentManager.h"
#include "platform/gpuanim/InstancedAnimationManager.h"
#include "platform/gpuanim/InstancedAnimator.h"
#include "platform/lua/ClassScope.h"
#include "platform/lua/LuaDelegate.h"

namespace quillon {

namespace {

using PresetSingleton = Singleton<SceneEffectManager>;
Ref<SceneEffectManager> PresetInstance() { return PresetSingleton::Instance(); }

}  // namespace

void GpuAnim_InstancedAnimationManagerWrap::Register(lua::Binder& binder) {
  using M = gpuanim::InstancedAnimationManager;
  binder.Class<M>("InstancedAnimationManager")
      .Method("UseInstancing", &M::UseInstancing)
      .Method("GetInstanceList", &M::GetInstanceList)
      .Variable("useInstancing", &M::useInstancing)
      .StaticProperty("Instance", &M::Instance)
      .End();
}

void Quillon_Enviroment_EnviromentManagerWrap::Register(lua::Binder& binder) {
  using M = EnviromentManager;
  binder.Class<EnviromentManager>("EnviromentManager")
      .Method("GetDataManager", &M::GetDataManager)
      .Method("GetGlobalEnvExpressCtrl", &M::GetGlobalEnvExpressCtrl)
      .Method("SetIsLog", &M::SetIsLog)
      .Method("RegisterEnviromentFunc", &M::RegisterEnviromentFunc)
      .Method("UnRegisterAllFunc", &M::UnRegisterAllFunc)
      .Method("ExcuteEnviromentFunc", &M::ExcuteEnviromentFunc)
      .Method("OnStormStart", &M::OnStormStart)
      .Method("OnStormEnd", &M::OnStormEnd)
      .Method("StopProcessExpress", &M::StopProcessExpress)
      .Method("ContinueProcessExpress", &M::ContinueProcessExpress)
      .Method("RefreshProcessNode", &M::RefreshProcessNode)
      .Method("StartProcessAllNodeInit", &M::StartProcessAllNodeInit)
      .Method("StartProcessAllNodePreload", &M::StartProcessAllNodePreload)
      .Method("ResetProcessAllNode", &M::ResetProcessAllNode)
      .Method("OnClientOnline", &M::OnClientOnline)
      .Method("GetEnvProcess", &M::GetEnvProcess)
      .Method("NewEnvProcess", &M::NewEnvProcess)
      .Method("RemoveEnvProcess", &M::RemoveEnvProcess)
      .Method("LoadEnviromentData", &M::LoadEnviromentData)
      .Method("StartEnvProcess", &M::StartEnvProcess)
      .Method("StopEnvProcess", &M::StopEnvProcess)
      .Method("ResetEnvProcess", &M::ResetEnvProcess)
      .Method("SetPuaseEnvProcess", &M::SetPuaseEnvProcess)
      .Method("UpdateEnvProcessTime", &M::UpdateEnvProcessTime)
      .Method("SetEnvProcessAccelerate", &M::SetEnvProcessAccelerate)
      .Method("InitGlobalEnvExpress", &M::InitGlobalEnvExpress)
      .Method("SwicthProcessGlobalExpress", &M::SwicthProcessGlobalExpress)
      .Method("IsCanChangeGlobalExpress", &M::IsCanChangeGlobalExpress)
      .Method("GetGlobalExpress", &M::GetGlobalExpress)
      .Method("FiniEnvProcess", &M::FiniEnvProcess)
      .Method("Fini", &M::Fini)
      .Method(
          "PrintLog", +[](M& self, const std::string& format,
                          lua::Params<Variant> args) { self.PrintLog(format, args.values); })
      .Method("RecordProcessGlobalExpress", &M::RecordProcessGlobalExpress)
      .Method("ReStoreProcessGlobalExpress", &M::ReStoreProcessGlobalExpress)
      .Constructor<>()
      .Variable("envProcess", &M::envProcess)
      .Variable("globalTimeScale", &M::globalTimeScale)
      .Variable("isLog", &M::isLog)
      .StaticProperty("Instance", &M::Instance)
      .End();
}

void Quillon_Singleton_Quillon_Enviroment_SceneEffectManagerWrap::Register(lua::Binder& binder) {
  binder.Class<PresetSingleton>("Singleton_Quillon_Enviroment_SceneEffectManager")
      .Function("HasInstance", &PresetSingleton::HasInstance)
      .Function("ClearInstance", &PresetSingleton::ClearInstance)
      .Constructor<>()
      .StaticProperty("instance", &PresetInstance)
      .End();
}

void Quillon_Enviroment_SceneEffectManagerWrap::Register(lua::Binder& binder) {
  using M = SceneEffectManager;
  using RemoveByNode = void (M::*)(const Ref<SceneEffectNode>&);
  using RemoveById = void (M::*)(int32_t);
  binder.Class<SceneEffectManager, PresetSingleton>("SceneEffectManager")
      .Method("Clear", &M::Clear)
      .Method("Load", &M::Load)
      .Method("LoadFromData", &M::LoadFromData)
      .Method("TryLoadCurrentSceneData", &M::TryLoadCurrentSceneData)
      .Method("Save", &M::Save)
      .Method("SaveToData", &M::SaveToData)
      .Method("Lerp", &M::Lerp)
      .Method("Update", &M::Update)
      .Method("Snapshot", &M::Snapshot)
      .Method("ReadFromScene", &M::ReadFromScene)
      .Method("ApplyToScene", &M::ApplyToScene)
      .Method("SetCurrentEffect", &M::SetCurrentEffect)
      .Method("SetLerpBegin", &M::SetLerpBegin)
      .Method("SetLerpEnd", &M::SetLerpEnd)
      .Method("FadeToEffect", &M::FadeToEffect)
      .Method("AddNode", &M::AddNode)
      .Method("RemoveNode", static_cast<RemoveByNode>(&M::RemoveNode),
              static_cast<RemoveById>(&M::RemoveNode))
      .Method("FindNode", &M::FindNode)
      .Method("CreateEffectData", &M::CreateEffectData)
      .Method("FindEffectData", &M::FindEffectData)
      .Method("RemoveEffectData", &M::RemoveEffectData)
      .Method("GetAllEffectNames", &M::GetAllEffectNames)
      .Method("FindNodeByPath", &M::FindNodeByPath)
      .Method("FindNodeByResource", &M::FindNodeByResource)
      .Method(
          "FindNodeByType",
          +[](M& self, const TypeInfo* type) {
            return type ? self.FindNodeByType(*type) : Ref<SceneEffectNode>();
          })
      .Method("LoadTexture", &M::LoadTexture)
      .Constructor<>()
      .Variable("envNodes", &M::envNodes)
      .Variable("defaultEffect", &M::defaultEffect)
      .Variable("progress", &M::progress)
      .Getter("isLoaded", &M::isLoaded)
      .Getter("currentEffect", &M::currentEffect)
      .Getter("beginEffect", &M::beginEffect)
      .Getter("endEffect", &M::endEffect)
      .End();
}

}  // namespace quillon
