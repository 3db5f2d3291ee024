#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/json/JsonValue.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/FieldCopy.h"

namespace quillon::engine {

class AssetBundle;

/// Objects made from a scene or template file, or copied from live ones, held back from their creation
/// calls until everything is in place: objects and components are made, every saved field set and every
/// reference inside the hierarchy resolved, and only then does Finish attach the components and
/// activate the roots, so that Awake sees its settings. If the build fails or is never finished, the
/// objects it made are destroyed. Main thread.
///
/// The file form of an object, children nested:
///   {"id": 1, "name": "Door", "active": true, "layer": 0, "tag": "Untagged", "static": false,
///    "transform": {"position": {"x": 0, "y": 1, "z": 0}, "rotation": {"x": 0, "y": 90, "z": 0},
///                  "scale": {"x": 1, "y": 1, "z": 1}},
///    "components": [{"type": "Quillon.Hinge", "id": 2, "enabled": true,
///                    "fields": {"speed": 3, "target": {"ref": 1}, "icon": {"asset": "ui/icon.png"}}}],
///    "children": [...]}
/// Every key may be left out. "rotation" is Euler angles in degrees. A reference {"ref": id} names an
/// object or component of the same file by its "id"; a component reference may also name its object.
class HierarchyBuild {
 public:
  /// Reads the objects of `document`'s "objects" array; throws JsonError naming `fileName` and the
  /// field. References to assets resolve in `bundle` first, then in the other loaded bundles.
  HierarchyBuild(const JsonValue& document, std::string_view fileName, AssetBundle* bundle);
  /// Copies a live object and its children: components' saved fields are copied, and references into
  /// the original hierarchy point at the copies. The copy is named "<name>(Clone)".
  explicit HierarchyBuild(const GameObject& original);
  HierarchyBuild(const HierarchyBuild&) = delete;
  HierarchyBuild& operator=(const HierarchyBuild&) = delete;
  ~HierarchyBuild();

  /// The roots made, in file order; inactive until Finish.
  std::vector<Ref<GameObject>> Roots() const;
  /// The copy made of an object or component of the original, or null.
  Ref<Object> CloneOf(const Object& original) const;

  /// Attaches the components, moves each root under `parent` (null: a scene root), keeping its world
  /// pose when `worldPositionStays`, else its local one, and activates the roots that were saved active:
  /// their creation and enable calls run now.
  void Finish(const Ref<Transform>& parent, bool worldPositionStays);

 private:
  struct PendingComponent {
    Ref<GameObject> owner;
    Ref<Component> component;
    const JsonValue* fields = nullptr;  // file builds
    Ref<Component> original;            // copies
    std::string path;
    bool enabled = true;
  };
  struct PendingRoot {
    Ref<GameObject> object;
    bool active = true;
    Vector3 worldPosition;
    Quaternion worldRotation;
  };
  class References;

  Ref<GameObject> ReadObject(const JsonValue& description, const std::string& path,
                             const Ref<Transform>& parent);
  void ReadComponent(const JsonValue& description, const std::string& path, const Ref<GameObject>& owner);
  void ReadFields(AssetBundle* bundle);
  Ref<GameObject> CopyObject(const GameObject& original, const Ref<Transform>& parent);
  void CopyFieldsOfComponents();
  /// Destroys what an unfinished build made.
  void DestroyMade() noexcept;
  void Register(int64_t id, const Ref<Object>& object, const std::string& path);
  /// The object every new object starts as: a scene root, or a child of `parent`.
  static Ref<GameObject> MakeObject(std::string name, const Ref<Transform>& parent);

  /// Switches off a component its description gives as `"enabled": false`, or warns that it cannot be.
  void Disable(const PendingComponent& pending) const;

  std::string fileName_;
  std::vector<PendingRoot> roots_;
  std::vector<PendingComponent> components_;
  std::unordered_map<int64_t, Ref<Object>> ids_;
  CloneMap clones_;
  bool finished_ = false;
};

}  // namespace quillon::engine
