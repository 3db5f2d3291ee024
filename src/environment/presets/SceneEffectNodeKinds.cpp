/*
 * Defines the concrete scene effect nodes, each pairing a cache class with the expression class
 * for the same look aspect, both made on request. The light, object active and skybox kinds also
 * drive one engine object: setting it hands the object to the node's current expression and stores
 * its scene path in `transformPath`, and getting it reads it back from the expression. A record's
 * class name reaches its kind through the table at the end, whose strings for these kinds repeat
 * the names they register with their type info.
 */
#include "environment/presets/SceneEffectNodeKinds.h"

#include <utility>

#include "base/Error.h"
#include "environment/caches/CacheKinds.h"
#include "environment/express/GlobalLookExpressions.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scene/utility/Utility.h"

namespace quillon {

using engine::JsonValue;

namespace {

// Gives each kind the same signature, so that `&Make<Kind>` fits the MakeNode pointer of the table
// in Find.
template <class Kind>
Ref<SceneEffectNode> Make() {
  return MakeRef<Kind>();
}

// `dynamic_cast` passes null through, so a missing expression and one of another class both come
// out as null and callers need a single test.
template <class Express>
Express* ExpressAs(const Ref<GlobalExpressBase>& express) {
  return dynamic_cast<Express*>(express.Get());
}

/// `obj` as `T`, null for null, InvalidCastError for an object of another type.
template <class T>
Ref<T> ResourceAs(const Ref<Object>& obj, const char* what) {
  if (!obj) return nullptr;
  Ref<T> typed = obj.As<T>();
  // The setters call this before they change anything, so an object of the wrong type leaves both
  // the expression and `transformPath` as they were.
  if (!typed) throw InvalidCastError(std::string("this node drives a ") + what);
  return typed;
}

// The static exists once per `Kind`, so the type info is built on a kind's first call and the
// `fullName` of later calls is ignored.
template <class Kind>
const TypeInfo& NodeType(const char* fullName) {
  static const TypeInfo type = ClassBuilder<Kind, SceneEffectNode>(fullName).Build();
  return type;
}

// A null component gives no path, which is how setting a null resource also clears
// `transformPath`.
std::optional<std::string> PathOf(const Ref<engine::Component>& component) {
  return component ? Utility::GetSceneObjectPath(component) : std::nullopt;
}

}  // namespace

const TypeInfo& SceneEffectAmbient::StaticType() {
  return NodeType<SceneEffectAmbient>("Quillon.Enviroment.SceneEffectAmbient");
}
const TypeInfo& SceneEffectFog::StaticType() {
  return NodeType<SceneEffectFog>("Quillon.Enviroment.SceneEffectFog");
}
const TypeInfo& SceneEffectIce::StaticType() {
  return NodeType<SceneEffectIce>("Quillon.Enviroment.SceneEffectIce");
}
const TypeInfo& SceneEffectLightMap::StaticType() {
  return NodeType<SceneEffectLightMap>("Quillon.Enviroment.SceneEffectLightMap");
}
const TypeInfo& SceneEffectObjectActive::StaticType() {
  return NodeType<SceneEffectObjectActive>("Quillon.Enviroment.SceneEffectObjectActive");
}
const TypeInfo& SceneEffectSkybox::StaticType() {
  return NodeType<SceneEffectSkybox>("Quillon.Enviroment.SceneEffectSkybox");
}

// Builds its type info without NodeType because the `flag` field has to be added before Build.
const TypeInfo& SceneEffectLight::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SceneEffectLight, SceneEffectNode>("Quillon.Enviroment.SceneEffectLight")
          .Field("flag", &SceneEffectLight::flag)
          .Build();
  return type;
}

Ref<CacheEnviromentDataBase> SceneEffectAmbient::CreateCacheData() { return MakeRef<CacheAmbientData>(); }
Ref<GlobalExpressBase> SceneEffectAmbient::CreateExpress() { return MakeRef<GlobalAmbientExpress>(); }
Ref<CacheEnviromentDataBase> SceneEffectFog::CreateCacheData() { return MakeRef<CacheFogData>(); }
Ref<GlobalExpressBase> SceneEffectFog::CreateExpress() { return MakeRef<GlobalFogExpress>(); }
Ref<CacheEnviromentDataBase> SceneEffectIce::CreateCacheData() { return MakeRef<CacheIceData>(); }
Ref<GlobalExpressBase> SceneEffectIce::CreateExpress() { return MakeRef<GlobalIceExpress>(); }
Ref<CacheEnviromentDataBase> SceneEffectLightMap::CreateCacheData() { return MakeRef<CacheLightMapData>(); }
Ref<GlobalExpressBase> SceneEffectLightMap::CreateExpress() { return MakeRef<GlobalLightMapExpress>(); }

