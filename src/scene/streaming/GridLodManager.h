#pragma once
/// Streams the children of the parents that a scene's "gridLod" section lists, without a scene object
/// placed on each piece of scenery.

#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonData.h"
#include "platform/engine/object/Behaviour.h"
#include "scene/streaming/GridInfo.h"

namespace quillon {

/// The component's enabled state is the section's switch; it has no per-frame work. Registers its
/// parents once per manager. Main thread.
class GridLodManager final : public Extends<GridLodManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The manager on "MgrGObj", made when none is registered.
  static Ref<GridLodManager> Attach();
  /// Destroys the registered manager's object.
  static void Release();
  static Ref<GridLodManager> instance();

  bool inited = false;
  Ref<GridInfo> gridInfo;

  /// Reads the section and, with a root runtime object, registers the parents, whatever the switch says.
  void LoadFromData(const Ref<JsonData>& data);
  /// Writes the section; without a grid record the lists are empty and the tags "".
  void SaveToData(const Ref<JsonData>& data) const;
  /// Once: registers the level-of-detail and vegetation parents below the scene root object.
  void Init();

 private:
  void RegisterParents(const Ref<engine::GameObject>& root, const std::vector<std::string>& names,
                       const std::vector<std::string>* tags, bool instancing);
};

}  // namespace quillon
