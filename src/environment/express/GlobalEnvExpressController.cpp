/*
 * Keeps one shared expression under each name, plus the key of the process that may drive the
 * look. InitGlobalEnvExpress fills the map from the kind table through the creator that takes a
 * kind, which hands back an entry already there. The creator that takes only a name looks its kind
 * up in the same table and refuses a name already held. Dtor ends everything in the map, after
 * which it can be filled again.
 */
#include "environment/express/GlobalEnvExpressController.h"

#include "base/Error.h"
#include "environment/express/GlobalLookExpressions.h"
#include "environment/express/GlobalShakeTreeExpress.h"
#include "environment/process/EnviromentManager.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

template <class Kind>
Ref<GlobalExpressBase> Make() {
  return MakeRef<Kind>();
}

}  // namespace

// The reference is weak because the controller's map already owns the expression; a strong one
// would form a cycle.
void GlobalExpressBase::SetExpressCtrl(const Ref<GlobalEnvExpressController>& value) { ctrl = value; }

const std::vector<std::pair<std::string, GlobalEnvExpressController::MakeExpress>>&
GlobalEnvExpressController::GLOBALEXPRESSTYPES() {
  // The light and light-rotation kinds get two expressions, both driving the main light.
  static const std::vector<std::pair<std::string, MakeExpress>> kinds{
      {"Quillon.Enviroment.EnviromentFog", &Make<GlobalFogExpress>},
      {"Quillon.Enviroment.EnviromentLight", &Make<GlobalLightExpress>},
      {"Quillon.Enviroment.EnviromentAmbient", &Make<GlobalAmbientExpress>},
      {"Quillon.Enviroment.EnviromentLightMap", &Make<GlobalLightMapExpress>},
      {"Quillon.Enviroment.EnviromentSkybox", &Make<GlobalSkyExpress>},
      {"Quillon.Enviroment.EnviromentSkyboxCubeMap", &Make<GlobalSkyCubemapExpress>},
      {"Quillon.Enviroment.EnviromentLightRotation", &Make<GlobalLightExpress>},
      {"Quillon.Enviroment.EnviromentTonemapping", &Make<GlobalTonemappingExpress>},
      {"Quillon.Enviroment.EnviromentShakeTree", &Make<GlobalShakeTreeExpress>},
  };
  return kinds;
}

void GlobalEnvExpressController::InitGlobalEnvExpress() {
  // Clearing only drops the map's references and does not call Dtor, so an expression that a cache
  // still holds keeps its target.
  expresses_.clear();
  for (const auto& [className, kind] : GLOBALEXPRESSTYPES()) CreateGlobalExpress(className, kind);
}

Ref<GlobalExpressBase> GlobalEnvExpressController::CreateGlobalExpress(const std::string& className,
                                                                       MakeExpress kind) {
  if (className.empty() || kind == nullptr) return nullptr;
  // The first expression under a name wins, even when a different kind is passed.
  if (const auto found = expresses_.find(className); found != expresses_.end()) return found->second;
  Ref<GlobalExpressBase> express = kind();
  express->Init();
  expresses_[className] = express;
  return express;
}

Ref<GlobalExpressBase> GlobalEnvExpressController::CreateGlobalExpress(const std::string& className) {
  MakeExpress kind = nullptr;
  for (const auto& [name, make] : GLOBALEXPRESSTYPES()) {
    if (name == className) kind = make;
  }
  if (kind == nullptr) {
    engine::Debug::Log(
        "[GlobalEnvExpressController]:CreateGlobalExpress , GLOBALEXPRESSTYPES not Exist express type , "
        "className : " +
        className);
    // The base kind's Apply and Record do nothing, so an unknown name yields an inert expression
    // instead of null.
    kind = &Make<GlobalExpressBase>;
  }
  // Checked before anything is made, so a throw leaves the map and the held expression as they
  // were.
  if (expresses_.contains(className)) {
    throw ArgumentError("an expression is already held under " + className);
  }
  Ref<GlobalExpressBase> express = kind();
  express->SetExpressCtrl(RefTo(this));
  express->Init();
  expresses_[className] = express;
  return express;
}

Ref<GlobalExpressBase> GlobalEnvExpressController::GetGlobalExpress(std::string_view className) const {
  const auto found = expresses_.find(std::string(className));
  return found == expresses_.end() ? nullptr : found->second;
}

void GlobalEnvExpressController::SwicthProcessExpress(std::optional<std::string> switchKey) {
  if (switchKey == currentKey) return;
  currentKey = std::move(switchKey);
  EnviromentManager::Trace("[GlobalEnvExpressController]:SwicthProcessExpress , currentKey : {0}",
                           currentKey.value_or(""));
}

void GlobalEnvExpressController::Dtor() {
  // The references are copied first, so a Dtor that changed the map could not upset the walk, and
  // each expression stays alive until its own Dtor has returned.
  std::vector<Ref<GlobalExpressBase>> held;
  for (const auto& [key, express] : expresses_) held.push_back(express);
  for (const auto& express : held) express->Dtor();
  expresses_.clear();
  currentKey.reset();
}

}  // namespace quillon
