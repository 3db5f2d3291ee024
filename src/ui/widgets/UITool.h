#pragma once
/// Rectangles between the spaces of rectangle transforms, colours from text and the clipboard.

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/ui/RectTransform.h"

/// Main thread only.
namespace quillon::UITool {

/// The rectangle between the images of its lower-left and upper-right corners under the matrix (with the
/// homogeneous divide); under rotation that is not a bounding box.
engine::Rect TransformRect(const engine::Matrix4x4& matrix, engine::Rect rect);
/// The local rectangle in world space: screen pixels on an overlay canvas.
engine::Rect RectTransformToScreenSpace(const Ref<engine::RectTransform>& transform);
/// The source's local rectangle in the target's local space.
engine::Rect RectTransformToTargetSpace(const Ref<engine::RectTransform>& source,
                                        const Ref<engine::RectTransform>& target);
/// Size delta = the rect's size; anchored position = its corner plus the pivot's share of its size.
void RectTransformSetRect(const Ref<engine::RectTransform>& transform, engine::Rect rect);
/// As RectTransformSetRect, but the anchored position moves by that amount: `rect` is in the transform's
/// own local space.
void RectTransformAlignToRect(const Ref<engine::RectTransform>& transform, engine::Rect rect);
/// The target takes the source's size and place.
void RectTransformCopyRect(const Ref<engine::RectTransform>& source,
                           const Ref<engine::RectTransform>& target);
/// "#" and hex digits, or a colour name; white when the text does not parse.
engine::Color ParseHexColorString(const std::string& colorStr);
void CopyTextContent(const std::string& text);

}  // namespace quillon::UITool
