#pragma once
/// A graphic that the masks above it may clip.

#include "platform/engine/ui/Graphic.h"

namespace quillon::engine {

/// Images, raw images and texts. With `maskable` false a graphic draws and takes pointers outside its
/// masks too. Main thread only.
class MaskableGraphic : public Extends<MaskableGraphic, Graphic> {
 public:
  static const TypeInfo& StaticType();

  bool maskable() const { return maskable_; }
  void setMaskable(bool maskable);

 private:
  bool maskable_ = true;
};

}  // namespace quillon::engine
