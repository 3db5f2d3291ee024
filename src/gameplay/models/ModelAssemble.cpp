/*
 * Builds one skinned mesh from the parts in jointAssets, and hangs separate objects on the bones
 * of the same skeleton. AssembleJoints drives the first job: MapBones indexes the skeleton by
 * name, Build merges parts into batches that share a material copy, and Install puts the result on
 * the renderer. Combine entries, materials and bones have to stay in step all the way, the batches
 * first and the unbatched parts after them. The component keeps the last mesh and batch materials
 * so that the next assembly, a removal or its own end can destroy them.
 */
#include "gameplay/models/ModelAssemble.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"

#include <algorithm>
#include <exception>

#include "base/Error.h"
#include "base/Text.h"
#include "platform/engine/frame/Time.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/scene/Instantiate.h"

namespace quillon {

using engine::CombineInstance;
using engine::Material;
using engine::Mesh;
using engine::SkinnedMeshRenderer;
using engine::Transform;

/// The working state of one assembly. What it made is destroyed when it ends, except what the renderer
/// and the component keep.
struct ModelAssemble::Assembly {
  // Entries of the batch being filled; CloseBatch merges them into one sub-mesh and empties the
  // list.
  std::vector<CombineInstance> openBatch;
  // A texture's index here is its slot, the number in the _MainTex property name; slots start at 0
  // again in each batch.
  std::vector<Ref<engine::Texture2D>> batchTextures;
  // Parts with a material of another shader. They wait here until the last batch is closed, so
  // that their bones come after the batch bones.
  std::vector<Ref<ModelJoint>> unbatched;
  // Runs parallel to batchMaterials: mesh n is drawn with material n.
  std::vector<Ref<Mesh>> batchMeshes;
  std::vector<Ref<Material>> batchMaterials;
  // One for each bind pose of the combined mesh, in the same order.
  std::vector<Ref<Transform>> bones;
  // One for each sub-mesh of the combined mesh. It also holds the unbatched parts' own materials,
  // which the assembly must not destroy; batchMaterials lists only the copies made here.
  std::vector<Ref<Material>> materials;
  /// Per-part copies and batch meshes: never kept.
  std::vector<Ref<Mesh>> scratch;
  // Emptied by Install once the component has taken the mesh over.
  Ref<Mesh> combined;
};

namespace {

constexpr std::string_view kCloneSuffix = "(Clone)";

void DestroyIfSet(const Ref<engine::EngineObject>& object) {
  if (object) engine::EngineObject::Destroy(object);
}

std::vector<Ref<Material>> PartMaterials(const ModelJoint& joint, const SkinnedMeshRenderer& renderer) {
  // The joint's list replaces the renderer's as a whole; the two are not mixed.
  if (!joint.materials.empty()) return joint.materials;
  return renderer.SharedMaterials();
}

/// A copy of the part's mesh that the assembly may change.
Ref<Mesh> CopyMesh(const SkinnedMeshRenderer& renderer, const std::string& name) {
  const Ref<Mesh> source = renderer.SharedMesh();
  // Ends the whole assembly, whereas a part without a renderer is merely skipped.
  if (!source) throw NullReferenceError("the part renderer '" + renderer.Name() + "' has no mesh");
  // Writing the slot into the source itself would change the mesh for its other users.
  Ref<Mesh> copy = MakeRef<Mesh>(*source);
  copy->SetName(name);
  return copy;
}

}  // namespace

const TypeInfo& ModelAssemble::StaticType() {
  static const TypeInfo type = ClassBuilder<ModelAssemble, engine::Behaviour>("Quillon.ModelAssemble")
                                   .Field("skinmeshNode", &ModelAssemble::skinmeshNode)
                                   .Field("rootNode", &ModelAssemble::rootNode)
                                   .Field("jointAssets", &ModelAssemble::jointAssets)
                                   .Field("uniformMaterial", &ModelAssemble::uniformMaterial)
                                   .Field("uniformShader", &ModelAssemble::uniformShader)
                                   .Build();
  return type;
}

void ModelAssemble::Awake() { MapBones(); }

void ModelAssemble::MapBones() {
  // A filled map is kept, so a later change of rootNode does not rebuild it.
  if (!bodyTransDict.empty() || !rootNode) return;
  // Depth first, the node before its children; the first of a repeated name stays.
  std::vector<Ref<Transform>> pending{rootNode};
  while (!pending.empty()) {
    Ref<Transform> node = std::move(pending.back());
    pending.pop_back();
    if (!node) continue;
    if (!node->Name().empty()) bodyTransDict.try_emplace(node->Name(), node);
    const auto& children = node->Children();
    // Pushed in reverse because the back is popped first: children A, B go on as B, A and come off
    // as A, B. That order decides which of two equal names wins.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}

std::string ModelAssemble::RootName() const { return rootNode ? rootNode->Name() : std::string(); }

void ModelAssemble::AssembleJoints() {
  if (jointAssets.empty() || !skinmeshNode) return;
  // Scripts often add the component before they set its skeleton: the map is made at first need.
  MapBones();
  const float started = engine::Time::RealtimeSinceStartup();
  Assembly build;
  // Install comes last, so a failure in Build leaves the renderer with its previous mesh and
  // materials.
  try {
    Build(build);
    Install(build);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string("AssembleJoints Exception:") + error.what());
    for (const Ref<Material>& material : build.batchMaterials) DestroyIfSet(material);
    DestroyIfSet(build.combined);
  }
  // Runs after success and failure alike; the combined mesh has its own copy of the data.
  for (const Ref<Mesh>& mesh : build.scratch) DestroyIfSet(mesh);
  const float elapsed = (engine::Time::RealtimeSinceStartup() - started) * 1000.0f;
  engine::Debug::Log("Generating character took: " + ToText(elapsed) + " ms");
}

void ModelAssemble::Build(Assembly& build) {
  NewBatchMaterial(build);
  const size_t count = jointAssets.size();
  for (size_t i = 0; i < count; ++i) {
    if (const Ref<ModelJoint> joint = jointAssets[i]) {
      if (const Ref<SkinnedMeshRenderer> renderer = FindPartRenderer(*joint)) {
        AddPart(build, joint, *renderer);
      }
    } else {
      engine::Debug::Log("有空的模型组件");
    }
    // A full batch closes here only when entries remain, so a last part that fills it does not
    // leave an empty batch behind. A part adds at most one texture, so the count cannot jump past
    // the limit.
    if (i + 1 < count && build.batchTextures.size() == kBatchTextures) {
      CloseBatch(build);
      NewBatchMaterial(build);
    }
  }
  CloseBatch(build);

  std::vector<CombineInstance> parts;
  for (const Ref<Mesh>& mesh : build.batchMeshes) parts.push_back(CombineInstance{.mesh = mesh});
  build.materials = build.batchMaterials;
  for (const Ref<ModelJoint>& joint : build.unbatched) {
    const Ref<SkinnedMeshRenderer> renderer = FindPartRenderer(*joint);
    if (!renderer) continue;
    const std::vector<Ref<Material>> own = PartMaterials(*joint, *renderer);
    const Ref<Mesh> copy = CopyMesh(*renderer, "CopyMesh_NoCombine_" + joint->Name());
    build.scratch.push_back(copy);
    // One material for each sub-mesh: the last one repeats, extras are dropped.
    for (int32_t subMesh = 0; subMesh < copy->SubMeshCount(); ++subMesh) {
      // With materials M0 and M1, sub-meshes 0, 1 and 2 get M0, M1 and M1. Without any, a null
      // entry still holds the place.
      const size_t at = std::min(static_cast<size_t>(subMesh), own.empty() ? 0 : own.size() - 1);
      build.materials.push_back(own.empty() ? nullptr : own[at]);
      parts.push_back(CombineInstance{.mesh = copy, .subMeshIndex = subMesh});
      AppendBones(build, *renderer);
    }
  }
  build.combined = MakeRef<Mesh>("Combined skinned mesh_" + RootName());
  // Sub-meshes are not merged this time, so each entry stays separate and matches one material.
  build.combined->CombineMeshes(parts, false, false);
}

Ref<SkinnedMeshRenderer> ModelAssemble::FindPartRenderer(const ModelJoint& joint) const {
  if (!joint.originalModel) {
    engine::Debug::Log("没有找到原始模型");
    return nullptr;
  }
  const Ref<Transform> child = joint.originalModel->Find(joint.jointName);
  if (!child) {
    engine::Debug::LogError("没有找到模型组件:" + joint.jointName);
    return nullptr;
  }
  Ref<SkinnedMeshRenderer> renderer = child->GetComponent<SkinnedMeshRenderer>();
  if (!renderer) engine::Debug::LogError("没有找到蒙皮网格渲染器:" + joint.jointName);
  return renderer;
}

void ModelAssemble::AddPart(Assembly& build, const Ref<ModelJoint>& part,
                            const SkinnedMeshRenderer& renderer) const {
  const ModelJoint& joint = *part;
  // Decided before the batch is touched: one material of another shader sends the whole part to
  // unbatched. A batched part is drawn with the batch's material copy and brings only
  // joint.texture to it.
  for (const Ref<Material>& material : PartMaterials(joint, renderer)) {
    if (!material) {
      engine::Debug::LogError("没有找到Joint的material:" + joint.jointName);
      break;  // the part still batches
    }
    if (material->GetShader() != uniformShader) {
      engine::Debug::Log("该组件不参与材质合成：" + joint.Name());
      build.unbatched.push_back(part);
      return;
    }
  }
  auto& textures = build.batchTextures;
  // Parts with the same texture share a slot: textures A, B, A get slots 0, 1, 0.
  auto found = std::find(textures.begin(), textures.end(), joint.texture);
  const auto slot = static_cast<int32_t>(found - textures.begin());
  if (found == textures.end()) {
    textures.push_back(joint.texture);
    build.batchMaterials.back()->SetTexture("_MainTex" + ToText(slot), joint.texture);
  }
  const Ref<Mesh> copy = CopyMesh(renderer, "CopyMesh_" + joint.Name());
  build.scratch.push_back(copy);
  // Each vertex carries its slot in x of UV set 2, since merging into one sub-mesh would otherwise
  // lose which texture it belongs to.
  copy->SetUVs(2, std::vector<engine::Vector2>(static_cast<size_t>(copy->VertexCount()),
                                               engine::Vector2(static_cast<float>(slot), 0)));
  for (int32_t subMesh = 0; subMesh < copy->SubMeshCount(); ++subMesh) {
    build.openBatch.push_back(CombineInstance{.mesh = copy, .subMeshIndex = subMesh});
    AppendBones(build, renderer);
  }
}

// Each combine entry appends its mesh's bind poses, so each entry appends the part's bones: one a bind
// pose, so that every vertex keeps its own bones.
void ModelAssemble::AppendBones(Assembly& build, const SkinnedMeshRenderer& renderer) const {
  const Ref<Mesh> mesh = renderer.SharedMesh();
  const std::vector<Ref<Transform>>& bones = renderer.Bones();
  // Bind poses set the count: 3 of them with 2 bones give a null third entry. The empty name used
  // for it is one MapBones does not store, so the lookup misses and the place is still filled.
  const size_t count = mesh ? mesh->Bindposes().size() : bones.size();
  for (size_t i = 0; i < count; ++i) {
    const Ref<Transform> bone = i < bones.size() ? bones[i] : nullptr;
    const std::string name = bone ? bone->Name() : std::string();
    const auto found = bodyTransDict.find(name);
    if (found == bodyTransDict.end()) {
      engine::Debug::LogError("Failed find bone: " + name);
      // A place left out would shift the bones of the parts that follow.
      build.bones.push_back(nullptr);
    } else {
      build.bones.push_back(found->second);
    }
  }
}

void ModelAssemble::CloseBatch(Assembly& build) const {
  Ref<Mesh> mesh = MakeRef<Mesh>();
  // Merging turns the whole batch into one sub-mesh, so one material draws it; the entries'
  // transforms are not applied.
  mesh->CombineMeshes(build.openBatch, true, false);
  if (mesh->SubMeshCount() == 0) mesh->SetSubMeshCount(1);  // an empty batch still holds its place
  build.batchMeshes.push_back(mesh);
  build.scratch.push_back(mesh);
  build.openBatch.clear();
  build.batchTextures.clear();
}

Ref<Material> ModelAssemble::NewBatchMaterial(Assembly& build) const {
  // AssembleJoints catches this, logs it and gives up the build.
  if (!uniformMaterial) ThrowNullReference("ModelAssemble.uniformMaterial is not set");
  Ref<Material> copy = MakeRef<Material>(*uniformMaterial);
  copy->SetName(RootName() + "_uniformMaterialInstance_" +
                ToText(static_cast<int32_t>(build.batchMaterials.size())));
  // The back of this list is the open batch's material, where AddPart sets its textures.
  build.batchMaterials.push_back(copy);
  return copy;
}

// The new mesh and materials go on first; only then are the old ones destroyed, so the renderer never
// holds a destroyed one.
void ModelAssemble::Install(Assembly& build) {
  const Ref<SkinnedMeshRenderer> renderer = skinmeshNode->GetComponent<SkinnedMeshRenderer>();
  // Thrown before anything is changed, so the previous assembly stays whole.
  if (!renderer) throw NullReferenceError("'" + skinmeshNode->Name() + "' has no skinned mesh renderer");
  renderer->SetSharedMesh(build.combined);
  renderer->SetBones(std::move(build.bones));
  renderer->SetSharedMaterials(build.materials);
  DestroyIfSet(std::exchange(assembledMesh_, build.combined));
  for (const Ref<Material>& material : lastUniformMaterials) DestroyIfSet(material);
  lastUniformMaterials = std::move(build.batchMaterials);
  build.batchMaterials.clear();
  build.combined = nullptr;
}

void ModelAssemble::RemoveAssembledJoints() {
  engine::Debug::Log("------------RemoveAssembledJoints");
  jointAssets.clear();
  if (skinmeshNode) {
    const Ref<SkinnedMeshRenderer> renderer = skinmeshNode->GetComponent<SkinnedMeshRenderer>();
    // Only the mesh made here is taken off; one that other code has set since stays.
    if (renderer && assembledMesh_ && renderer->SharedMesh() == assembledMesh_)
      renderer->SetSharedMesh(nullptr);
  }
  DestroyIfSet(std::exchange(assembledMesh_, nullptr));
  for (const Ref<Material>& material : lastUniformMaterials) DestroyIfSet(material);
  lastUniformMaterials.clear();
}

// Accepts a template or a game object as the prefab; another type throws to the caller, unlike the
// errors that AssembleJoints logs.
Ref<engine::GameObject> ModelAssemble::AssembleHung(const Ref<ModelHung>& hung) {
  if (!hung || !hung->hungPrefab) {
    engine::Debug::LogError("AssembleHung: no object to hang");
    return nullptr;
  }
  Ref<engine::GameObject> instance;
  if (auto pattern = hung->hungPrefab.As<engine::Template>()) {
    instance = engine::Instantiate(pattern);
  } else if (auto original = hung->hungPrefab.As<engine::GameObject>()) {
    instance = engine::Instantiate(original);
  } else {
    throw ArgumentError(hung->hungPrefab->GetType().fullName + " cannot be hung");
  }
  MapBones();
  const auto bone = bodyTransDict.find(hung->bodyPart);
  if (bone == bodyTransDict.end() || !bone->second) {
    engine::Debug::LogError("Failed find bone: " + hung->bodyPart);
    // The instance goes to the caller unplaced and unrecorded, so RemoveAssembledHungs does not
    // reach it.
    return instance;
  }
  std::string name = instance->Name();
  // An instance named Sword(Clone) becomes Sword.
  if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
  instance->SetName(std::move(name));
  const Ref<Transform> placed = instance->GetTransform();
  // Parented first, so the values below count from the bone; they replace the prefab's own offset,
  // turn and scale.
  placed->SetParent(bone->second, false);
  placed->SetLocalPosition(hung->positionOff);
  placed->SetLocalRotation(engine::Quaternion::Identity());
  placed->SetLocalScale(engine::Vector3::One());
  hungObjDict.insert_or_assign(hung->bodyPart, instance);
  return instance;
}

void ModelAssemble::RemoveAssembledHungs() {
  // Taken first: destroying an object may run code that hangs another.
  OrderedMap<std::string, Ref<engine::GameObject>> hung = std::move(hungObjDict);
  // Cleared explicitly, so the record starts empty whatever the move left in it.
  hungObjDict.clear();
  for (auto& [bone, object] : hung) {
    if (!object) continue;
    // Detached first, so the object is off the model whenever its destruction takes effect.
    object->GetTransform()->SetParent(nullptr);
    engine::EngineObject::Destroy(object);
  }
}

// Goes by bodyPart alone: a different ModelHung with the same name removes whatever is recorded
// there.
void ModelAssemble::RemoveSingleHung(const Ref<ModelHung>& hung) {
  if (!hung || !bodyTransDict.contains(hung->bodyPart)) return;
  const auto found = hungObjDict.find(hung->bodyPart);
  if (found == hungObjDict.end()) return;
  // A copy, not a reference into the map, which the erase below would leave dangling.
  const Ref<engine::GameObject> object = found->second;
  hungObjDict.erase(hung->bodyPart);
  if (!object) return;
  object->GetTransform()->SetParent(nullptr);
  engine::EngineObject::Destroy(object);
}

// Destroys only the mesh and materials the assembly made; part assets, skeleton nodes and hung
// objects are just let go. The base class runs last.
void ModelAssemble::OnDestroyed() {
  DestroyIfSet(std::exchange(assembledMesh_, nullptr));
  for (const Ref<Material>& material : lastUniformMaterials) DestroyIfSet(material);
  lastUniformMaterials.clear();
  hungObjDict.clear();
  bodyTransDict.clear();
  jointAssets.clear();
  Extends::OnDestroyed();
}

}  // namespace quillon
