/*
 * Binds collision data, colliders, the character controller and rigid bodies, then path queries
 * and the line renderer, in three Register functions. Most entries point directly at engine
 * members. The few helper functions turn enum results into numbers or split a call with an
 * optional argument into two signatures. Registered classes name their base, so what is bound on
 * Collider, such as isTrigger, is listed once and not repeated for the box, the sphere or the
 * character controller.
 */
#include "platform/engine/navigation/NavMesh.h"
#include "platform/engine/navigation/NavMeshPath.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Colliders.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/renderer/LineRenderer.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/EngineWraps.h"

namespace quillon::wraps {

using engine::CharacterController;
using engine::LineRenderer;
using engine::NavMeshPath;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// Flags cross as their number, which scripts test bit by bit.
int32_t MoveCapsule(CharacterController& capsule, Vector3 motion) {
  // The cast makes the combined flags a plain integer: several bits may be set at once, and such a
  // value need not match a single enumerator.
  return static_cast<int32_t>(capsule.Move(motion));
}
// Leaves the force mode to the engine's one-argument call; PushWith passes the mode the script
// chose. Both are registered as AddForce.
void Push(Rigidbody& body, Vector3 force) { body.AddForce(force); }
void PushWith(Rigidbody& body, Vector3 force, engine::ForceMode mode) { body.AddForce(force, mode); }
int32_t PathStatus(const NavMeshPath& path) { return static_cast<int32_t>(path.Status()); }

}  // namespace

void Engine_PhysicsWrap::Register(lua::Binder& binder) {
  // ContactPoint and Collision are registered with their fields and no constructor, unlike Rect
  // and Matrix4x4 in MathWrap.cpp.
  binder.Struct<engine::ContactPoint>("ContactPoint")
      .Variable("point", &engine::ContactPoint::point)
      .Variable("normal", &engine::ContactPoint::normal)
      .Variable("separation", &engine::ContactPoint::separation)
      .End();
  binder.Struct<engine::Collision>("Collision")
      .Variable("collider", &engine::Collision::collider)
      .Variable("rigidbody", &engine::Collision::rigidbody)
      .Variable("gameObject", &engine::Collision::gameObject)
      .Variable("relativeVelocity", &engine::Collision::relativeVelocity)
      .Variable("contacts", &engine::Collision::contacts)
      .End();
  binder.Class<engine::Collider, engine::Component>("Collider")
      .Property("isTrigger", &engine::Collider::IsTrigger, &engine::Collider::SetIsTrigger)
      .End();
  binder.Class<engine::BoxCollider, engine::Collider>("BoxCollider")
      .Property("size", &engine::BoxCollider::Size, &engine::BoxCollider::SetSize)
      .End();
  binder.Class<engine::SphereCollider, engine::Collider>("SphereCollider")
      .Property("radius", &engine::SphereCollider::Radius, &engine::SphereCollider::SetRadius)
      .End();
  binder.Enum<engine::CollisionFlags>("CollisionFlags");
  binder.Enum<engine::ForceMode>("ForceMode");
  // height, radius, center, slopeLimit and stepOffset are bound as fields, so a script's write
  // runs no setter. SphereCollider's radius, by contrast, goes through SetRadius.
  binder.Class<CharacterController, engine::Collider>("CharacterController")
      .Method("Move", &MoveCapsule)
      .Method("SimpleMove", &CharacterController::SimpleMove)
      .Variable("height", &CharacterController::height)
      .Variable("radius", &CharacterController::radius)
      .Variable("center", &CharacterController::center)
      .Variable("slopeLimit", &CharacterController::slopeLimit)
      .Variable("stepOffset", &CharacterController::stepOffset)
      .Getter("isGrounded", &CharacterController::IsGrounded)
      .Getter("velocity", &CharacterController::Velocity)
      .End();
  // velocity goes through the engine's accessors, while mass, useGravity and isKinematic are read
  // and written as plain fields.
  binder.Class<Rigidbody, engine::Component>("Rigidbody")
      .Method("AddForce", &Push, &PushWith)
      .Method("MovePosition", &Rigidbody::MovePosition)
      .Method("MoveRotation", &Rigidbody::MoveRotation)
      .Variable("mass", &Rigidbody::mass)
      .Variable("useGravity", &Rigidbody::useGravity)
      .Variable("isKinematic", &Rigidbody::isKinematic)
      .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
      .End();
}

void Engine_NavigationWrap::Register(lua::Binder& binder) {
  // Scripts construct a path themselves and hand it to NavMesh.CalculatePath, then read corners
  // and status from it. The status crosses as a number.
  binder.Class<NavMeshPath>("NavMeshPath")
      .Constructor<>()
      .Getter("corners", &NavMeshPath::Corners)
      .Getter("status", &PathStatus)
      .End();
  // The unary plus turns the lambda into an ordinary function pointer, the same kind of argument
  // the other registrations pass.
  binder.StaticLibrary("NavMesh")
      .Function(
          "CalculatePath",
          +[](Vector3 from, Vector3 to, int32_t areas, const Ref<NavMeshPath>& path) {
            // The null test must stay on the left: a nil path makes the result false, and && then
            // skips the call that would dereference it.
            return path && engine::NavMesh::CalculatePath(from, to, areas, *path);
          })
      .End();
}

void Engine_LineRendererWrap::Register(lua::Binder& binder) {
  // No helpers are needed here, as the engine's members are bound as they are; positionCount is
  // the one property with a setter.
  binder.Class<LineRenderer, engine::Renderer>("LineRenderer")
      .Method("SetPosition", &LineRenderer::SetPosition)
      .Method("GetPosition", &LineRenderer::GetPosition)
      .Property("positionCount", &LineRenderer::PositionCount, &LineRenderer::SetPositionCount)
      .End();
}

}  // namespace quillon::wraps
