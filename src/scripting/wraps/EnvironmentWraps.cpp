#include "scripting/wraps/EnvironmentWraps.h"

#include "environment/process/EnviromentManager.h"
#include "platform/gpuanim/InstancedAnimationManager.h"
#include "platform/gpuanim/InstancedAnimator.h"
#include "platform/lua/ClassScope.h"

namespace quillon {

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

}  // namespace quillon
