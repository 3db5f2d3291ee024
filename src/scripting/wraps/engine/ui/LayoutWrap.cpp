#include "platform/engine/ui/layout/ContentSizeFitter.h"
#include "platform/engine/ui/layout/GridLayoutGroup.h"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/layout/LayoutElement.h"
#include "platform/engine/ui/layout/LayoutGroup.h"
#include "platform/engine/ui/layout/LayoutRebuilder.h"
#include "platform/engine/ui/layout/LayoutUtility.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::ContentSizeFitter;
using engine::GridLayoutGroup;
using engine::HorizontalOrVerticalLayoutGroup;
using engine::LayoutElement;
using engine::LayoutGroup;
using engine::RectTransform;

namespace {

void Rebuild(Ref<RectTransform> root) { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root); }
void MarkForRebuild(Ref<RectTransform> rect) { engine::LayoutRebuilder::MarkLayoutForRebuild(rect); }
// A null rectangle has no layout sizes: 0, as for a rectangle without layout elements.
template <float (*Size)(const RectTransform&)>
float SizeOf(Ref<RectTransform> rect) {
  return rect ? Size(*rect) : 0.0f;
}
float SizeOnAxis(Ref<RectTransform> rect, int32_t axis, float (*size)(const RectTransform&, int)) {
  if (axis != 0 && axis != 1) throw ArgumentError("axis must be 0 or 1");
  return rect ? size(*rect, axis) : 0.0f;
}
float MinSize(Ref<RectTransform> rect, int32_t axis) {
  return SizeOnAxis(rect, axis, &engine::LayoutUtility::GetMinSize);
}
float PreferredSize(Ref<RectTransform> rect, int32_t axis) {
  return SizeOnAxis(rect, axis, &engine::LayoutUtility::GetPreferredSize);
}
float FlexibleSize(Ref<RectTransform> rect, int32_t axis) {
  return SizeOnAxis(rect, axis, &engine::LayoutUtility::GetFlexibleSize);
}

Ref<lua::HostArray<Ref<RectTransform>>> RectChildren(const LayoutGroup& group) {
  return MakeRef<lua::HostArray<Ref<RectTransform>>>(group.rectChildren());
}

}  // namespace

void Engine_UI_LayoutWrap::Register(lua::Binder& binder) {
  binder.Class<LayoutGroup, engine::UIBehaviour>("LayoutGroup")
      .Method("SetDirty", &LayoutGroup::SetDirty)
      .Method("CalculateLayoutInputHorizontal", &LayoutGroup::CalculateLayoutInputHorizontal)
      .Method("CalculateLayoutInputVertical", &LayoutGroup::CalculateLayoutInputVertical)
      .Method("SetLayoutHorizontal", &LayoutGroup::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &LayoutGroup::SetLayoutVertical)
      .Property("padding", &LayoutGroup::padding, &LayoutGroup::setPadding)
      .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::setChildAlignment)
      .Getter("rectChildren", &RectChildren)
      .Getter("minWidth", &LayoutGroup::minWidth)
      .Getter("preferredWidth", &LayoutGroup::preferredWidth)
      .Getter("flexibleWidth", &LayoutGroup::flexibleWidth)
      .Getter("minHeight", &LayoutGroup::minHeight)
      .Getter("preferredHeight", &LayoutGroup::preferredHeight)
      .Getter("flexibleHeight", &LayoutGroup::flexibleHeight)
      .End();
  binder.Class<HorizontalOrVerticalLayoutGroup, LayoutGroup>("HorizontalOrVerticalLayoutGroup")
      .Property("spacing", &HorizontalOrVerticalLayoutGroup::spacing,
                &HorizontalOrVerticalLayoutGroup::setSpacing)
      .Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
                &HorizontalOrVerticalLayoutGroup::setChildForceExpandWidth)
      .Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
                &HorizontalOrVerticalLayoutGroup::setChildForceExpandHeight)
      .Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
                &HorizontalOrVerticalLayoutGroup::setChildControlWidth)
      .Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
                &HorizontalOrVerticalLayoutGroup::setChildControlHeight)
      .End();
  binder.Class<engine::HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup").End();
  binder.Class<engine::VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup").End();
  binder.Class<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
      .Variable("startCorner", &GridLayoutGroup::startCorner)
      .Variable("startAxis", &GridLayoutGroup::startAxis)
      .Variable("cellSize", &GridLayoutGroup::cellSize)
      .Variable("spacing", &GridLayoutGroup::spacing)
      .Variable("constraint", &GridLayoutGroup::constraint)
      .Variable("constraintCount", &GridLayoutGroup::constraintCount)
      .End();
  binder.OpenModule("GridLayoutGroup");
  binder.Enum<GridLayoutGroup::Corner>("Corner");
  binder.Enum<GridLayoutGroup::Axis>("Axis");
  binder.Enum<GridLayoutGroup::Constraint>("Constraint");
  binder.CloseModule();
  binder.Class<ContentSizeFitter, engine::UIBehaviour>("ContentSizeFitter")
      .Method("SetLayoutHorizontal", &ContentSizeFitter::SetLayoutHorizontal)
      .Method("SetLayoutVertical", &ContentSizeFitter::SetLayoutVertical)
      .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::setHorizontalFit)
      .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::setVerticalFit)
      .End();
  binder.OpenModule("ContentSizeFitter");
  binder.Enum<ContentSizeFitter::FitMode>("FitMode");
  binder.CloseModule();
  binder.Class<LayoutElement, engine::UIBehaviour>("LayoutElement")
      .Method("SetDirty", &LayoutElement::SetDirty)
      .Variable("ignoreLayout", &LayoutElement::ignore)
      .Variable("minWidth", &LayoutElement::minWidthValue)
      .Variable("minHeight", &LayoutElement::minHeightValue)
      .Variable("preferredWidth", &LayoutElement::preferredWidthValue)
      .Variable("preferredHeight", &LayoutElement::preferredHeightValue)
      .Variable("flexibleWidth", &LayoutElement::flexibleWidthValue)
      .Variable("flexibleHeight", &LayoutElement::flexibleHeightValue)
      .Variable("layoutPriority", &LayoutElement::priority)
      .End();
  binder.StaticLibrary("LayoutRebuilder")
      .Function("ForceRebuildLayoutImmediate", &Rebuild)
      .Function("MarkLayoutForRebuild", &MarkForRebuild)
      .End();
  binder.StaticLibrary("LayoutUtility")
      .Function("GetMinWidth", &SizeOf<&engine::LayoutUtility::GetMinWidth>)
      .Function("GetPreferredWidth", &SizeOf<&engine::LayoutUtility::GetPreferredWidth>)
      .Function("GetMinHeight", &SizeOf<&engine::LayoutUtility::GetMinHeight>)
      .Function("GetPreferredHeight", &SizeOf<&engine::LayoutUtility::GetPreferredHeight>)
      .Function("GetMinSize", &MinSize)
      .Function("GetPreferredSize", &PreferredSize)
      .Function("GetFlexibleSize", &FlexibleSize)
      .End();
}

}  // namespace quillon::wraps
