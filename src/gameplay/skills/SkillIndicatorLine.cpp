/*
 * Draws a line marker as a strip of three bands, creating the mesh in Start and refilling the same
 * mesh whenever the length changes.
 */
#include "gameplay/skills/SkillIndicatorLine.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <utility>

#include "platform/engine/render/mesh/MeshFilter.h"

namespace quillon {

using engine::Vector2;
using engine::Vector3;

const TypeInfo& SkillIndicatorLine::StaticType() {
  static const TypeInfo type =
      ClassBuilder<SkillIndicatorLine, engine::Behaviour>("SkillIndicatorLine")
          .Field("Width", &SkillIndicatorLine::Width, FieldFlags::SerializeField)
          .Field("Length", &SkillIndicatorLine::Length, FieldFlags::SerializeField)
          .Field("SplitUVUp", &SkillIndicatorLine::SplitUVUp, FieldFlags::SerializeField)
          .Field("SplitUVDown", &SkillIndicatorLine::SplitUVDown, FieldFlags::SerializeField)
          .Build();
  return type;
}

void SkillIndicatorLine::Start() {
  mesh_ = MakeRef<engine::Mesh>("SkillIndicatorLine");
  if (const Ref<engine::MeshFilter> holder = GetComponent<engine::MeshFilter>()) holder->SetSharedMesh(mesh_);
  Build();
}

// Before Start there is no mesh, so the length is just stored and Start builds with it.
void SkillIndicatorLine::setLineLength(float length) {
  Length = length;
  if (mesh_) Build();
}

void SkillIndicatorLine::Build() {
  const float a = Width / 2;
  // Two ends of Width / 2 need at least Width; at that length the middle band shrinks to nothing
  // instead of the ends overlapping.
  const float l = std::max(Length, Width);
  mesh_->Clear();
  // Four rows of left and right vertices, far to near. Width 0.5 and Length 1 put them at z = 1,
  // 0.75, 0.25 and 0, with texture heights 1, 0.6, 0.4 and 0 by default.
  mesh_->SetVertices(
      {{-a, 0, l}, {a, 0, l}, {-a, 0, l - a}, {a, 0, l - a}, {-a, 0, a}, {a, 0, a}, {-a, 0, 0}, {a, 0, 0}});
  mesh_->SetUVs(0, {{0, 1},
                    {1, 1},
                    {0, 1 - SplitUVUp},
                    {1, 1 - SplitUVUp},
                    {0, 1 - SplitUVDown},
                    {1, 1 - SplitUVDown},
                    {0, 0},
                    {1, 0}});
  // Two triangles per band, all wound alike so they face the same side.
  mesh_->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4, 4, 5, 6, 5, 7, 6}, 0);
}

void SkillIndicatorLine::OnDestroyed() {
  if (mesh_) engine::EngineObject::Destroy(std::exchange(mesh_, nullptr));
  Extends::OnDestroyed();
}

}  // namespace quillon
