/*
 * Moves a rig after a target and keeps a camera at a chosen distance behind a pivot. The root
 * takes the position and the horizontal turning, the pivot takes the pitch from input, and the
 * camera's negative local z is its distance. Zoom input changes only the wanted distance; the
 * per-frame update then eases the camera toward it, or toward a shorter one found by raycasts
 * while something blocks the view. Rotating and zooming both repeat those raycasts. Touch arrives
 * through the pad's events, mouse wheel and keys through polling.
 */
#include "gameplay/camera/CameraFollow.h"

#include <cmath>

#include "base/Text.h"
#include "core/arttool/MessageController.h"
#include "core/report/BugReport.h"
#include "core/tools/MathTool.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/frame/Application.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/log/Debug.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/object/GameObject.h"
#include "platform/lua/ValueForms.h"
#include "platform/tween/EngineTweenValues.h"
#include "platform/tween/TweenManager.h"
#include "ui/input/KeyEvent.h"

namespace quillon {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Mathf::Clamp;
using engine::Mathf::Clamp01;

namespace {

engine::KeyCode ParseKey(std::string_view logPrefix, const std::string& key) {
  // Logged before the lookup, so the raw name is recorded whatever GetKeyCode makes of it.
  engine::Debug::Log(std::string(logPrefix) + key);
  return KeyEvent::GetKeyCode(key);
}

}  // namespace

const TypeInfo& CameraFollow::StaticType() {
  using C = CameraFollow;
  static const TypeInfo type = ClassBuilder<C, UpdateBehaviourAtEnable>("Quillon.CameraFollow")
                                   .Field("m_Target", &C::m_Target)
                                   .Field("m_MoveSpeed", &C::m_MoveSpeed)
                                   .Field("m_MoveSpeedY", &C::m_MoveSpeedY)
                                   .Field("m_TurnSpeed", &C::m_TurnSpeed)
                                   .Field("m_RollSpeed", &C::m_RollSpeed)
                                   .Field("m_FollowVelocity", &C::m_FollowVelocity)
                                   .Field("m_FollowTilt", &C::m_FollowTilt)
                                   .Field("m_SpinTurnLimit", &C::m_SpinTurnLimit)
                                   .Field("m_TargetVelocityLowerLimit", &C::m_TargetVelocityLowerLimit)
                                   .Field("m_SmoothTurnTime", &C::m_SmoothTurnTime)
                                   .Field("lookAtTime", &C::lookAtTime)
                                   .Field("mouseRotateKeyCode", &C::mouseRotateKeyCode)
                                   .Field("leftRotateKeyCode", &C::leftRotateKeyCode)
                                   .Field("rightRotateKeyCode", &C::rightRotateKeyCode)
                                   .Field("upRotateKeyCode", &C::upRotateKeyCode)
                                   .Field("downRotateKeyCode", &C::downRotateKeyCode)
                                   .Field("zoomNearKeyCode", &C::zoomNearKeyCode)
                                   .Field("zoomFarKeyCode", &C::zoomFarKeyCode)
                                   .Field("canAutoRotate", &C::canAutoRotate)
                                   .Field("canManualRotateCamera", &C::canManualRotateCamera)
                                   .Field("cameraTransform", &C::cameraTransform)
                                   .Field("pivotTransform", &C::pivotTransform)
                                   .Field("touchPad", &C::touchPad)
                                   .Field("keyboardRotateDelta", &C::keyboardRotateDelta)
                                   .Field("keyboardZoomDelta", &C::keyboardZoomDelta)
                                   .Field("mouseRotateDelta", &C::mouseRotateDelta)
                                   .Field("rotateFactor", &C::rotateFactor)
                                   .Field("minCameraRotationX", &C::minCameraRotationX)
                                   .Field("maxCameraRotationX", &C::maxCameraRotationX)
                                   .Field("verticalRotateFactor", &C::verticalRotateFactor)
                                   .Field("zoomEnabled", &C::zoomEnabled)
                                   .Field("minDistance", &C::minDistance)
                                   .Field("maxDistance", &C::maxDistance)
                                   .Field("zoomSmooth", &C::zoomSmooth)
                                   .Field("pinchReference", &C::pinchReference)
                                   .Field("cameraSensitivity", &C::cameraSensitivity)
                                   .Field("enableAutoAdjust", &C::enableAutoAdjust)
                                   .Field("autoMinDistance", &C::autoMinDistance)
                                   .Field("enableLog", &C::enableLog)
                                   .Field("cameraColliderLayerMask", &C::cameraColliderLayerMask)
                                   .Field("selfTransYawLimit", &C::selfTransYawLimit)
                                   .Field("selfTransYawMin", &C::selfTransYawMin)
                                   .Field("selfTransYawMax", &C::selfTransYawMax)
                                   .Build();
  return type;
}

void CameraFollow::Start() {
  if (!cameraTransform) SetCamera(engine::Camera::Main());
  if (!pivotTransform) {
    const Ref<engine::Transform> root = GetTransform();
    const Ref<engine::Transform> pivot = root->Find("pivotTransform");
    // Without a child of that name the root is its own pivot, and pitch and yaw then turn the same
    // transform.
    pivotTransform = pivot ? pivot : root;
  }
  // The starting zoom is the camera's placement: a local z of -8 gives a distance of 8. The camera
  // must be set first.
  if (cameraTransform) targetDistance = -cameraTransform->LocalPosition().z;
}

void CameraFollow::OnUpdate(float deltaTime) {
  if (!std::isfinite(deltaTime)) return;  // a broken step would leave the rig at NaN for good
  FollowStep(deltaTime);
  // Ordinary zoom smoothing lives in UpdateZoomOut as well, so with enableAutoAdjust off this
  // update leaves the camera's distance alone.
  if (enableAutoAdjust) UpdateZoomOut(deltaTime);
}

void CameraFollow::ManualUpdate(float time) {
  if (updateQueue == UpdateQueue::None) OnUpdate(time);
}

void CameraFollow::FollowStep(float dt) {
  // Written as a negated test so that NaN is refused along with zero and negative steps; the spin
  // rate below divides by dt.
  if (!(dt > 0) || !Enabled() || !m_Target) return;
  const Ref<engine::Transform> root = GetTransform();
  Vector3 forward = m_Target->Forward();
  Vector3 up = m_Target->Up();
  if (m_FollowVelocity && engine::Application::IsPlaying()) {
    // Below the limit the target's own facing is kept, since the direction of a very small
    // velocity is mostly noise.
    if (m_TargetSpeed.Magnitude() > m_TargetVelocityLowerLimit) forward = m_TargetSpeed.Normalized();
    up = Vector3::Up();
    m_CurrentTurnAmount =
        engine::Mathf::SmoothDamp(m_CurrentTurnAmount, 1, m_TurnSpeedVelocityChange, m_SmoothTurnTime, dt);
  } else {
    const float angle = MathTool::Dir2Angle(forward.x, forward.z);
    if (m_SpinTurnLimit > 0) {
      // Turn rate of the target's flat heading since the last step. DeltaAngle takes the short way
      // round, so crossing from 359 to 1 counts as 2 degrees.
      const float spin = engine::Mathf::Abs(engine::Mathf::DeltaAngle(m_LastFlatAngle, angle)) / dt;
      // Full turning up to 75 % of the limit, none from the limit on. With a limit of 100, a spin
      // of 75 gives 1, 90 gives 0.4 and 100 gives 0.
      const float wanted =
          Clamp01(engine::Mathf::InverseLerp(m_SpinTurnLimit, m_SpinTurnLimit * 0.75f, spin));
      // Lets go quickly when the target starts spinning and takes hold again slowly, so the camera
      // does not whirl along with it.
      const float smoothTime = wanted < m_CurrentTurnAmount ? 0.1f : 1.0f;
      m_CurrentTurnAmount =
          engine::Mathf::SmoothDamp(m_CurrentTurnAmount, wanted, m_TurnSpeedVelocityChange, smoothTime, dt);
    } else {
      m_CurrentTurnAmount = 1;
    }
    // Kept up to date even with the limit off, so switching it on does not compare against an old
    // heading.
    m_LastFlatAngle = angle;
  }

  const Vector3 from = root->Position();
  const Vector3 to = m_Target->Position();
  // Covers a share of the remaining gap on each axis: a speed of 5 and a step of 0.02 close a
  // tenth of it. Height has its own speed, so jumps can be followed more softly than running.
  root->SetPosition(Vector3(engine::Mathf::Lerp(from.x, to.x, m_MoveSpeed * dt),
                            engine::Mathf::Lerp(from.y, to.y, m_MoveSpeedY * dt),
                            engine::Mathf::Lerp(from.z, to.z, m_MoveSpeed * dt)));

  if (!m_FollowTilt) {
    forward.y = 0;
    // A target facing straight up or down has no flat direction left, and LookRotation needs a
    // non-zero one.
    if (forward.SqrMagnitude() < engine::Mathf::Epsilon) forward = root->Forward();
  }
  // Uses the up vector from the previous step; the one computed next takes effect in the following
  // step.
  const Quaternion facing = Quaternion::LookRotation(forward, m_RollUp);
  m_RollUp = m_RollSpeed > 0 ? Vector3::Slerp(m_RollUp, up, m_RollSpeed * dt) : Vector3::Up();
  // Leaves only after position, turn amount and roll are updated, so these stay current while the
  // rotation is held, for instance during a touch.
  if (m_LookAtTarget || !canAutoRotate || inTouch) return;
  root->SetRotation(Quaternion::Lerp(root->Rotation(), facing, m_TurnSpeed * m_CurrentTurnAmount * dt));
}

void CameraFollow::Update() {
  if (engine::Device::IsMobilePlatform() || !m_Target) return;
  using engine::Input;
  if (zoomEnabled && touchPad && touchPad->isFocused) {
    float wheel = Input::GetAxis("Mouse ScrollWheel");
    // The keys count only while the wheel is idle; if both zoom keys are held, the near key wins.
    if (engine::Mathf::Approximately(wheel, 0)) {
      if (Input::GetKey(zoomNearKeyCode)) {
        wheel = keyboardZoomDelta;
      } else if (Input::GetKey(zoomFarKeyCode)) {
        wheel = -keyboardZoomDelta;
      }
    }
    // A positive wheel value means nearer, while ZoomOut takes positive as farther, hence the sign
    // change.
    if (!engine::Mathf::Approximately(wheel, 0)) ZoomOut(-wheel);
  }
  float x = 0;
  float y = 0;
  if (Input::GetKey(rightRotateKeyCode)) {
    x = keyboardRotateDelta;
  } else if (Input::GetKey(leftRotateKeyCode)) {
    x = -keyboardRotateDelta;
  }
  if (Input::GetKey(upRotateKeyCode)) {
    y = keyboardRotateDelta;
  } else if (Input::GetKey(downRotateKeyCode)) {
    y = -keyboardRotateDelta;
  }
  // Runs every frame, but with both inputs at 0 it changes nothing and casts no rays.
  Rotate(x, y);
}

void CameraFollow::Rotate(float x, float y) {
  bool rotated = false;
  const Ref<engine::Transform> root = GetTransform();
  if (x != 0 && rotateFactor > 0 && m_Target) {
    // Turns about the target, not about the root itself, so a root still trailing behind also
    // swings round the target's position.
    root->RotateAround(m_Target->Position(), Vector3::Up(), rotateFactor * x * cameraSensitivity);
    rotated = true;
    if (selfTransYawLimit) {
      const Vector3 euler = root->EulerAngles();
      // Maps the upper half of the circle to negative angles, so 350 becomes -10 and can be
      // compared with a range such as -30 to 30.
      const float yaw = euler.y >= 180 ? euler.y - 360 : euler.y;
      if (yaw > selfTransYawMax) {
        root->SetEulerAngles(Vector3(euler.x, selfTransYawMax, euler.z));
      } else if (yaw < selfTransYawMin) {
        root->SetEulerAngles(Vector3(euler.x, selfTransYawMin, euler.z));
      }
    }
  }
  if (y != 0 && verticalRotateFactor > 0 && pivotTransform) {
    const Vector3 euler = pivotTransform->LocalEulerAngles();
    // A positive y lowers the pitch angle: from 30, with a y of 10, a factor of 0.2 and a
    // sensitivity of 1, the value before normalising and clamping is 28.
    const float pitch = Clamp(MathTool::FormatDegree2(euler.x - verticalRotateFactor * y * cameraSensitivity),
                              minCameraRotationX, maxCameraRotationX);
    pivotTransform->SetLocalEulerAngles(Vector3(pitch, euler.y, euler.z));
    rotated = true;
  }
  // The ray directions depend on the pivot's orientation, so the obstacle result is stale after a
  // turn.
  if (rotated) CheckCameraValidByPiovtOffset();
}

void CameraFollow::SetCamera(const Ref<engine::Camera>& camera) {
  if (!camera) {
    // The corner points keep their old values, but the obstacle checks return early while there is
    // no camera transform.
    cameraTransform = nullptr;
    return;
  }
  cameraTransform = camera->GetTransform();
  const float nearClip = camera->nearClipPlane;
  // Half the near plane's height: a near distance of 0.3 and a 60 degree field of view give about
  // 0.173. The corners are computed only here, so call SetCamera again after changing near plane,
  // field of view or aspect.
  const float halfHeight = nearClip * engine::Mathf::Tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * camera->Aspect();
  // Left, right and middle of the near plane's lower edge, in the camera's local space; the
  // obstacle rays aim at these.
  cameraColliderPointL = Vector3(-halfWidth, -halfHeight, nearClip);
  cameraColliderPointR = Vector3(halfWidth, -halfHeight, nearClip);
  cameraColliderPointM = Vector3(0, -halfHeight, nearClip);
}

void CameraFollow::SetTarget(const Ref<engine::Transform>& newTransform) {
  m_Target = newTransform;
  if (!newTransform) return;
  // Jumps to the new target instead of gliding there, and does so before the broadcast, so
  // listeners find the rig in place. A null target just ends the following, with no message.
  GetTransform()->SetPosition(newTransform->Position());
  ArtTool::MessageController::Instance()->Broadcast("Camera_TargetInit", Variant(newTransform));
}

void CameraFollow::LookAtPosition(const Ref<engine::Transform>& lookAtTransform) {
  if (!lookAtTransform) return;
  const Ref<engine::Transform> root = GetTransform();
  // Worked out once: the turn ends facing the place where the object stood at the call, even if it
  // moves meanwhile.
  const Quaternion facing = Quaternion::LookRotation(lookAtTransform->Position() - root->Position());
  using Turn = tween::Tweener<Quaternion>;
  tween::To<Quaternion>(
      Turn::Getter::FromCallable([root] { return root->Rotation(); }),
      Turn::Setter::FromCallable([root](Quaternion rotation) { root->SetRotation(rotation); }), facing,
      lookAtTime)
      ->SetTarget(root);
}

// Needs touchPad to be set first. The listeners call back into this object, which is why OnDestroy
// takes them off again.
void CameraFollow::SubscribeEvent() {
  if (!touchPad) ThrowNullReference("CameraFollow.SubscribeEvent needs a touch pad");
  touchPad->onWipeStart->AddListener(Delegate<void()>::Bind<&CameraFollow::OnWipeStart>(this));
  touchPad->onWipe->AddListener(Delegate<void(Vector2)>::Bind<&CameraFollow::OnWipe>(this));
  touchPad->onWipeEnd->AddListener(Delegate<void()>::Bind<&CameraFollow::OnWipeEnd>(this));
  touchPad->onTouchStart->AddListener(Delegate<void()>::Bind<&CameraFollow::OnTouchStart>(this));
  touchPad->onTouchEnd->AddListener(Delegate<void()>::Bind<&CameraFollow::OnTouchEnd>(this));
  touchPad->onClick->AddListener(Delegate<void(Vector2)>::Bind<&CameraFollow::OnClick>(this));
  touchPad->onPinch->AddListener(Delegate<void(float)>::Bind<&CameraFollow::OnPinch>(this));
}

// Empties each event completely, so listeners that other code added to the same pad go too.
void CameraFollow::UnsubscribeTouchEvent() {
  if (!touchPad) return;
  touchPad->onWipeStart->RemoveAllListeners();
  touchPad->onWipe->RemoveAllListeners();
  touchPad->onWipeEnd->RemoveAllListeners();
  touchPad->onTouchStart->RemoveAllListeners();
  touchPad->onTouchEnd->RemoveAllListeners();
  touchPad->onClick->RemoveAllListeners();
  touchPad->onPinch->RemoveAllListeners();
}

void CameraFollow::SetMouseRotateKeyCode(const std::string& key) {
  engine::Debug::Log("鼠标旋转相机设置： " + key);
  // Other names are logged but leave the current button in place.
  if (key == "Mouse0" || key == "Mouse1") mouseRotateKeyCode = KeyEvent::GetKeyCode(key);
}
void CameraFollow::SetLeftRotateKeyCode(const std::string& key) {
  leftRotateKeyCode = ParseKey("相机左转快捷键设置：", key);
}
void CameraFollow::SetRightRotateKeyCode(const std::string& key) {
  rightRotateKeyCode = ParseKey("相机右转快捷键设置：", key);
}
void CameraFollow::SetUpRotateKeyCode(const std::string& key) {
  upRotateKeyCode = ParseKey("相机上转快捷键设置：", key);
}
void CameraFollow::SetDownRotateKeyCode(const std::string& key) {
  downRotateKeyCode = ParseKey("相机下转快捷键设置：", key);
}
void CameraFollow::SetZoomNearKeyCode(const std::string& key) {
  zoomNearKeyCode = ParseKey("拉近快捷键设置：", key);
}
void CameraFollow::SetZoomFarKeyCode(const std::string& key) {
  zoomFarKeyCode = ParseKey("拉远快捷键设置:", key);
}

// The argument is a share of the zoom range, not a time: positive moves away, negative comes
// nearer. With a range of 2 to 12 and a sensitivity of 1, an input of 0.2 adds 2. One call covers
// at most the whole range.
void CameraFollow::ZoomOut(float dt) {
  if (dt != dt) return;  // a NaN input (a pinch over a zero reference) would stick the distance at NaN
  targetDistance =
      Clamp(targetDistance + (maxDistance - minDistance) * Clamp(cameraSensitivity * dt, -1.0f, 1.0f),
            minDistance, maxDistance);
  // The rays reach as far as the wanted distance, so a new distance needs a new check.
  CheckCameraValidByPiovtOffset();
}

void CameraFollow::UpdateZoomOut(float deltaTime) {
  if (!cameraTransform || !std::isfinite(deltaTime)) return;
  // The player's chosen distance is left untouched while an obstacle shortens the view, so the
  // camera eases back to it once the rays are clear.
  const float wanted = isInAutoAdjusting ? autoDistance : targetDistance;
  Vector3 local = cameraTransform->LocalPosition();
  const float distance = -local.z;
  if (engine::Mathf::Approximately(distance, wanted)) return;
  // From 10 toward 4 with zoomSmooth 5 and a step of 0.02, a tenth of the gap is closed and the
  // distance becomes 9.4.
  local.z = -engine::Mathf::Lerp(distance, wanted, zoomSmooth * deltaTime);
  cameraTransform->SetLocalPosition(local);
}

void CameraFollow::LogRay(std::string_view side, bool hit, const engine::RaycastHit& info, float length,
                          Vector3 end, Vector3 origin) const {
  // The collider is read only after a hit; a miss logs an empty name.
  const std::string hitObject = hit && info.collider ? info.collider->GetGameObject()->Name() : std::string();
  engine::Debug::Log(
      Format("============ {0} ========== hit point:{1}, hit distance:{2}, Raycast distance:{3}, "
             "targetDistance:{4}, targetPos:{5}, piovtPos:{6}, hit object:{7}",
             side, info.point.ToString(), info.distance, length, targetDistance, end.ToString(),
             origin.ToString(), hitObject));
}

void CameraFollow::CheckCameraValidByPiovtOffset() {
  if (!enableAutoAdjust || !pivotTransform || !cameraTransform) return;
  const float nearClip = cameraColliderPointL.z;
  // Reaches to the near plane of a camera at the wanted distance, not at its present one: a
  // distance of 5 and a near plane of 0.3 give 4.7. A camera already pulled in thus still sees
  // obstacles further back and does not swing out into them.
  const float length = targetDistance - nearClip;
  const Vector3 cameraLocal = cameraTransform->LocalPosition();
  float nearest = 999;
  bool anyHit = false;
  const std::pair<std::string_view, Vector3> corners[] = {
      {"hitL", cameraColliderPointL}, {"hitR", cameraColliderPointR}, {"hitM", cameraColliderPointM}};
  for (const auto& [side, corner] : corners) {
    // Each ray starts beside the pivot with the corner's own offset, so for a centred camera the
    // three rays run parallel to its view axis.
    const Vector3 origin = pivotTransform->TransformPoint(Vector3(corner.x, corner.y, 0));
    const Vector3 end = pivotTransform->TransformPoint(cameraLocal + corner);
    engine::RaycastHit hit;
    const bool struck = engine::Physics::Raycast(origin, end - origin, hit, length, cameraColliderLayerMask);
    if (enableLog) LogRay(side, struck, hit, length, end, origin);
    if (struck) {
      anyHit = true;
      nearest = engine::Mathf::Min(nearest, hit.distance);
    }
  }
  isInAutoAdjusting = anyHit;
  // Hits are measured to the near plane, so its distance is added back: a hit at 3 with a near
  // plane of 0.3 puts the camera at 3.3. The 0 without a hit is not used, as isInAutoAdjusting is
  // then false.
  autoDistance = anyHit ? Clamp(nearest + nearClip, autoMinDistance, maxDistance) : 0;
}

// Unlike the offset variant, casts both rays from the pivot point itself and moves the camera at
// once instead of leaving that to the smoothing.
void CameraFollow::CheckCameraValidByPiovt() {
  if (!enableAutoAdjust || !pivotTransform || !cameraTransform) return;
  const Vector3 origin = pivotTransform->Position();
  const Vector3 cameraLocal = cameraTransform->LocalPosition();
  const Vector3 endL = pivotTransform->TransformPoint(cameraLocal + cameraColliderPointL);
  const Vector3 endR = pivotTransform->TransformPoint(cameraLocal + cameraColliderPointR);
  engine::RaycastHit hitL;
  engine::RaycastHit hitR;
  const bool struckL =
      engine::Physics::Raycast(origin, endL - origin, hitL, targetDistance, cameraColliderLayerMask);
  const bool struckR =
      engine::Physics::Raycast(origin, endR - origin, hitR, targetDistance, cameraColliderLayerMask);
  if (enableLog) {
    LogRay("hitL", struckL, hitL, targetDistance, endL, origin);
    LogRay("hitR", struckR, hitR, targetDistance, endR, origin);
  }
  if (!struckL && !struckR) {
    autoDistance = 0;
    isInAutoAdjusting = false;
    return;
  }
  isInAutoAdjusting = true;
  // Takes the only hit, or the closer of two; on a tie the right one is used.
  const engine::RaycastHit& nearer = struckL && (!struckR || hitL.distance < hitR.distance) ? hitL : hitR;
  // Only the depth along the pivot's axis counts. A point behind the pivot has a negative z, so -3
  // becomes a distance of 3.
  autoDistance = -pivotTransform->InverseTransformPoint(nearer.point).z;
  if (enableLog) engine::Debug::Log(Format("============ hit ========== autoDistance:{0}", autoDistance));
  Vector3 local = cameraTransform->LocalPosition();
  // Can only bring the camera nearer: with autoDistance 3, a z of -5 becomes -3, while -2 stays.
  local.z = engine::Mathf::Max(local.z, -autoDistance);
  cameraTransform->SetLocalPosition(local);
}

void CameraFollow::SetZoomEnable(bool enable) {
  if (enable == zoomEnabled) return;
  zoomEnabled = enable;
  // Takes over the present distance, so switching zoom on does not send the camera to an older
  // setting.
  if (enable && cameraTransform) targetDistance = -cameraTransform->LocalPosition().z;
}

// Note the order, max before min. The present yaw is not corrected here; the range applies from
// the next horizontal Rotate.
void CameraFollow::SetSelfTransYawRange(bool isLimit, float max, float min) {
  selfTransYawLimit = isLimit;
  selfTransYawMax = max;
  selfTransYawMin = min;
}

void CameraFollow::OnWipeStart() {
  isMove = true;
  if (const Ref<lua::LuaFunction> callback = onMoveCallBack) callback->Invoke(true);
}

void CameraFollow::OnWipe(Vector2 move) {
  if (!canManualRotateCamera || !m_Target) {
    engine::Debug::Log(std::string("[CameraFollow] OnMove, rotate camera  fail ,canRotateCamera : ") +
                       (canManualRotateCamera ? "True" : "False"));
    // A refused wipe also skips the move callback.
    return;
  }
  // Off mobile, dragging turns the camera only while the chosen mouse button is held; the callback
  // below runs either way.
  if (engine::Device::IsMobilePlatform() || engine::Input::GetKey(mouseRotateKeyCode)) Rotate(move.x, move.y);
  if (const Ref<lua::LuaFunction> callback = onMoveCallBack) callback->Invoke(true);
}

void CameraFollow::OnWipeEnd() {
  isMove = false;
  if (const Ref<lua::LuaFunction> callback = onMoveCallBack) callback->Invoke(false);
}

void CameraFollow::OnTouchStart() {
  // Holds back automatic turning in FollowStep, and finishing the running turn keeps it from
  // working against the finger.
  inTouch = true;
  if (const Ref<tween::Tween> turn = lookAtTween) turn->Complete();
}

void CameraFollow::OnClick(Vector2 position) {
  const Ref<lua::LuaFunction> callback = onClickCallback;
  if (!callback) return;
  try {
    // The position crosses as the scripts' two-number vector.
    lua::CallFrame frame(*callback, 1);
    lua::PushForm(frame.L(), lua::FormKind::Vector2, lua::FormValues{position.x, position.y});
    frame.Run(1, 0);
  } catch (const std::exception& error) {
    // Script errors are reported here and do not travel on into the pad's event dispatch.
    BugReport::ReportException(error, "LuaException");
  }
}

void CameraFollow::OnPinch(float delta) {
  // A positive delta brings the camera nearer: 100 over a reference of 500 gives -0.2, a fifth of
  // the zoom range at sensitivity 1.
  if (zoomEnabled) ZoomOut(-delta / pinchReference);
}

void CameraFollow::OnDestroy() {
  UpdateBehaviourAtEnable::OnDestroy();
  onClickCallback = nullptr;
  // Must run while touchPad is still set; after OnDestroyed has cleared it, this would return
  // without removing anything.
  UnsubscribeTouchEvent();
}

void CameraFollow::OnDestroyed() {
  m_Target = nullptr;
  m_LookAtTarget = nullptr;
  lookAtTween = nullptr;
  cameraTransform = nullptr;
  pivotTransform = nullptr;
  touchPad = nullptr;
  onClickCallback = nullptr;
  onMoveCallBack = nullptr;
  UpdateBehaviourAtEnable::OnDestroyed();
}

}  // namespace quillon
