#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/MaskableGraphic.h"
#include "platform/engine/ui/MeshModifier.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon::wraps {

using engine::Canvas;
using engine::CanvasGroup;
using engine::Graphic;
using engine::Image;
using engine::MaskableGraphic;
using engine::RawImage;

namespace {

bool RaycastTarget(const Graphic& graphic) { return graphic.raycastTarget; }
void SetRaycastTarget(Graphic& graphic, bool value) { graphic.raycastTarget = value; }
float HitThreshold(const Image& image) { return image.alphaHitTestMinimumThreshold; }
void SetHitThreshold(Image& image, float value) { image.alphaHitTestMinimumThreshold = value; }
int32_t FillOrigin(const Image& image) { return image.fillOrigin(); }
void SetFillOrigin(Image& image, int32_t origin) { image.setFillOrigin(origin); }
void SetCanvasRenderMode(Canvas& canvas, engine::RenderMode mode) { canvas.setRenderMode(mode); }

}  // namespace

void Engine_UI_GraphicWrap::Register(lua::Binder& binder) {
  binder.Class<Canvas, engine::UIBehaviour>("Canvas")
      .Variable("worldCamera", &Canvas::worldCamera)
      .Variable("planeDistance", &Canvas::planeDistance)
      .Variable("sortingOrder", &Canvas::sortingOrder)
      .Variable("overrideSorting", &Canvas::overrideSorting)
      .Variable("pixelPerfect", &Canvas::pixelPerfect)
      .Variable("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit)
      .Property("renderMode", &Canvas::renderMode, &SetCanvasRenderMode)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::setScaleFactor)
      .Getter("isRootCanvas", &Canvas::isRootCanvas)
      .Getter("rootCanvas", &Canvas::rootCanvas)
      .End();
  binder.Class<CanvasGroup, engine::Behaviour>("CanvasGroup")
      .Variable("alpha", &CanvasGroup::alpha)
      .Variable("interactable", &CanvasGroup::interactable)
      .Variable("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Variable("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
      .End();
  binder.Class<Graphic, engine::UIBehaviour>("Graphic")
      .Method("SetAllDirty", &Graphic::SetAllDirty)
      .Method("SetLayoutDirty", &Graphic::SetLayoutDirty)
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
      .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect)
      .Property("color", &Graphic::color, &Graphic::setColor)
      .Property("material", &Graphic::material, &Graphic::setMaterial)
      .Property("raycastTarget", &RaycastTarget, &SetRaycastTarget)
      .Getter("mainTexture", &Graphic::mainTexture)
      .Getter("canvas", &Graphic::canvas)
      .Getter("rectTransform", &Graphic::rectTransform)
      .Getter("depth", &Graphic::depth)
      .End();
  binder.Class<MaskableGraphic, Graphic>("MaskableGraphic")
      .Property("maskable", &MaskableGraphic::maskable, &MaskableGraphic::setMaskable)
      .End();
  binder.Class<Image, MaskableGraphic>("Image")
      .Method("SetNativeSize", &Image::SetNativeSize)
      .Property("sprite", &Image::sprite, &Image::setSprite)
      .Property("overrideSprite", &Image::overrideSprite, &Image::setOverrideSprite)
      .Property("type", &Image::type, &Image::setType)
      .Property("preserveAspect", &Image::preserveAspect, &Image::setPreserveAspect)
      .Property("fillCenter", &Image::fillCenter, &Image::setFillCenter)
      .Property("fillMethod", &Image::fillMethod, &Image::setFillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
      .Property("fillClockwise", &Image::fillClockwise, &Image::setFillClockwise)
      .Property("fillOrigin", &FillOrigin, &SetFillOrigin)
      .Property("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier,
                &Image::setPixelsPerUnitMultiplier)
      .Property("alphaHitTestMinimumThreshold", &HitThreshold, &SetHitThreshold)
      .Getter("pixelsPerUnit", &Image::pixelsPerUnit)
      .Getter("preferredWidth", &Image::preferredWidth)
      .Getter("preferredHeight", &Image::preferredHeight)
      .End();
  binder.OpenModule("Image");
  binder.Enum<Image::Type>("Type");
  binder.Enum<Image::FillMethod>("FillMethod");
  binder.CloseModule();
  binder.Class<RawImage, MaskableGraphic>("RawImage")
      .Method("SetNativeSize", &RawImage::SetNativeSize)
      .Property("texture", &RawImage::texture, &RawImage::setTexture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::setUvRect)
      .End();
  binder.Class<engine::RectMask2D, engine::UIBehaviour>("RectMask2D").End();
  binder.Class<engine::BaseMeshEffect, engine::UIBehaviour>("BaseMeshEffect").End();
}

}  // namespace quillon::wraps
