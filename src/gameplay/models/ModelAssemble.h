#pragma once
/// Dresses a character from parts: combines their skinned meshes onto the character's own skeleton, and
/// hangs loose objects on named bones.

#include <string>
#include <unordered_map>
#include <vector>

#include "base/OrderedMap.h"
#include "gameplay/models/ModelJoint.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/mesh/Mesh.h"
#include "platform/engine/render/renderer/SkinnedMeshRenderer.h"

namespace quillon {

/// Parts whose materials all use `uniformShader` are batched four textures to a copy of
/// `uniformMaterial`, each vertex carrying its texture slot in coordinate channel 2; other parts keep
/// their own materials as sub-meshes after the batches. Sub-mesh i of the result draws with material i.
/// The source models are never changed. The component owns the combined mesh and the batch materials it
/// made, and destroys them when it replaces them, when told to remove them, and when it is destroyed;
/// meshes it did not make are left alone. Main thread.
class ModelAssemble final : public Extends<ModelAssemble, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// Textures a batch material holds.
  static constexpr size_t kBatchTextures = 4;

  /// The object whose skinned-mesh renderer receives the combined mesh.
  Ref<engine::GameObject> skinmeshNode;
  /// The root of the character's skeleton; its name also names the generated objects.
  Ref<engine::Transform> rootNode;
  /// The parts to assemble, in order.
  std::vector<Ref<ModelJoint>> jointAssets;
  /// The template of the batch materials.
  Ref<engine::Material> uniformMaterial;
  /// The shader that marks a material as batchable.
  Ref<engine::Shader> uniformShader;

  void AddJoint(const Ref<ModelJoint>& joint) { jointAssets.push_back(joint); }
  void ClearJoints() { jointAssets.clear(); }
  /// Builds the combined mesh from `jointAssets` and gives it to the target renderer. Part faults are
  /// logged and the part left out; any other fault is logged and leaves the renderer as it was.
  void AssembleJoints();
  /// Empties the part list and destroys the combined mesh and batch materials this component made.
  void RemoveAssembledJoints();

  /// A copy of the asset's object, hung on its bone and tracked under the bone's name (an earlier object
  /// on that bone stays attached, untracked). With an unknown bone the copy is returned loose. Null for
  /// an asset without an object.
  Ref<engine::GameObject> AssembleHung(const Ref<ModelHung>& hung);
  /// Detaches and destroys every tracked hung object.
  void RemoveAssembledHungs();
  /// Detaches and destroys the object tracked on the asset's bone.
  void RemoveSingleHung(const Ref<ModelHung>& hung);

  void Awake() override;

 protected:
  void OnDestroyed() override;

 private:
  struct Assembly;

  /// The part's skinned-mesh renderer, or null after logging why there is none.
  Ref<engine::SkinnedMeshRenderer> FindPartRenderer(const ModelJoint& joint) const;
  void AddPart(Assembly& build, const Ref<ModelJoint>& part,
               const engine::SkinnedMeshRenderer& renderer) const;
  void AppendBones(Assembly& build, const engine::SkinnedMeshRenderer& renderer) const;
  void CloseBatch(Assembly& build) const;
  Ref<engine::Material> NewBatchMaterial(Assembly& build) const;
  void Build(Assembly& build);
  void Install(Assembly& build);
  std::string RootName() const;
  /// Maps bone names to the skeleton's nodes, once, when the skeleton is known.
  void MapBones();

  std::vector<Ref<engine::Material>> lastUniformMaterials;
  /// The combined mesh this component gave the renderer last.
  Ref<engine::Mesh> assembledMesh_;
  OrderedMap<std::string, Ref<engine::GameObject>> hungObjDict;
  std::unordered_map<std::string, Ref<engine::Transform>> bodyTransDict;
};

}  // namespace quillon
