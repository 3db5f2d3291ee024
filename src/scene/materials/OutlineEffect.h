#pragma once
/// An outline around the renderers below an object, drawn through shader replacement.

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "scene/materials/ShaderReplace.h"

namespace quillon {

/// Materials whose tag "SupportOutline" is not "false" get an outline: drawn by slot 0 when their shader
/// has its own pass "EDGE", else by an extra slot-1 copy of `sourceMaterial` (or of `cutoutMaterial` for
/// cut-out materials). The shader replacement on the same object is taken, or added, at start. Main thread.
class OutlineEffect : public Extends<OutlineEffect, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<ShaderReplace> shaderReplace;
  float edgeFactor = 0;
  engine::Color edgeColor = engine::Color::White();
  std::string maskMap = "_MainTex";
  Ref<engine::Material> sourceMaterial;
  Ref<engine::Material> cutoutMaterial;

  /// Stored; reaches the materials at the next UpdateOutline.
  void SetOutlineProperty(float factor, engine::Color color);
  void SetOutlie(bool isOutline);
  virtual void StartOutline();
  virtual void UpdateOutline();
  /// Drops the outline copies and gives every renderer its own materials back.
  void EndOutline();
  void RefreshRenderer();
  void CleanRenderer();

  void Start() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
