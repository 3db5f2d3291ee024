#pragma once
/// The base of everything the engine can destroy: objects in the world, their components, and assets.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/TypeInfo.h"

namespace quillon::engine {

class World;

/// A named counted object with an instance id. Destroying it marks it destroyed, so that every Ref to it
/// tests null and throws on use, and drops what it holds (OnDestroyed), which breaks reference cycles.
/// Main thread only, except that references may be dropped anywhere.
class EngineObject : public Extends<EngineObject, Object> {
 public:
  static const TypeInfo& StaticType();

  EngineObject();
  explicit EngineObject(std::string name);
  EngineObject(const EngineObject& other);
  EngineObject& operator=(const EngineObject&) = delete;

  /// The object's name; components pass through to their game object's.
  virtual const std::string& Name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }
  /// Unique among the objects of this process, never 0.
  int32_t InstanceId() const noexcept { return instanceId_; }
  /// "name (Engine.Type)".
  std::string ToString() const override;
  /// Whether a deferred Destroy has been asked for and not yet carried out.
  bool IsDestroyScheduled() const noexcept { return destroyScheduled_; }

  /// Destroys the object at the end of the frame, or once `delaySeconds` of scaled time have passed.
  /// Until then it still exists and is found. Destroying a null or destroyed object does nothing.
  static void Destroy(const Ref<EngineObject>& object, float delaySeconds = 0.0f);
  /// Destroys the object now, with its destroy hooks.
  static void DestroyImmediate(const Ref<EngineObject>& object);
  /// Keeps a root object, with its children, when scenes are unloaded.
  static void DontDestroyOnLoad(const Ref<EngineObject>& object);

  /// The first live game object or component of the type (or a derived one) in the world, depth-first
  /// through the roots in scene order; null when none. Inactive objects only when asked.
  static Ref<EngineObject> FindObjectOfType(const TypeInfo& type, bool includeInactive = false);
  static std::vector<Ref<EngineObject>> FindObjectsOfType(const TypeInfo& type, bool includeInactive = false);
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false) {
    return FindObjectOfType(T::StaticType(), includeInactive).template As<T>();
  }
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> found;
    for (auto& object : FindObjectsOfType(T::StaticType(), includeInactive))
      found.push_back(object.template As<T>());
    return found;
  }

 protected:
  /// Drops every reference the object holds. Runs once, when the object is destroyed, after its destroy
  /// hooks; overrides call their base's.
  virtual void OnDestroyed() {}

 private:
  friend class World;
  /// Marks the object destroyed and lets it drop what it holds.
  void FinishDestruction();

  std::string name_;
  int32_t instanceId_;
  bool destroyScheduled_ = false;
  bool destroying_ = false;  // its destroy hooks are running
};

}  // namespace quillon::engine
