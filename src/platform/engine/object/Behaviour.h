#pragma once
/// A component with an enabled flag and the lifecycle hooks the engine calls.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/FrameCall.h"
#include "platform/engine/routine/Coroutine.h"

namespace quillon::engine {

/// Override the hooks a behaviour needs. The engine calls them on the main thread, in this order:
///
/// - Awake: once, inside AddComponent when the game object is active in the hierarchy, otherwise when it
///   first becomes active. It may destroy its own component at once.
/// - OnEnable: after Awake, and whenever the behaviour becomes enabled while its object is active.
/// - Start: once, before the behaviour's first Update, at the start of a frame. A behaviour that is added
///   or enabled during a frame starts at the beginning of the next frame.
/// - FixedUpdate each fixed step, Update and LateUpdate each frame, OnGUI in the GUI pass: only while
///   enabled, active and started. A per-frame hook that is not overridden costs nothing after its first
///   frame: the base version takes the behaviour off that call's list.
/// - OnDisable: when the behaviour is disabled or its object deactivated, and before OnDestroy.
/// - OnDestroy: when the component or its object is destroyed, for behaviours that have been awoken.
/// - OnApplicationQuit, OnApplicationPause, OnApplicationFocus: to every awoken behaviour.
///
/// An exception from a hook is logged as type Exception and the frame goes on.
class Behaviour : public Extends<Behaviour, Component> {
 public:
  static const TypeInfo& StaticType();

  bool Enabled() const noexcept { return enabled_; }
  /// Runs OnEnable or OnDisable when the change takes effect (object active, awoken).
  void SetEnabled(bool enabled);
  /// Enabled, its object active in the hierarchy, and OnEnable has run.
  bool IsActiveAndEnabled() const noexcept { return live_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnGUI();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }

  /// Calls a by-name method (registered with the type registry, no parameters) after `delaySeconds` of
  /// scaled time, in the timed-call pass after Update. At most one call per frame for each timed call.
  void Invoke(std::string_view methodName, float delaySeconds);
  /// As Invoke, then again every `rateSeconds`; a rate of 0 calls every frame.
  void InvokeRepeating(std::string_view methodName, float delaySeconds, float rateSeconds);
  /// Cancels every timed call of this behaviour, or those of one method; also from inside one.
  void CancelInvoke();
  void CancelInvoke(std::string_view methodName);
  bool IsInvoking() const;
  bool IsInvoking(std::string_view methodName) const;

  /// Runs a routine at once to its first wait; it then resumes on the main thread in later frames. It
  /// stops when this behaviour is destroyed or its object deactivated, and survives scene loads with it.
  /// Returns null when the routine finished without waiting.
  Ref<Coroutine> StartCoroutine(Routine routine);
  void StopCoroutine(const Ref<Coroutine>& routine);
  void StopAllCoroutines();

 protected:
  /// Takes the behaviour off one repeated call's list for good. The base per-frame hooks do this, so a
  /// behaviour that overrides one must not call the base version; a script host calls it for hooks the
  /// script lacks.
  void SkipFrameCall(FrameCall call);
  void OnDestroyed() override;

 private:
  friend class World;
  friend class FrameList;

  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  uint8_t skippedCalls_ = 0;                                    // bit per FrameCall
  std::array<int32_t, kFrameCallCount> slots_{-1, -1, -1, -1};  // index in each call's list, or -1
};

}  // namespace quillon::engine
