/*
 * Runs the UI's work for a frame in two steps hooked into the engine loop. PerformUpdate settles
 * the queued layouts first and then rebuilds the queued graphics, so that meshes are filled with
 * final sizes. RecordDraws later goes through the sorting canvases in order, collects their
 * graphics and writes one draw for each, with vertices in world space. The queues hold what
 * changed, while the draw list is made anew each time.
 */
#include "platform/engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include "platform/engine/object/GameObject.h"

#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiHost.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"

namespace quillon::engine {

namespace {

// Layout can keep marking itself dirty (a fitter fighting a group); a pass ends after this many rounds.
constexpr size_t kMaxLayoutRounds = 8;
// Rebuilds of one graphic in one update, past which it waits for the next frame.
constexpr uint32_t kMaxRebuildsPerPass = 8;

// Number of ancestors: 0 for a transform without a parent, 1 for its children.
int Depth(const Transform& transform) {
  int depth = 0;
  for (Ref<Transform> at = transform.Parent(); at; at = at->Parent()) ++depth;
  return depth;
}

// Adds a parent's graphics before its children's and siblings in their order, which is the drawing
// order from back to front.
void Collect(const Transform& at, const Canvas& owner, std::vector<Ref<Graphic>>& into) {
  Ref<GameObject> object = at.GetGameObject();
  // An inactive object ends the walk for its whole subtree.
  if (!object->ActiveInHierarchy()) return;
  // The owner is exempt, since it may override sorting itself and would otherwise cut off its own
  // tree. A nested canvas that is disabled or does not override is walked as part of the owner.
  if (Ref<Canvas> nested = object->GetComponent<Canvas>();
      nested && nested.Get() != &owner && nested->Enabled() && nested->overrideSorting)
    return;  // drawn in its own turn
  // The object's own list, not a copy of its graphics: a steady frame allocates nothing.
  for (const Ref<Component>& component : object->Components()) {
    auto* graphic = dynamic_cast<Graphic*>(component.Get());
    if (graphic != nullptr && component->IsAlive() && graphic->IsActive()) into.push_back(RefTo(graphic));
  }
  for (const auto& child : at.Children()) Collect(*child, owner, into);
}

}  // namespace

const TypeInfo& CanvasUpdateRegistry::StaticType() {
  static const TypeInfo type =
      ClassBuilder<CanvasUpdateRegistry, Behaviour>("Engine.UI.CanvasUpdateRegistry").Build();
  return type;
}

Ref<CanvasUpdateRegistry> CanvasUpdateRegistry::Instance() { return UiDriverOf<CanvasUpdateRegistry>(); }

void CanvasUpdateRegistry::Awake() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    // OnDestroy has to remove the same bindings from the same phases, as they call into this
    // object.
    loop->AddSystem(FramePhase::AfterLateUpdate,
                    Delegate<void()>::Bind(this, &CanvasUpdateRegistry::PerformUpdate));
    loop->AddSystem(FramePhase::Render, Delegate<void()>::Bind(this, &CanvasUpdateRegistry::RecordDraws));
  }
}

void CanvasUpdateRegistry::OnDestroy() {
  if (EngineLoop* loop = EngineLoop::TryCurrent()) {
    loop->RemoveSystem(FramePhase::AfterLateUpdate,
                       Delegate<void()>::Bind(this, &CanvasUpdateRegistry::PerformUpdate));
    loop->RemoveSystem(FramePhase::Render, Delegate<void()>::Bind(this, &CanvasUpdateRegistry::RecordDraws));
  }
  canvases_.clear();
  layoutQueue_.clear();
  graphicQueue_.clear();
  later_.clear();
}

void CanvasUpdateRegistry::AddCanvas(Ref<Canvas> canvas) {
  for (const auto& known : canvases_) {
    if (known.Get() == canvas.Get()) return;
  }
  canvases_.push_back(std::move(canvas));
}

void CanvasUpdateRegistry::RemoveCanvas(const Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& known) { return known.Get() == &canvas; });
}

std::vector<Ref<Canvas>> CanvasUpdateRegistry::SortingCanvases() const {
  std::vector<Ref<Canvas>> sorting;
  SortingCanvases(sorting);
  return sorting;
}

void CanvasUpdateRegistry::SortingCanvases(std::vector<Ref<Canvas>>& into) const {
  into.clear();
  for (const auto& canvas : canvases_) {
    // Must agree with the test in Collect: a nested canvas is either listed here or collected with
    // the one above it. If the two differed, its graphics would be drawn twice or not at all.
    if (canvas && canvas->IsActive() && canvas->SortingCanvas().Get() == canvas.Get()) into.push_back(canvas);
  }
  // By sorting order, keeping the registration order among equals; an insertion sort of a few canvases
  // needs no buffer.
  for (size_t i = 1; i < into.size(); ++i) {
    // The strict comparison is what leaves equals in place; orders 2, 0, 1 become 0, 1, 2.
    for (size_t j = i; j > 0 && into[j]->sortingOrder < into[j - 1]->sortingOrder; --j)
      std::swap(into[j], into[j - 1]);
  }
}

void CanvasUpdateRegistry::CollectGraphics(const Canvas& canvas, std::vector<Ref<Graphic>>& into) {
  Collect(*canvas.GetTransform(), canvas, into);
}

