/*
 * Publishes model assembly, the hung-part asset and the spring bones with their colliders to Lua.
 * Three of the classes are components over engine::Behaviour; ModelHung is a data asset, and so it
 * alone comes with a creation function. The entries otherwise point directly at C++ members, and
 * the names in quotes are what scripts must write.
 */
#include "scripting/wraps/ModelWraps.h"

#include "gameplay/models/ModelAssemble.h"
#include "gameplay/models/SpringBone.h"
#include "scripting/binders/EngineValueForms.h"

namespace quillon {

namespace {
// Goes through the engine's CreateInstance instead of a constructor, and returns the new asset as
// a Ref.
Ref<ModelHung> NewModelHung() { return engine::DataAsset::CreateInstance<ModelHung>(); }
}  // namespace

void Quillon_ModelAssembleWrap::Register(lua::Binder& binder) {
  using M = ModelAssemble;
  // The uniform material and shader, the nodes and the joint assets are plain variables: assigning
  // one from a script stores the value and does not itself start any assembly.
  binder.Class<M, engine::Behaviour>("ModelAssemble")
      .Method("AssembleJoints", &M::AssembleJoints)
      .Method("AddJoint", &M::AddJoint)
      .Method("ClearJoints", &M::ClearJoints)
      .Method("RemoveAssembledJoints", &M::RemoveAssembledJoints)
      .Method("AssembleHung", &M::AssembleHung)
      .Method("RemoveAssembledHungs", &M::RemoveAssembledHungs)
      .Method("RemoveSingleHung", &M::RemoveSingleHung)
      .Variable("skinmeshNode", &M::skinmeshNode)
      .Variable("rootNode", &M::rootNode)
      .Variable("jointAssets", &M::jointAssets)
      .Variable("uniformMaterial", &M::uniformMaterial)
      .Variable("uniformShader", &M::uniformShader)
      .End();
}

void Quillon_ModelHungWrap::Register(lua::Binder& binder) {
  using H = ModelHung;
  // New is bound with Function because no ModelHung exists yet when it is called. Its three fields
  // are then filled in one by one by the script.
  binder.Class<H, engine::DataAsset>("ModelHung")
      .Function("New", &NewModelHung)
      .Variable("hungPrefab", &H::hungPrefab)
      .Variable("bodyPart", &H::bodyPart)
      .Variable("positionOff", &H::positionOff)
      .End();
}

void Quillon_SpringBoneWrap::Register(lua::Binder& binder) {
  using S = SpringBone;
  // Damping, elasticity, stiffness, inertia and radius each come as a pair, the value and its
  // Distrib counterpart, so a new parameter of this kind needs two entries. The weight has no
  // variable here and is reached only through SetWeight and GetWeight.
  binder.Class<S, engine::Behaviour>("SpringBone")
      .Method("SetWeight", &S::SetWeight)
      .Method("GetWeight", &S::GetWeight)
      .Variable("m_Root", &S::m_Root)
      .Variable("m_UpdateRate", &S::m_UpdateRate)
      .Variable("m_Damping", &S::m_Damping)
      .Variable("m_DampingDistrib", &S::m_DampingDistrib)
      .Variable("m_Elasticity", &S::m_Elasticity)
      .Variable("m_ElasticityDistrib", &S::m_ElasticityDistrib)
      .Variable("m_Stiffness", &S::m_Stiffness)
      .Variable("m_StiffnessDistrib", &S::m_StiffnessDistrib)
      .Variable("m_Inert", &S::m_Inert)
      .Variable("m_InertDistrib", &S::m_InertDistrib)
      .Variable("m_Radius", &S::m_Radius)
      .Variable("m_RadiusDistrib", &S::m_RadiusDistrib)
      .Variable("m_EndLength", &S::m_EndLength)
      .Variable("m_EndOffset", &S::m_EndOffset)
      .Variable("m_Gravity", &S::m_Gravity)
      .Variable("m_Force", &S::m_Force)
      .Variable("m_Colliders", &S::m_Colliders)
      .Variable("m_Exclusions", &S::m_Exclusions)
      .Variable("m_FreezeAxis", &S::m_FreezeAxis)
      .Variable("m_DistantDisable", &S::m_DistantDisable)
      .Variable("m_ReferenceObject", &S::m_ReferenceObject)
      .Variable("m_DistanceToObject", &S::m_DistanceToObject)
      .End();
}

void Quillon_SpringBoneColliderWrap::Register(lua::Binder& binder) {
  using C = SpringBoneCollider;
  // m_Radius here is the collider's own field, separate from the one SpringBone publishes under
  // the same name.
  binder.Class<C, engine::Behaviour>("SpringBoneCollider")
      .Method("Collide", &C::Collide)
      .Variable("m_Center", &C::m_Center)
      .Variable("m_Radius", &C::m_Radius)
      .Variable("m_Height", &C::m_Height)
      .Variable("m_Direction", &C::m_Direction)
      .Variable("m_Bound", &C::m_Bound)
      .End();
}

}  // namespace quillon
