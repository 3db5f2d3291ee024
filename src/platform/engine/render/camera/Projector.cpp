/*
 * Tracks the enabled projectors in one shared list and turns a projector's settings and transform
 * into the view volume used for culling and projecting. Enabling appends to the list; disabling or
 * destroying removes, so whichever comes first, no destroyed projector stays listed.
 */
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/object/GameObject.h"

#include <algorithm>

#include "platform/engine/object/Transform.h"

namespace quillon::engine {

const TypeInfo& Projector::StaticType() {
  static const TypeInfo type = ClassBuilder<Projector, Behaviour>("Engine.Projector")
                                   .Field("nearClipPlane", &Projector::nearClipPlane)
                                   .Field("farClipPlane", &Projector::farClipPlane)
                                   .Field("fieldOfView", &Projector::fieldOfView)
                                   .Field("aspectRatio", &Projector::aspectRatio)
                                   .Field("orthographic", &Projector::orthographic)
                                   .Field("orthographicSize", &Projector::orthographicSize)
                                   .Field("ignoreLayers", &Projector::ignoreLayers)
                                   .Field("material", &Projector::material)
                                   .Build();
  return type;
}

namespace {

// Holds plain pointers, which do not keep a projector alive; removal in OnDisable and OnDestroyed
// is what keeps them valid.
std::vector<Projector*>& Live() {
  static std::vector<Projector*> projectors;
  return projectors;
}

}  // namespace

const std::vector<Projector*>& Projector::Enabled() { return Live(); }

void Projector::OnEnable() {
  // Guards against a second entry when OnEnable runs again for a listed projector.
  if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void Projector::OnDisable() { std::erase(Live(), this); }

ViewVolume Projector::GetViewVolume() const {
  Ref<Transform> transform = GetTransform();
  // Built afresh on each call, so it follows the transform. The values are matched to ViewVolume's
  // members by position: reordering that struct would mix up the floats here without a compile
  // error.
  return ViewVolume{transform->Position(), transform->Rotation(), fieldOfView,   aspectRatio,
                    orthographic,          orthographicSize,      nearClipPlane, farClipPlane};
}

void Projector::OnDestroyed() {
  // Harmless when OnDisable has already removed the projector, since erasing an absent pointer
  // changes nothing.
  std::erase(Live(), this);
  material = nullptr;
  Behaviour::OnDestroyed();
}

}  // namespace quillon::engine
