/*
 * Maps a full class name to a function that makes a node of that kind. The table is built on the
 * first call of types() and shared from then on. CreateEnviromentNode looks the name up and
 * returns a fresh, still unloaded node, or logs the miss and falls back to the script node.
 */
#include "environment/nodes/EnviromentNodeFactory.h"

#include "environment/nodes/BlendNodes.h"
#include "environment/nodes/SceneNodes.h"
#include "environment/nodes/TimerNodes.h"
#include "platform/engine/log/Debug.h"

namespace quillon {

namespace {

// Gives the kinds one common signature, so that the table can hold plain function pointers; the
// result converts to a reference to the base.
template <class Kind>
Ref<EnviromentBase> Make() {
  return MakeRef<Kind>();
}

}  // namespace

const OrderedMap<std::string, EnvironmentTypes::MakeNode>& EnvironmentTypes::types() {
  static const OrderedMap<std::string, MakeNode> table = [] {
    OrderedMap<std::string, MakeNode> kinds;
    // Adds the namespace, so "EnviromentFog" is stored as "Quillon.Enviroment.EnviromentFog" and
    // the short name alone is not found. A name added twice keeps the later maker.
    const auto add = [&kinds](std::string name, MakeNode make) {
      kinds["Quillon.Enviroment." + name] = make;
    };
    add("EnviromentAmbient", &Make<EnviromentAmbient>);
    add("EnviromentBase", &Make<EnviromentBase>);
    add("EnviromentCloud", &Make<EnviromentCloud>);
    add("EnviromentDelayNode", &Make<EnviromentDelayNode>);
    add("EnviromentEffect", &Make<EnviromentEffect>);
    add("EnviromentFog", &Make<EnviromentFog>);
    add("EnviromentLight", &Make<EnviromentLight>);
    add("EnviromentLightMap", &Make<EnviromentLightMap>);
    add("EnviromentLightRotation", &Make<EnviromentLightRotation>);
    add("EnviromentObjActive", &Make<EnviromentObjActive>);
    add("EnviromentResetAllNode", &Make<EnviromentResetAllNode>);
    add("EnviromentSceneEffect", &Make<EnviromentSceneEffect>);
    add("EnviromentShakeTree", &Make<EnviromentShakeTree>);
    add("EnviromentSkybox", &Make<EnviromentSkybox>);
    add("EnviromentSkyboxCubeMap", &Make<EnviromentSkyboxCubeMap>);
    add("EnviromentTonemapping", &Make<EnviromentTonemapping>);
    add("EnviromentTreeAnimator", &Make<EnviromentTreeAnimator>);
    return kinds;
  }();
  return table;
}

const TypeInfo& EnviromentNodeFactory::StaticType() {
  static const TypeInfo type = ClassBuilder<EnviromentNodeFactory, Singleton<EnviromentNodeFactory>>(
                                   "Quillon.Enviroment.EnviromentNodeFactory")
                                   .Build();
  return type;
}

Ref<EnviromentBase> EnviromentNodeFactory::CreateEnviromentNode(std::string_view typeFullName) const {
  const auto& table = EnvironmentTypes::types();
  // The match is exact. EnviromenLuaNode has no entry, so even its own full name takes the logged
  // path below and still gives a script node.
  if (const auto found = table.find(std::string(typeFullName)); found != table.end()) return found->second();
  engine::Debug::Log("[CreateEnviromentNode], EnvironmentTypes not Exist type , typeFullName : " +
                     std::string(typeFullName));
  return MakeRef<EnviromenLuaNode>();
}

}  // namespace quillon
