#pragma once
/// The switch that lets a camera draw lens flares.

#include "platform/engine/object/Behaviour.h"

namespace quillon::engine {

/// On a camera's object, marks the camera as one that draws the lens flares of the scene's lights. The
/// frame's draw list carries no flares, so the mark is all there is; the desktop player may read it.
/// Main thread.
class FlareLayer final : public Extends<FlareLayer, Behaviour> {
 public:
  static const TypeInfo& StaticType();
};

}  // namespace quillon::engine