Ref<CacheEnviromentDataBase> SceneEffectLight::CreateCacheData() {
  auto cache = MakeRef<CacheLightData>();
  // The cache takes the mask as it stands when it is made; nothing in this class passes on a later
  // change. A mask of 5, for example, is Normal 1 plus Position 4.
  cache->flag = flag;
  return cache;
}
Ref<GlobalExpressBase> SceneEffectLight::CreateExpress() { return MakeRef<GlobalLightExpress>(); }
const TypeInfo* SceneEffectLight::GetResourceType() const { return &engine::Light::StaticType(); }
// The node itself keeps only the path, so without a light expression this is null even when
// `transformPath` is set.
Ref<Object> SceneEffectLight::GetResourceObject() const {
  const auto* express = ExpressAs<GlobalLightExpress>(this->express());
  return express ? Ref<Object>(express->light) : nullptr;
}
void SceneEffectLight::SetResourceObject(const Ref<Object>& obj) {
  Ref<engine::Light> light = ResourceAs<engine::Light>(obj, "light");
  if (auto* express = ExpressAs<GlobalLightExpress>(this->express())) express->light = light;
  // Taken whether or not there is an expression to receive the light.
  transformPath = PathOf(light);
}
void SceneEffectLight::SaveOwnFields(JsonValue& json) const { json["flag"] = flag; }
void SceneEffectLight::LoadOwnFields(const JsonValue& json) {
  // A record without the key keeps the present value, which is 255 on a fresh node.
  if (const JsonValue* value = json.Find("flag")) flag = static_cast<int32_t>(value->AsInt64());
}

Ref<CacheEnviromentDataBase> SceneEffectObjectActive::CreateCacheData() {
  return MakeRef<CacheObjectActiveData>();
}
Ref<GlobalExpressBase> SceneEffectObjectActive::CreateExpress() {
  return MakeRef<GlobalObjectActiveExpress>();
}
const TypeInfo* SceneEffectObjectActive::GetResourceType() const { return &engine::GameObject::StaticType(); }
Ref<Object> SceneEffectObjectActive::GetResourceObject() const {
  const auto* express = ExpressAs<GlobalObjectActiveExpress>(this->express());
  return express ? Ref<Object>(express->gameObject) : nullptr;
}
void SceneEffectObjectActive::SetResourceObject(const Ref<Object>& obj) {
  Ref<engine::GameObject> object = ResourceAs<engine::GameObject>(obj, "scene object");
  if (auto* express = ExpressAs<GlobalObjectActiveExpress>(this->express())) express->gameObject = object;
  // A scene object is not a component, so its path is taken through its transform; the null test
  // must come before that call.
  transformPath = object ? PathOf(object->GetTransform()) : std::nullopt;
}

Ref<CacheEnviromentDataBase> SceneEffectSkybox::CreateCacheData() { return MakeRef<CacheSkyData>(); }
Ref<GlobalExpressBase> SceneEffectSkybox::CreateExpress() { return MakeRef<GlobalSkyExpress>(); }
const TypeInfo* SceneEffectSkybox::GetResourceType() const { return &engine::MeshRenderer::StaticType(); }
Ref<Object> SceneEffectSkybox::GetResourceObject() const {
  const auto* express = ExpressAs<GlobalSkyExpress>(this->express());
  return express ? Ref<Object>(express->renderer) : nullptr;
}
// Casts to the base Renderer, so a renderer need not be a mesh renderer to be taken. Null goes
// through SetRenderer as well and clears the path.
void SceneEffectSkybox::SetResourceObject(const Ref<Object>& obj) {
  Ref<engine::Renderer> renderer = ResourceAs<engine::Renderer>(obj, "renderer");
  if (auto* express = ExpressAs<GlobalSkyExpress>(this->express())) express->SetRenderer(renderer);
  transformPath = PathOf(renderer);
}

// Compares exactly, case included, and walks the table from the top. The strings must keep their
// spelling, "Enviroment" included, because records are matched against them; a new kind needs a
// row here before a record can name it.
SceneEffectNodeTypes::MakeNode SceneEffectNodeTypes::Find(std::string_view className) {
  static const std::pair<std::string_view, MakeNode> types[] = {
      {"Quillon.Enviroment.SceneEffectAmbient", &Make<SceneEffectAmbient>},
      {"Quillon.Enviroment.SceneEffectFog", &Make<SceneEffectFog>},
      {"Quillon.Enviroment.SceneEffectIce", &Make<SceneEffectIce>},
      {"Quillon.Enviroment.SceneEffectLight", &Make<SceneEffectLight>},
      {"Quillon.Enviroment.SceneEffectLightMap", &Make<SceneEffectLightMap>},
      {"Quillon.Enviroment.SceneEffectNode", &Make<SceneEffectNode>},
      {"Quillon.Enviroment.SceneEffectObjectActive", &Make<SceneEffectObjectActive>},
      {"Quillon.Enviroment.SceneEffectSkybox", &Make<SceneEffectSkybox>},
  };
  for (const auto& [name, make] : types) {
    if (name == className) return make;
  }
  return nullptr;
}

}  // namespace quillon
