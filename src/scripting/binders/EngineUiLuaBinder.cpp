/*
 * Registers the UI wraps by the same route as the engine binder: one list, walked by RegisterWraps
 * inside an outer module. The first entry goes into Engine and the rest into Engine.UI, whose
 * dotted path reaches OpenModule whole.
 */
#include "scripting/binders/EngineUiLuaBinder.h"

#include <vector>

#include "scripting/binders/WrapList.h"
#include "scripting/wraps/engine/ui/UiWraps.h"

namespace quillon {

namespace {

// Bases before the classes that derive from them, as in the engine binder's list.
const std::vector<WrapEntry>& EngineUiWraps() {
  static const std::vector<WrapEntry> wraps{
      {"Engine", &wraps::Engine_UiTypesWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_RectTransformWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_GraphicWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_TextWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_ControlWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_LayoutWrap::Register},
      {"Engine.UI", &wraps::Engine_UI_EventDataWrap::Register},
  };
  return wraps;
}

}  // namespace

// Sets no equality base, unlike the engine binder, which has already run on the same state.
void EngineUiLuaBinder::Bind(lua_State* L) {
  lua::Binder binder(L);
  binder.OpenModule("");
  RegisterWraps(binder, EngineUiWraps());
  binder.CloseModule();
}

}  // namespace quillon
