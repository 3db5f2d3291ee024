/*
 * Finds which tree of rectangles a change affects and runs the size and placement passes over it.
 * MarkLayoutForRebuild climbs to the root of the affected layout and queues it, while
 * ForceRebuildLayoutImmediate does the work by recursion, one axis after the other. Both share the
 * `rebuilding` flag, which makes marks raised by the passes themselves do nothing.
 */
#include "platform/engine/ui/layout/LayoutRebuilder.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine::LayoutRebuilder {

namespace {

bool rebuilding = false;

// A component that is not a Behaviour cannot be switched off, so it counts as enabled.
bool IsEnabled(const Ref<Component>& component) {
  auto behaviour = component.As<Behaviour>();
  return !behaviour || behaviour->IsActiveAndEnabled();
}

// The enabled components of the object that are of interface T, in component order.
template <class T>
std::vector<T*> Enabled(const RectTransform& rect, std::vector<Ref<Component>>& keep) {
  std::vector<T*> found;
  // The caller's `keep` holds references to the components, so the raw pointers returned stay
  // valid even if a layout callback changes the object's component list.
  keep = rect.GetGameObject()->Components();
  for (const auto& component : keep) {
    if (auto* match = dynamic_cast<T*>(component.Get());
        match && component->IsAlive() && IsEnabled(component))
      found.push_back(match);
  }
  return found;
}

// Read in place, without the lists Enabled makes: a label marks its layout on every change of text.
template <class T>
bool Has(const RectTransform& rect) {
  for (const auto& component : rect.GetGameObject()->Components()) {
    if (dynamic_cast<T*>(component.Get()) != nullptr && component->IsAlive() && IsEnabled(component))
      return true;
  }
  return false;
}

std::vector<Ref<RectTransform>> ChildRects(const RectTransform& rect) {
  std::vector<Ref<RectTransform>> children;
  for (const auto& child : rect.GetTransform()->Children()) {
    if (auto childRect = child->GetGameObject()->GetComponent<RectTransform>()) children.push_back(childRect);
  }
  return children;
}

void CalculateInputs(const RectTransform& rect, int axis) {
  if (!rect.GetGameObject()->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> keep;
  std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect, keep);
  if (elements.empty()) return;
  // Children are measured first, since a group adds up their sizes in its own calculation below.
  // Without an enabled group the children's sizes do not matter here and the recursion stops.
  if (Has<ILayoutGroup>(rect)) {
    for (const auto& child : ChildRects(rect)) CalculateInputs(*child, axis);
  }
  for (ILayoutElement* element : elements) {
    if (axis == 0) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  }
}

void Place(const RectTransform& rect, int axis) {
  if (!rect.GetGameObject()->ActiveInHierarchy()) return;
  std::vector<Ref<Component>> keep;
  std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(rect, keep);
  if (controllers.empty()) return;
  auto run = [axis](ILayoutController* controller) {
    if (axis == 0) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  };
  // An object sizes itself before its groups place its children inside that size.
  for (ILayoutController* controller : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(controller)) run(controller);
  }
  for (ILayoutController* controller : controllers) {
    if (!dynamic_cast<ILayoutSelfController*>(controller)) run(controller);
  }
  // Runs after this object's controllers, so each child is already sized along this axis when it
  // places its own children.
  for (const auto& child : ChildRects(rect)) Place(*child, axis);
}

struct RebuildScope {
  // Keeps the former value, so a rebuild nested in another does not clear the flag while the outer
  // one still runs.
  RebuildScope() : outer(rebuilding) { rebuilding = true; }
  ~RebuildScope() { rebuilding = outer; }
  bool outer;
};

}  // namespace

bool IsRebuilding() { return rebuilding; }

void ForceRebuildLayoutImmediate(const Ref<RectTransform>& root) {
  if (!root) return;
  RebuildScope scope;
  CalculateInputs(*root, 0);
  Place(*root, 0);
  // Heights are calculated only after widths are placed, because a height may depend on the final
  // width, as with wrapped text.
  CalculateInputs(*root, 1);
  Place(*root, 1);
}

void MarkLayoutForRebuild(const Ref<RectTransform>& rect) {
  if (rebuilding || !rect || !rect->GetGameObject()->ActiveInHierarchy()) return;
  Ref<RectTransform> root = rect;
  // The climb stops at the first parent without an enabled group. For a label in a row in a column
  // under a plain panel, the column becomes the root.
  for (Ref<RectTransform> parent = rect->ParentRect(); parent && Has<ILayoutGroup>(*parent);
       parent = parent->ParentRect()) {
    root = parent;
  }
  // With no group above and no controller of its own, nothing would be placed, so nothing is
  // queued.
  if (root.Get() == rect.Get() && !Has<ILayoutController>(*root)) return;
  if (Ref<CanvasUpdateRegistry> registry = CanvasUpdateRegistry::Instance()) registry->QueueLayout(root);
}

}  // namespace quillon::engine::LayoutRebuilder
