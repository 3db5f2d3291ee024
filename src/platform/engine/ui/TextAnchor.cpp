/*
 * Maps each anchor's name to its value in a type description, built at the first call and shared
 * by later ones.
 */
#include "platform/engine/ui/TextAnchor.h"

#include "platform/engine/object/GameObject.h"
namespace quillon::engine {

// The names are spelled out by hand, so a new or renamed enumerator needs its line here too. The
// values matter as well, since the header's fraction helpers split them by 3 into row and column.
const TypeInfo& DescribeType(TypeTag<TextAnchor>) {
  static const TypeInfo type = EnumBuilder<TextAnchor>("Engine.TextAnchor")
                                   .Value("UpperLeft", TextAnchor::UpperLeft)
                                   .Value("UpperCenter", TextAnchor::UpperCenter)
                                   .Value("UpperRight", TextAnchor::UpperRight)
                                   .Value("MiddleLeft", TextAnchor::MiddleLeft)
                                   .Value("MiddleCenter", TextAnchor::MiddleCenter)
                                   .Value("MiddleRight", TextAnchor::MiddleRight)
                                   .Value("LowerLeft", TextAnchor::LowerLeft)
                                   .Value("LowerCenter", TextAnchor::LowerCenter)
                                   .Value("LowerRight", TextAnchor::LowerRight)
                                   .Build();
  return type;
}

}  // namespace quillon::engine
