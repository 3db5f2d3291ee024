#pragma once
/// A trigger volume that tells the scripts which footstep sound group applies inside it.

#include <cstdint>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/physics/Collision.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

/// Calls the receive function with (true, footstepGroup) when a collider enters and (false,
/// footstepGroup) when one leaves. Main thread.
class FootstepBox final : public Extends<FootstepBox, engine::Behaviour>, public engine::CollisionListener {
 public:
  static const TypeInfo& StaticType();

  int32_t footstepGroup = 0;

  void SetReceiveFunc(Ref<lua::LuaFunction> receive) { receive_ = std::move(receive); }

  void OnTriggerEnter(engine::Collider&) override { Tell(true); }
  void OnTriggerExit(engine::Collider&) override { Tell(false); }

 protected:
  void OnDestroyed() override;

 private:
  void Tell(bool entered) {
    if (const Ref<lua::LuaFunction> receive = receive_) receive->Invoke(entered, footstepGroup);
  }

  Ref<lua::LuaFunction> receive_;
};

}  // namespace quillon
