#pragma once
/// A stand-alone per-frame registry of objects with an update method, for code that wants a frame call
/// without a component of its own.

#include <functional>
#include <vector>

#include "platform/engine/object/Behaviour.h"

namespace quillon {

/// Something called once a frame with the frame time in seconds.
class IUpdate : public Object {
 public:
  virtual void OnUpdate(float deltaTime) = 0;
};

/// Lives on the object "UpdaterManager_Single", which is not kept across scene loads. Entries added
/// while the lists are walked run in the same walk. Nothing is caught: an exception ends that frame's
/// walk and the engine reports it. Main thread only.
class UpdaterManager final : public Extends<UpdaterManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The component, made with its object when there is none.
  static Ref<UpdaterManager> Instance();
  /// Destroys the component and its object now.
  static void ForceDestroy();

  void RegisterUpdate(const Ref<IUpdate>& up) { update_list.push_back(up); }
  void UnRegisterUpdate(const Ref<IUpdate>& up) { RemoveFirst(update_list, up); }
  void RegisterLateUpdate(const Ref<IUpdate>& up) { lateupdate_list.push_back(up); }
  void UnRegisterLateUpdate(const Ref<IUpdate>& up) { RemoveFirst(lateupdate_list, up); }

  /// Called once a frame after the update list, with the frame time.
  std::function<void(float)> Updater;

  void Update() override;
  void LateUpdate() override;

 private:
  static void RemoveFirst(std::vector<Ref<IUpdate>>& list, const Ref<IUpdate>& up);
  static void Walk(const std::vector<Ref<IUpdate>>& list, float deltaTime);

  std::vector<Ref<IUpdate>> update_list;
  std::vector<Ref<IUpdate>> lateupdate_list;
};

}  // namespace quillon
