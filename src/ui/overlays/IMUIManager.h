#pragma once
/// The one host of immediate-mode GUI drawing: developer overlays register a drawing callback with it
/// instead of drawing in the engine's GUI pass themselves.

#include <vector>

#include "base/Delegate.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"

namespace quillon {

/// Draws nothing while hidden, and starts hidden; its component is enabled only while it is visible and
/// holds callbacks, so the engine's GUI pass stays off in normal play. A removal writes an empty entry,
/// which the next GUI pass compacts, so a pass never skips or repeats a callback. Once destroyed (at the
/// end of the run) every static operation does nothing. Main thread only.
class IMUIManager final : public Extends<IMUIManager, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// A callback with no arguments; two are equal when they call the same method of the same object.
  using OnGUIDelegate = Delegate<void()>;

  /// The manager, made on an object "IMUIManager" kept across scene loads when none is alive; null once
  /// destroyed.
  static Ref<IMUIManager> instance();
  /// Whether the manager of this run has been destroyed.
  static bool isDestroyed();

  /// Appends the callback (duplicates allowed).
  static void Add(OnGUIDelegate listener);
  /// Empties every entry equal to the callback; the list shrinks at the next GUI pass.
  static void Remove(const OnGUIDelegate& listener);
  /// Empties the list; the count and the enabled state follow at the next GUI pass.
  static void Clear();
  static bool IsVisible();
  static void SetVisible(bool visible);

  /// The entries after the last add or GUI pass; the scripts may write it, the manager overwrites it.
  int32_t listenerCount = 0;

  void OnGUI() override;
  void OnDestroy() override;

 private:
  void UpdateEnabled();

  std::vector<OnGUIDelegate> listeners_;
  bool visible_ = false;
};

}  // namespace quillon
