#pragma once
/// The base of everything a canvas draws: a coloured mesh in a rectangle.

#include "platform/engine/assets/Asset.h"
#include "platform/engine/assets/Texture.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/VertexHelper.h"

namespace quillon::engine {

class Canvas;
class RectTransform;

/// Changes mark the graphic dirty: its layout, its vertices or its material. The marking functions are
/// overridable and run synchronously, inside the change; the work they queue happens once a frame, after
/// the late calls: first layout, then the mesh fill (OnPopulateMesh), then the enabled mesh effects on
/// the object, in component order. A graphic needs a RectTransform on its object; it adds one on Awake.
/// Main thread only.
class Graphic : public Extends<Graphic, UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  Color color() const { return color_; }
  void setColor(Color color);
  /// The material to draw with (the render area's material asset); null draws with the default.
  Ref<Asset> material() const { return material_; }
  void setMaterial(Ref<Asset> material);
  /// The texture the mesh samples; null draws it untextured (white).
  virtual Ref<Texture> mainTexture() const { return nullptr; }
  /// Whether pointers hit this graphic.
  bool raycastTarget = true;

  /// The nearest enabled canvas above, or null when the graphic is outside any canvas.
  Ref<Canvas> canvas() const;
  Ref<RectTransform> rectTransform() const;
  /// The place among its canvas's graphics in the last draw order (0 drawn first), -1 when not drawn.
  int32_t depth() const { return depth_; }

  /// The local rectangle, snapped to whole screen pixels when the canvas asks for pixel-perfect drawing.
  Rect GetPixelAdjustedRect() const;

  virtual void SetAllDirty();
  virtual void SetLayoutDirty();
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  bool IsVerticesDirty() const { return verticesDirty_; }

  /// Whether the pointer at `screenPoint` hits this graphic once its rectangle has been found to contain
  /// the point: every raycast filter on the object and above is asked, and one that says false lets the
  /// pointer through. An empty mesh is still hit.
  virtual bool Raycast(Vector2 screenPoint, const Ref<Component>& eventCamera) const;

  /// Runs the queued work now: the mesh fill and effects when the vertices are dirty, the material when
  /// it is. The canvas driver calls it.
  virtual void Rebuild();
  /// The mesh as last built, in the graphic's local space.
  const UiMesh& Mesh() const { return mesh_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override { SetAllDirty(); }

 protected:
  /// Fills the mesh; the default is one quad over the rectangle in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& mesh);
  /// The mesh fill, then the effects, into Mesh().
  virtual void UpdateGeometry();
  virtual void UpdateMaterial() {}
  void OnDestroyed() override;

  Color color_ = Color::White();
  Ref<Asset> material_;

 private:
  friend class CanvasUpdateRegistry;
  void Queue();

  UiMesh mesh_;
  std::vector<Ref<Component>> modifiers_;  // the effects of the rebuild under way; kept for its capacity
  int32_t depth_ = -1;
  uint64_t rebuildPass_ = 0;     // the registry's update pass that last rebuilt it
  uint32_t rebuildsInPass_ = 0;  // how often that pass did
  bool verticesDirty_ = false;
  bool materialDirty_ = false;
  bool queued_ = false;
};

/// A filter the pointer asks before it hits a graphic on the same object or below: false lets it pass.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Component>& eventCamera) const = 0;
};

}  // namespace quillon::engine
