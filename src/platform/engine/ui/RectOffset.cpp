/*
 * Describes the four edge offsets to the type system under their field names and formats them as
 * text.
 */
#include "platform/engine/ui/RectOffset.h"

#include "base/Text.h"
#include "platform/engine/object/GameObject.h"

namespace quillon::engine {

const TypeInfo& RectOffset::StaticType() {
  static const TypeInfo type = ClassBuilder<RectOffset, Object>("Engine.RectOffset")
                                   .Field("left", &RectOffset::left)
                                   .Field("right", &RectOffset::right)
                                   .Field("top", &RectOffset::top)
                                   .Field("bottom", &RectOffset::bottom)
                                   .Build();
  return type;
}

std::string RectOffset::ToString() const {
  // Follows the constructor's order, so offsets 1, 2, 3 and 4 print as l:1 r:2 t:3 b:4.
  return Format("RectOffset (l:{0} r:{1} t:{2} b:{3})", left, right, top, bottom);
}

}  // namespace quillon::engine
