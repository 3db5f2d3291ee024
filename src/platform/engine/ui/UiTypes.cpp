/*
 * Enters the UI's enums, structs and classes into the type registry, skipping full names it
 * already holds. RegisterUiTypes feeds two helpers: one takes ready descriptions from TypeOf, the
 * other asks each class for its StaticType. Because both look before adding, a repeated call adds
 * nothing.
 */
#include "platform/engine/ui/UiTypes.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/MeshModifier.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectOffset.h"
#include "platform/engine/ui/TextAnchor.h"
#include "platform/engine/ui/controls/Button.h"
#include "platform/engine/ui/controls/Dropdown.h"
#include "platform/engine/ui/controls/InputField.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/engine/ui/controls/Toggle.h"
#include "platform/engine/ui/layout/ContentSizeFitter.h"
#include "platform/engine/ui/layout/GridLayoutGroup.h"
#include "platform/engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "platform/engine/ui/layout/LayoutElement.h"

namespace quillon::engine {

namespace {

// The pack expands into a list of pointers to descriptions, one per class, visited in the order
// written. At least one class is required, as an empty braced list gives the loop no element type
// to deduce.
template <class... T>
void AddMissing() {
  for (const TypeInfo* type : {&T::StaticType()...}) {
    // Matching goes by name alone, so the first description entered under a name stays.
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

// Takes descriptions rather than types, because an enum such as TextAnchor can have no StaticType
// member for AddMissing to call.
void AddMissingValues(std::initializer_list<const TypeInfo*> types) {
  for (const TypeInfo* type : types) {
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace

void RegisterUiTypes() {
  AddMissingValues({&TypeOf<RenderMode>(), &TypeOf<TextAnchor>(), &TypeOf<UIVertex>(),
                    &TypeOf<RectTransform::Axis>(), &TypeOf<RectTransform::Edge>(), &TypeOf<Image::Type>(),
                    &TypeOf<Image::FillMethod>(), &TypeOf<GridLayoutGroup::Corner>(),
                    &TypeOf<GridLayoutGroup::Axis>(), &TypeOf<GridLayoutGroup::Constraint>(),
                    &TypeOf<ContentSizeFitter::FitMode>(), &TypeOf<SlideDirection>(),
                    &TypeOf<ScrollRect::MovementType>(), &TypeOf<InputField::LineType>()});
  AddMissing<RectOffset, UIBehaviour, RectTransform, Canvas, CanvasGroup, CanvasUpdateRegistry, Graphic,
             MaskableGraphic, BaseMeshEffect, RectMask2D, Sprite, Image, RawImage, LayoutGroup,
             HorizontalOrVerticalLayoutGroup, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
             ContentSizeFitter, LayoutElement, Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar,
             ScrollRect, InputField, Dropdown>();
}

}  // namespace quillon::engine
