/*
 * Answers what size an object asks for by comparing the layout elements on it, and whether its
 * parent should count it at all. The size getters funnel into Highest, which settles competing
 * values, and preferred sizes are then raised to the minimum. Nothing is cached, so each call
 * reads the components again.
 */
#include "platform/engine/ui/layout/LayoutUtility.h"

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/layout/LayoutInterfaces.h"

namespace quillon::engine::LayoutUtility {

namespace {

bool IsEnabled(const Ref<Component>& component) {
  auto behaviour = component.As<Behaviour>();
  return !behaviour || behaviour->IsActiveAndEnabled();
}

// The value of the highest-priority element that sets one (not below zero); `fallback` when none does.
template <class Read>
float Highest(const RectTransform& rect, float fallback, Read&& read) {
  float value = fallback;
  int priority = -2147483647;
  for (const auto& component : rect.GetGameObject()->Components()) {
    auto* element = dynamic_cast<ILayoutElement*>(component.Get());
    if (element == nullptr || !component->IsAlive() || !IsEnabled(component)) continue;
    const float own = read(*element);
    // A negative value leaves the choice to other elements, while 0 is a real setting and can win.
    if (own < 0.0f) continue;
    const int elementPriority = element->layoutPriority();
    // Priority decides before size: 40 at priority 1 beats 120 at priority 0. If the first element
    // reports -1 instead, the result is 120.
    if (elementPriority > priority) {
      priority = elementPriority;
      value = own;
    } else if (elementPriority == priority && own > value) {
      value = own;
    }
  }
  return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return axis == 0 ? Highest(rect, 0, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                   : Highest(rect, 0, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

float GetMinWidth(const RectTransform& rect) {
  return Highest(rect, 0, [](const ILayoutElement& e) { return e.minWidth(); });
}

float GetPreferredWidth(const RectTransform& rect) {
  const float min = GetMinWidth(rect);
  // A minimum of 80 with a preferred width of 50 gives 80, so callers can rely on preferred minus
  // minimum not being negative.
  return Mathf::Max(min, Highest(rect, 0, [](const ILayoutElement& e) { return e.preferredWidth(); }));
}

float GetMinHeight(const RectTransform& rect) {
  return Highest(rect, 0, [](const ILayoutElement& e) { return e.minHeight(); });
}

float GetPreferredHeight(const RectTransform& rect) {
  const float min = GetMinHeight(rect);
  return Mathf::Max(min, Highest(rect, 0, [](const ILayoutElement& e) { return e.preferredHeight(); }));
}

bool TakesPart(const RectTransform& rect) {
  Ref<GameObject> object = rect.GetGameObject();
  if (!object->ActiveInHierarchy()) return false;
  for (const auto& component : object->Components()) {
    auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component.Get());
    // One enabled ignorer is enough to leave the object out; a disabled one has no say.
    if (ignorer != nullptr && IsEnabled(component) && ignorer->ignoreLayout()) return false;
  }
  return true;
}

}  // namespace quillon::engine::LayoutUtility
