/*
 * Binds the engine's object model to scripts: the root Object, then GameObject and Component on
 * top of it, and Behaviour on top of Component. Script calls land in the free functions, which
 * check what a script may get wrong, above all a nil type, and pass the rest to the engine.
 * Component lookups made on a Component are sent through its game object to the same functions
 * GameObject uses, so both give the same result and the same errors. Calls with optional arguments
 * have one function per argument list, grouped under one name in Register.
 */
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/Instantiate.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::Behaviour;
using engine::Component;
using engine::EngineObject;
using engine::GameObject;
using engine::Transform;

namespace {

// Engine.Object

std::string NameOf(const EngineObject& object) { return object.Name(); }
void Rename(EngineObject& object, std::string name) { object.SetName(std::move(name)); }
void Destroy(Ref<EngineObject> object) { EngineObject::Destroy(object); }
// A function of its own for the delayed form, since a pointer to a function carries no default
// arguments. The delay is in seconds.
void DestroyAfter(Ref<EngineObject> object, float delaySeconds) {
  EngineObject::Destroy(object, delaySeconds);
}
void DestroyImmediate(Ref<EngineObject> object) { EngineObject::DestroyImmediate(object); }
void DontDestroyOnLoad(Ref<EngineObject> object) { EngineObject::DontDestroyOnLoad(object); }
// RequireType turns a nil type into an ArgumentError before the engine is called; the component
// functions below do the same.
Ref<EngineObject> FindObjectOfType(const TypeInfo* type) {
  return EngineObject::FindObjectOfType(RequireType(type));
}

// Instantiate copies a live object, a component's object, or a template, by what it is given.
Ref<EngineObject> InstantiateUnder(Ref<EngineObject> original, Ref<Transform> parent,
                                   bool worldPositionStays) {
  // Has to come first: the last line reads the type through original, which needs an object behind
  // the handle.
  if (!original) throw ArgumentError("The Object you want to instantiate is null.");
  // The handle is typed as EngineObject, and C++ picks the engine's Instantiate overload by static
  // type, so each case casts first and calls with the narrower handle.
  if (auto object = original.As<GameObject>()) return engine::Instantiate(object, parent, worldPositionStays);
  if (auto component = original.As<Component>()) {
    return engine::Instantiate(component, parent, worldPositionStays);
  }
  // A template is tried after the two live kinds; anything else falls through to the error, which
  // names the actual type to help the script's author.
  if (auto pattern = original.As<engine::Template>()) {
    return engine::Instantiate(pattern, parent, worldPositionStays);
  }
  throw ArgumentError(original->GetType().fullName + " cannot be instantiated");
}
// With no parent there is nothing for the position flag to relate to; null and false just fill the
// full form's parameters.
Ref<EngineObject> Instantiate(Ref<EngineObject> original) {
  return InstantiateUnder(original, nullptr, false);
}
// The two-argument form passes false for worldPositionStays. A script that wants true has to use
// the three-argument form.
Ref<EngineObject> InstantiateIn(Ref<EngineObject> original, Ref<Transform> parent) {
  return InstantiateUnder(original, parent, false);
}

// obj == other for two handles is the handles' own __eq; this is the form scripts call with nil, for
// which a destroyed object counts as null.
int ObjectEquals(lua_State* L) {
  // With exactly two arguments ensured, the Nil test below sees a nil the script really passed,
  // not an absent argument.
  if (lua::Top(L) != 2) lua::RaiseError(L, "invalid arguments to method: Engine.Object.__eq", true);
  // Reduces an argument to a live object or null. Nil and a destroyed object both become null,
  // while a value that is neither an object nor nil, such as a number, raises a type error instead
  // of comparing as unequal.
  auto liveAt = [L](int index) -> Object* {
    Object* object = lua::ObjectAt(L, index);
    if (object == nullptr && lua::TypeAt(L, index) != lua::ValueType::Nil) {
      lua::RaiseTypeError(L, index, "Engine.Object");
    }
    return object != nullptr && object->IsAlive() ? object : nullptr;
  };
  Object* a = liveAt(1);
  Object* b = liveAt(2);
  // A destroyed object against nil gives null == null, so true. A live object against nil fails
  // the first test and stops at the null check, so false. Two different live pointers are left to
  // Equals, which is reached only when both are non-null.
  lua::PushBool(L, a == b || (a != nullptr && b != nullptr && a->Equals(*b)));
  // One result, the boolean, is on the stack for Lua.
  return 1;
}

// Engine.GameObject

Ref<GameObject> NewObject() { return GameObject::Create(); }
Ref<GameObject> NewNamed(std::string name) { return GameObject::Create(std::move(name)); }
Ref<GameObject> FindObject(std::string nameOrPath) { return GameObject::Find(nameOrPath); }
Ref<GameObject> FindWithTag(std::string tag) { return GameObject::FindWithTag(tag); }
std::string TagOf(const GameObject& object) { return object.Tag(); }
Ref<Component> AddComponent(GameObject& object, const TypeInfo* type) {
  return object.AddComponent(RequireType(type));
}
Ref<Component> GetComponent(GameObject& object, const TypeInfo* type) {
  return object.GetComponent(RequireType(type));
}
Ref<Component> GetComponentInChildren(GameObject& object, const TypeInfo* type) {
  return object.GetComponentInChildren(RequireType(type));
}
// A separate function for the form with includeInactive. The shorter one leaves the flag to the
// engine's own call.
Ref<Component> GetComponentInChildrenOrInactive(GameObject& object, const TypeInfo* type,
                                                bool includeInactive) {
  return object.GetComponentInChildren(RequireType(type), includeInactive);
}
Ref<Component> GetComponentInParent(GameObject& object, const TypeInfo* type) {
  return object.GetComponentInParent(RequireType(type));
}
// Wraps the engine's list in a new HostArray on each call, so a script holds an array object of
// its own, and a later AddComponent does not add to it.
Ref<lua::HostArray<Ref<Component>>> GetComponents(GameObject& object, const TypeInfo* type) {
  return MakeRef<lua::HostArray<Ref<Component>>>(object.GetComponents(RequireType(type)));
}
Ref<lua::HostArray<Ref<Component>>> GetComponentsInChildren(GameObject& object, const TypeInfo* type) {
  return MakeRef<lua::HostArray<Ref<Component>>>(object.GetComponentsInChildren(RequireType(type)));
}
void SendMessage(GameObject& object, std::string method) { object.SendMessage(method); }
void SendMessageWith(GameObject& object, std::string method, Variant argument) {
  object.SendMessage(method, argument);
}
bool CompareTag(GameObject& object, std::string tag) { return object.CompareTag(tag); }

// Engine.Component: shortcuts to its game object.

std::string ComponentTag(const Component& component) { return component.Tag(); }
// Calls the GameObject version above, so a nil type is reported in the same way from either side.
Ref<Component> ComponentGet(Component& component, const TypeInfo* type) {
  return GetComponent(*component.GetGameObject(), type);
}
Ref<Component> ComponentGetInChildren(Component& component, const TypeInfo* type) {
  return GetComponentInChildren(*component.GetGameObject(), type);
}
Ref<Component> ComponentGetInChildrenOrInactive(Component& component, const TypeInfo* type,
                                                bool includeInactive) {
  return GetComponentInChildrenOrInactive(*component.GetGameObject(), type, includeInactive);
}
Ref<Component> ComponentGetInParent(Component& component, const TypeInfo* type) {
  return GetComponentInParent(*component.GetGameObject(), type);
}
Ref<lua::HostArray<Ref<Component>>> ComponentGetAll(Component& component, const TypeInfo* type) {
  return GetComponents(*component.GetGameObject(), type);
}
// Tags and messages use Component's own members; the lookups above are the ones that go through
// the game object.
bool ComponentCompareTag(Component& component, std::string tag) { return component.CompareTag(tag); }
void ComponentSendMessage(Component& component, std::string method) { component.SendMessage(method); }
void ComponentSendMessageWith(Component& component, std::string method, Variant argument) {
  component.SendMessage(method, argument);
}

}  // namespace

