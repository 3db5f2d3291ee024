/*
 * Keeps a two-point line stretched between two objects. Start seeds `pos` with the fixed end
 * points, Update overwrites the ends that have an object, and both finish by sending the points to
 * the renderer through Draw.
 */
#include "gameplay/actions/LaserUpdate.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

using engine::Vector3;

const TypeInfo& LaserUpdate::StaticType() {
  static const TypeInfo type = ClassBuilder<LaserUpdate, engine::Behaviour>("LaserUpdate")
                                   .Field("lineRend", &LaserUpdate::lineRend)
                                   .Field("startTrans", &LaserUpdate::startTrans)
                                   .Field("startPos", &LaserUpdate::startPos)
                                   .Field("endTrans", &LaserUpdate::endTrans)
                                   .Field("endPos", &LaserUpdate::endPos)
                                   .Field("width", &LaserUpdate::width)
                                   .Build();
  return type;
}

void LaserUpdate::Start() {
  // Replaces whatever was assigned to `lineRend` before.
  lineRend = GetComponent<engine::LineRenderer>();
  // The only read of `startPos` and `endPos`; later changes to them do not reach the line.
  pos = {startPos, endPos};
  Draw();
}

void LaserUpdate::Update() {
  // `pos` is public and may have been shortened, and both ends are indexed below.
  if (pos.size() < 2) pos.resize(2);
  if (startTrans) pos[0] = startTrans->Position() + Vector3(0, 1, 0);
  if (endTrans) pos[1] = endTrans->Position() + Vector3(0, 1, 0);
  Draw();
}

void LaserUpdate::Draw() {
  if (!lineRend || pos.size() < 2) return;
  // Only ever raises the count, so a line set up with more points keeps its extra ones.
  if (lineRend->PositionCount() < 2) lineRend->SetPositionCount(2);
  lineRend->SetPosition(0, pos[0]);
  lineRend->SetPosition(1, pos[1]);
}

}  // namespace quillon
