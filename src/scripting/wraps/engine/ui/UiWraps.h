#pragma once
/// The registrations of the engine's UI types for the scripts: module Engine.UI, with the text and sprite
/// types that live in module Engine. The engine UI binder runs them in order. Main thread.

#include "platform/lua/Binder.h"

namespace quillon::wraps {

/// The UI's assets and values of module Engine: Sprite, Font, TextMesh, RectOffset, TextAnchor,
/// RenderMode, and the text style and wrap enums.
struct Engine_UiTypesWrap {
  static void Register(lua::Binder& binder);
};
/// UIBehaviour, RectTransform with its axes and edges, RectTransformUtility.
struct Engine_UI_RectTransformWrap {
  static void Register(lua::Binder& binder);
};
/// Canvas, CanvasGroup, Graphic, Image with its types, RawImage, RectMask2D, BaseMeshEffect.
struct Engine_UI_GraphicWrap {
  static void Register(lua::Binder& binder);
};
/// Text.
struct Engine_UI_TextWrap {
  static void Register(lua::Binder& binder);
};
/// The control events, Selectable, Button, Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect,
/// InputField, Dropdown.
struct Engine_UI_ControlWrap {
  static void Register(lua::Binder& binder);
};
/// LayoutGroup and its kinds, ContentSizeFitter, LayoutElement, LayoutRebuilder, LayoutUtility.
struct Engine_UI_LayoutWrap {
  static void Register(lua::Binder& binder);
};
/// BaseEventData, PointerEventData with its buttons, EventSystem, GraphicRaycaster.
struct Engine_UI_EventDataWrap {
  static void Register(lua::Binder& binder);
};

}  // namespace quillon::wraps