void Engine_ObjectWrap::Register(lua::Binder& binder) {
  // The forms under one name differ in argument count: one or two for Destroy, one to three for
  // Instantiate. __eq is registered raw because it reads the Lua stack itself.
  binder.Class<EngineObject>("Object")
      .Function("Destroy", &Destroy, &DestroyAfter)
      .Function("DestroyImmediate", &DestroyImmediate)
      .Function("DontDestroyOnLoad", &DontDestroyOnLoad)
      .Function("FindObjectOfType", &FindObjectOfType)
      .Function("Instantiate", &Instantiate, &InstantiateIn, &InstantiateUnder)
      .Method("GetInstanceID", &EngineObject::InstanceId)
      .Raw("__eq", &ObjectEquals)
      .Property("name", &NameOf, &Rename)
      .End();
}

void Engine_GameObjectWrap::Register(lua::Binder& binder) {
  // New and Create are two script names for the same pair of functions. activeSelf has a getter
  // alone; scripts change it through SetActive.
  binder.Class<GameObject, EngineObject>("GameObject")
      .Function("New", &NewObject, &NewNamed)
      .Function("Create", &NewObject, &NewNamed)
      .Function("Find", &FindObject)
      .Function("FindWithTag", &FindWithTag)
      .Method("AddComponent", &AddComponent)
      .Method("GetComponent", &GetComponent)
      .Method("GetComponentInChildren", &GetComponentInChildren, &GetComponentInChildrenOrInactive)
      .Method("GetComponentInParent", &GetComponentInParent)
      .Method("GetComponents", &GetComponents)
      .Method("GetComponentsInChildren", &GetComponentsInChildren)
      .Method("SetActive", &GameObject::SetActive)
      .Method("CompareTag", &CompareTag)
      .Method("SendMessage", &SendMessage, &SendMessageWith)
      .Getter("transform", &GameObject::GetTransform)
      .Getter("activeSelf", &GameObject::ActiveSelf)
      .Getter("activeInHierarchy", &GameObject::ActiveInHierarchy)
      .Property("tag", &TagOf, &GameObject::SetTag)
      .Property("layer", &GameObject::Layer, &GameObject::SetLayer)
      .Property("isStatic", &GameObject::IsStatic, &GameObject::SetStatic)
      .End();
}

void Engine_ComponentWrap::Register(lua::Binder& binder) {
  // AddComponent and GetComponentsInChildren are registered on GameObject, and a script holding a
  // component gets to them through gameObject.
  binder.Class<Component, EngineObject>("Component")
      .Method("GetComponent", &ComponentGet)
      .Method("GetComponentInChildren", &ComponentGetInChildren, &ComponentGetInChildrenOrInactive)
      .Method("GetComponentInParent", &ComponentGetInParent)
      .Method("GetComponents", &ComponentGetAll)
      .Method("CompareTag", &ComponentCompareTag)
      .Method("SendMessage", &ComponentSendMessage, &ComponentSendMessageWith)
      .Getter("gameObject", &Component::GetGameObject)
      .Getter("transform", &Component::GetTransform)
      .Property("tag", &ComponentTag, &Component::SetTag)
      .End();
}

void Engine_BehaviourWrap::Register(lua::Binder& binder) {
  // enabled can be set by scripts, while isActiveAndEnabled is a getter alone.
  binder.Class<Behaviour, Component>("Behaviour")
      .Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled)
      .Getter("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
      .End();
}

}  // namespace quillon::wraps
