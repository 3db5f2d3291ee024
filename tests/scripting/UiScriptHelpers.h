#pragma once
/// Lua helpers that build an overlay canvas with an event system and place widgets on it in screen
/// pixels, for tests that drive the UI from scripts.

namespace quillon::testing {

/// Defines `UI`, `V2`, `Canvas()`, `PlacedWidget(pivot, name, parent, x, y, w, h, hit)` and `Widget`, which
/// places a widget by its bottom-left corner; a fixture that thinks in centres defines its own `Widget`.
inline constexpr const char* kUiScriptHelpers = R"lua(
  UI = Engine.UI
  V2 = Engine.Vector2.New
  function Canvas()
    local root = Engine.GameObject.New("canvas")
    root:AddComponent(UI.Canvas)
    root:AddComponent(UI.GraphicRaycaster)
    Engine.GameObject.New("events"):AddComponent(UI.EventSystem)
    return root
  end
  -- A w by h child of `parent`, whose point at `pivot` of its size (0 to 1 on both axes) stands at x, y
  -- of the parent's bottom-left corner, with a clear image that catches pointers when `hit` is set.
  function PlacedWidget(pivot, name, parent, x, y, w, h, hit)
    local object = Engine.GameObject.New(name)
    object.transform:SetParent(parent.transform, false)
    local rect = object:AddComponent(UI.RectTransform)
    rect.anchorMin = V2(0, 0)
    rect.anchorMax = V2(0, 0)
    rect.pivot = V2(pivot, pivot)
    rect.sizeDelta = V2(w, h)
    rect.anchoredPosition = V2(x, y)
    if hit then object:AddComponent(UI.Image).color = Engine.Color.New(1, 1, 1, 0) end
    return object, rect
  end
  function Widget(...) return PlacedWidget(0, ...) end
)lua";

}  // namespace quillon::testing
