#pragma once
/// The canvas driver: rebuilds dirty layouts and meshes once a frame and records the canvases' draws.

#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/ui/UiDrawList.h"

namespace quillon::engine {

class Canvas;
class Graphic;
class RectTransform;

/// Lives on the hidden UI host of the running world. After the late calls it rebuilds the queued
/// layouts, then the queued graphics; in the render phase it fits root canvases to the screen and records
/// every enabled canvas's graphics into the draw list. Main thread only.
class CanvasUpdateRegistry final : public Extends<CanvasUpdateRegistry, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  /// The running world's registry, made when missing; null when no world runs.
  static Ref<CanvasUpdateRegistry> Instance();

  void AddCanvas(Ref<Canvas> canvas);
  void RemoveCanvas(const Canvas& canvas);
  /// Enabled canvases that sort on their own (roots and overriding ones), in drawing order.
  std::vector<Ref<Canvas>> SortingCanvases() const;
  /// The same into a list the caller keeps.
  void SortingCanvases(std::vector<Ref<Canvas>>& into) const;
  /// The active graphics a sorting canvas draws, in drawing order (nested sorting canvases excluded).
  static void CollectGraphics(const Canvas& canvas, std::vector<Ref<Graphic>>& into);

  /// Layout roots and graphics to rebuild in the coming update; repeats are ignored.
  void QueueLayout(Ref<RectTransform> root);
  void QueueGraphic(Ref<Graphic> graphic);
  /// Rebuilds what is queued now: layouts first, then graphics. Work queued meanwhile runs in this pass,
  /// but a graphic rebuilt a few times in it already is left for the next one.
  void PerformUpdate();
  /// Records the draws of every enabled canvas, replacing the last frame's.
  void RecordDraws();

  UiDrawList& DrawList() { return drawList_; }
  /// How many graphic meshes the updates have built so far; benchmarks and tests read it.
  uint64_t MeshRebuilds() const { return meshRebuilds_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void RecordGraphic(const Canvas& canvas, Graphic& graphic);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<RectTransform>> layoutQueue_;
  std::vector<Ref<Graphic>> graphicQueue_;
  std::vector<Ref<Graphic>> later_;  // graphics carried over to the next update
  std::vector<Ref<Graphic>> scratch_;
  std::vector<Ref<Canvas>> sorting_;
  UiDrawList drawList_;
  uint64_t meshRebuilds_ = 0;
  uint64_t pass_ = 0;
};

}  // namespace quillon::engine
