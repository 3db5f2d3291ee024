#pragma once
/// The node kinds that only time their process or call the scripts: delay, effect, cloud, reset-all and
/// the script node that stands for every class name the system does not know.

#include <string>

#include "environment/nodes/EnviromentBase.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Waits out its length, which it uses up: after a reset it finishes at its next start.
class EnviromentDelayNode final : public Extends<EnviromentDelayNode, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();

 protected:
  void OnExcute() override;
  void OnUpdate(float delta) override;
};

/// A timer over its length. The effect parameters are read, but no effect object is made from them.
class EnviromentEffect final : public Extends<EnviromentEffect, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();

  int32_t effectId = 0;
  std::string effectPath;
  engine::Vector3 effectPosition;
  float effectForward = 0;

 protected:
  void OnExcute() override;
  void OnUpdate(float delta) override;
  void OnCancel() override;

 private:
  void DestroyEffect();

  Ref<engine::GameObject> gobj_;
};

/// The plain node: a timer of its length.
class EnviromentCloud final : public Extends<EnviromentCloud, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
};

/// Makes every node of its own process pending again; a window of no length resets once and finishes.
class EnviromentResetAllNode final : public Extends<EnviromentResetAllNode, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void ExecuteImmediately() override;

 protected:
  void OnExcute() override;
};

/// Hands its moments to the script callback: created, started, cancelled, applied at once. It stays
/// started until its process stops or resets.
class EnviromenLuaNode final : public Extends<EnviromenLuaNode, EnviromentBase> {
 public:
  static const TypeInfo& StaticType();
  void Load(const Ref<JsonData>& json) override;
  void ExecuteImmediately() override;

 protected:
  void OnExcute() override;
  void OnCancel() override;

 private:
  void Call(const std::string& func) const;
};

}  // namespace quillon
