#pragma once
/// The scene's skybox as an owned copy, with cross-fades between skyboxes of one shader.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Material.h"

namespace quillon {

/// Owns exactly one skybox copy at a time. A fade writes the new sky's values into the copy's second
/// set and raises "_Lerp"; at its end the new sky becomes the copy. Main thread.
class SkyboxChange final : public Extends<SkyboxChange, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::Material> curMat;
  Ref<engine::Material> newMat;
  bool isChanging = false;
  float duration = 0;
  float delta = 0;

  /// Shows a fresh copy of `mat` at once; nothing for null.
  void SetMatImmediately(const Ref<engine::Material>& mat);
  /// Fades to `mat` over `dur` seconds when it shares the current sky's shader, else switches at once.
  void ChangeMat(const Ref<engine::Material>& mat, float dur);

  void Start() override;
  void Update() override;

 protected:
  void OnDestroyed() override;
};

}  // namespace quillon
