#pragma once
/// Effects that rewrite a graphic's mesh after the graphic has filled it.

#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/VertexHelper.h"

namespace quillon::engine {

/// Implemented by components beside a graphic; each enabled one rewrites the mesh, in component order,
/// every time the graphic rebuilds it.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

/// A mesh effect component: switching it on or off, or resizing its rectangle, rebuilds the graphic's
/// mesh. Main thread only.
class BaseMeshEffect : public Extends<BaseMeshEffect, UIBehaviour>, public IMeshModifier {
 public:
  static const TypeInfo& StaticType();

  void OnEnable() override { MarkGraphic(); }
  void OnDisable() override { MarkGraphic(); }
  void OnRectTransformDimensionsChange() override { MarkGraphic(); }

 protected:
  /// Marks the graphic on the same object for a mesh rebuild.
  void MarkGraphic();
};

}  // namespace quillon::engine