// A root is queued once per round. While a round runs its roots are out of the queue, so a rebuild
// can queue the same root again for the next round.
void CanvasUpdateRegistry::QueueLayout(Ref<RectTransform> root) {
  for (const auto& queued : layoutQueue_) {
    if (queued.Get() == root.Get()) return;
  }
  layoutQueue_.push_back(std::move(root));
}

// Does not look for duplicates: the graphic's queued_ flag marks one already waiting.
// PerformUpdate clears it before the rebuild, so that a graphic dirtied by its own fill can be
// queued again.
void CanvasUpdateRegistry::QueueGraphic(Ref<Graphic> graphic) { graphicQueue_.push_back(std::move(graphic)); }

void CanvasUpdateRegistry::PerformUpdate() {
  for (size_t round = 0; round < kMaxLayoutRounds && !layoutQueue_.empty(); ++round) {
    std::vector<Ref<RectTransform>> roots;
    // Takes the whole queue, so that roots queued by the rebuilds below form the next round and do
    // not change the list being walked.
    roots.swap(layoutQueue_);
    // Outer layouts first, so that inner ones work with their final size.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                       return Depth(*a.Get()->GetTransform()) < Depth(*b.Get()->GetTransform());
                     });
    for (const auto& root : roots) {
      if (root) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    }
  }
  // Roots still queued after the last round are dropped, not carried over to the next frame as
  // graphics are.
  layoutQueue_.clear();
  // By index: a mesh fill may dirty further graphics, which are rebuilt in this same pass. A graphic that
  // its own fill keeps dirtying waits for the next frame after a few rounds, so that the frame ends.
  ++pass_;
  for (size_t i = 0; i < graphicQueue_.size(); ++i) {
    Ref<Graphic> graphic = graphicQueue_[i];
    // A graphic that dirties itself on every fill is rebuilt eight times; at its ninth turn the
    // count has reached the limit and it is put off.
    if (graphic && graphic->rebuildPass_ == pass_ && graphic->rebuildsInPass_ >= kMaxRebuildsPerPass) {
      later_.push_back(std::move(graphic));  // still marked as queued
      continue;
    }
    graphic.Get()->queued_ = false;
    if (!graphic || !graphic->IsActive()) continue;
    // The count belongs to one pass, so the first rebuild in a new pass starts it from zero.
    if (graphic->rebuildPass_ != pass_) graphic->rebuildsInPass_ = 0;
    graphic->rebuildPass_ = pass_;
    ++graphic->rebuildsInPass_;
    // Read before Rebuild, and counts just the rebuilds that find the vertices dirty.
    if (graphic->verticesDirty_) ++meshRebuilds_;
    try {
      graphic->Rebuild();
    } catch (const std::exception& error) {
      Debug::LogException(error, graphic);
    }
  }
  graphicQueue_.clear();
  // The graphics put off become the next frame's queue, and later_ is left with the emptied one.
  graphicQueue_.swap(later_);
}

void CanvasUpdateRegistry::RecordDraws() {
  drawList_.ClearCanvas();
  SortingCanvases(sorting_);
  for (const auto& canvas : sorting_) {
    // Fitted before its graphics are recorded, because their world matrices depend on the root's
    // position and scale.
    canvas->FitToScreen();
    scratch_.clear();
    CollectGraphics(*canvas, scratch_);
    // Restarts for each sorting canvas; graphics of a nested canvas that does not override sorting
    // are numbered along with the rest.
    int32_t depth = 0;
    for (const auto& graphic : scratch_) {
      graphic->depth_ = depth++;
      RecordGraphic(*canvas, *graphic);
    }
  }
  // Emptied at the end, so that the lists do not keep graphics and canvases alive between frames.
  scratch_.clear();
  sorting_.clear();
}

void CanvasUpdateRegistry::RecordGraphic(const Canvas& canvas, Graphic& graphic) {
  const UiMesh& mesh = graphic.Mesh();
  UiDraw& draw = drawList_.AddCanvas();
  draw.canvas = RefTo(const_cast<Canvas*>(&canvas));
  draw.graphic = RefTo(&graphic);
  draw.material = graphic.material();
  draw.texture = graphic.mainTexture();
  draw.color = graphic.color();
  const Matrix4x4 toWorld = graphic.GetTransform()->LocalToWorldMatrix();
  const float alpha = CanvasGroup::AlphaFor(graphic);
  // Works on a copy of each vertex: the graphic's mesh stays in local space, so a moved graphic or
  // a changed group alpha shows up here without a rebuild.
  for (UIVertex vertex : mesh.vertices) {
    vertex.position = toWorld.MultiplyPoint3x4(vertex.position);
    // An alpha of 200 under a group alpha of 0.5 becomes 100. The clamp keeps the result within a
    // byte when the groups multiply to more than 1.
    vertex.color.a = static_cast<uint8_t>(Mathf::RoundToInt(vertex.color.a * Mathf::Clamp01(alpha)));
    draw.vertices.push_back(vertex);
  }
  draw.indices.assign(mesh.indices.begin(), mesh.indices.end());
  if (auto clip = RectMask2D::ClipRectFor(graphic)) {
    draw.clipped = true;
    draw.clipRect = *clip;
  }
}

}  // namespace quillon::engine
