#pragma once
/// Writes four gradient test images and builds 50 grey test labels, to check colour space by eye.

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/text/Text.h"

namespace quillon {

/// Images go to "Assets/Test/LinearSpace/" and are written only when missing; the labels need both
/// references. Main thread only.
class TestUILinearSpace final : public Extends<TestUILinearSpace, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  static constexpr const char* kFolder = "Assets/Test/LinearSpace/";
  static constexpr int32_t kImageWidth = 512;
  static constexpr int32_t kImageHeight = 64;

  /// Where the labels are made.
  Ref<engine::Transform> textParent;
  /// The label copied for each line.
  Ref<engine::Text> textTemplate;

  void Start() override;
};

}  // namespace quillon
