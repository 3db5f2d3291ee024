/*
 * Shifts a unit's instances vertically during a fade by writing the unit's extra transform, which
 * its Draw applies after each instance's own matrix.
 */
#include "scene/instancing/InstancingExpress.h"

#include "scene/instancing/InstancingGroup.h"
#include "scene/instancing/InstancingUnit.h"

namespace quillon {

const TypeInfo& InstancingExpress::StaticType() {
  static const TypeInfo type = ClassBuilder<InstancingExpress, Object>("Quillon.InstancingExpress").Build();
  return type;
}

const TypeInfo& InstancingExpressGrow::StaticType() {
  static const TypeInfo type =
      ClassBuilder<InstancingExpressGrow, InstancingExpress>("Quillon.InstancingExpressGrow").Build();
  return type;
}

void InstancingExpressGrow::OnUpdate(float ratio) {
  if (instancingUnit == nullptr) return;
  // A group 1.9 m high at ratio 0.5 gives -(1.9 + 0.1) * 0.5 = -1 m; ratio 0 gives no shift.
  const float height = instancingUnit->group->bounds.size().y;
  instancingUnit->matrix = engine::Matrix4x4::Translate(engine::Vector3(0, -(height + 0.1f) * ratio, 0));
  instancingUnit->enableExtraTransform = true;
}

// Only the flag is cleared; matrix keeps its last offset, which Draw ignores from then on.
void InstancingExpressGrow::OnFinish() {
  if (instancingUnit != nullptr) instancingUnit->enableExtraTransform = false;
}

}  // namespace quillon
