/*
 * Publishes the widgets, boards, lists, scroll views and video controls to Lua. Each Register
 * describes one class in a single chain: its base, its methods, its fields and its computed
 * properties, closed by End. Fields bound as variables are read and written directly, with no code
 * run on the way, whereas properties and getters pass through a function. The adapters at the top
 * cover what a plain member pointer cannot express: a second name for a field, a choice between
 * overloads, an event passed by reference, and an event object that scripts hold through a handle.
 */
#include "scripting/wraps/UiWidgetWraps.h"

#include "platform/engine/input/EventData.h"
#include "platform/lua/Sequences.h"
#include "scripting/binders/EngineValueForms.h"
#include "scripting/wraps/engine/ui/UiEventHandle.h"
#include "ui/adapters/SafeAreaPanel.h"
#include "ui/boards/TopboardFollow.h"
#include "ui/controls/BetterToggleGroup.h"
#include "ui/controls/ProgressTimer.h"
#include "ui/effects/ImageColdDown.h"
#include "ui/effects/UIGray.h"
#include "ui/effects/WaveBar.h"
#include "ui/gif/GifPlayer.h"
#include "ui/layout/FlowLayoutGroup.h"
#include "ui/overlays/DeviceDisplay.h"
#include "ui/overlays/IMUIManager.h"
#include "ui/scroll/FlexibleListView.h"
#include "ui/scroll/ScrollViewPro.h"
#include "ui/video/SkipVideo.h"

namespace quillon {

using engine::PointerEventData;
using engine::Transform;
using engine::Vector3;

namespace {

// The followers' capitalised properties are the fields under a second name.
template <class T>
Ref<Transform> TargetOf(T& board) {
  // Reads the member that is also bound as the lower-case target, so both script names show one
  // value.
  return board.target;
}
// Stores the reference and does nothing else: the board is not moved or refreshed by the
// assignment. The reference arrives by value and is moved, which saves a second count change.
template <class T>
void SetTarget(T& board, Ref<Transform> target) {
  board.target = std::move(target);
}
// Returns a copy of the vector, so changing a component of the result leaves the board as it was;
// the whole offset has to be assigned back.
template <class T>
Vector3 OffsetOf(T& board) {
  return board.offset;
}
// Replaces the whole offset. Writing Offset or offset has the same effect, as both end in this one
// field.
template <class T>
void SetOffset(T& board, Vector3 offset) {
  board.offset = offset;
}
// Pins the script method to the form taking one float, with the time step supplied by the caller.
// One template serves both board types, which are bound separately and share only their member
// names here.
template <class T>
void UpdateFollow(T& board, float deltaTime) {
  board.UpdateFollow(deltaTime);
}
// The 3D board obtains its camera from a call instead of a bound field, so scripts get a getter
// and cannot assign it.
Ref<engine::Camera> Board3DCamera(TopboardFollow3D& board) { return board.Camera(); }

// Hands on the caller's own list object; no lines are copied at this step.
void SetDatasList(FlexibleListView& view, Ref<FlexibleListView::Lines> lines) {
  view.SetDatas(std::move(lines));
}
// Takes a vector of strings built for this call, so later changes to the script's table do not
// reach it. Use the list form when the lines should stay one shared object.
void SetDatasTable(FlexibleListView& view, std::vector<std::string> lines) { view.SetDatas(lines); }

// With a single argument the value is the total, so Play(10) starts a cooldown of 10.
void PlayFull(ImageColdDown& cooldown, float total) { cooldown.Play(total); }
// The remaining time comes first. Play(3, 10) means 3 left out of 10, so adding a second argument
// changes the meaning of the first one.
void PlayPart(ImageColdDown& cooldown, float remain, float total) { cooldown.Play(remain, total); }

// Scripts hold the event through a counted reference while the C++ handler takes a plain one; this
// adapter and the two page adapters below bridge the difference.
void WheelEndDrag(ScrollViewPro& wheel, Ref<PointerEventData> data) { wheel.OnEndDrag(*data); }
void PageBeginDrag(ScrollPage& page, Ref<PointerEventData> data) { page.OnBeginDrag(*data); }
void PageEndDrag(ScrollPage& page, Ref<PointerEventData> data) { page.OnEndDrag(*data); }

using ToggleChangedHandle = wraps::UiEventHandle<int32_t>;
// A group without an event reads as nil. Otherwise a new handle is built on each read, holding a
// reference to the event as its owner as well as the event itself. The local copy of the reference
// keeps the event alive while the handle is made.
Ref<ToggleChangedHandle> ToggleChangedOf(BetterToggleGroup& group) {
  Ref<ToggleChangedEvent> event = group.onToggleChanged;
  return event ? MakeRef<ToggleChangedHandle>(event, *event) : nullptr;
}
/// Another group's event makes the two tell the same listeners; nil leaves the group telling no one.
void SetToggleChanged(BetterToggleGroup& group, Ref<ToggleChangedHandle> handle) {
  // ToggleChangedHandle is only an alias for the handle of int32_t events, so its type does not
  // prove where it came from. The owner is therefore converted to ToggleChangedEvent, and a null
  // result marks a handle from some other kind of event.
  Ref<ToggleChangedEvent> event = handle ? handle->owner().As<ToggleChangedEvent>() : nullptr;
  // A nil handle passes this test and goes on to clear the event. Throwing before the assignment
  // means a rejected handle leaves the group's present event and its listeners in place.
  if (handle && !event) throw ArgumentError("onToggleChanged takes the onToggleChanged of a toggle group");
  group.onToggleChanged = std::move(event);
}

}  // namespace

void Quillon_IMUIBaseWrap::Register(lua::Binder& binder) {
  // Has no members of its own to offer; it gives DeviceDisplay a registered base to name.
  binder.Class<IMUIBase, engine::Behaviour>("IMUIBase").End();
}

void Quillon_IMUIManagerWrap::Register(lua::Binder& binder) {
  // Clear, IsVisible and SetVisible are called on the class, while listenerCount belongs to an
  // object, which scripts can reach through instance. That property has no setter.
  binder.Class<IMUIManager, engine::Behaviour>("IMUIManager")
      .Function("Clear", &IMUIManager::Clear)
      .Function("IsVisible", &IMUIManager::IsVisible)
      .Function("SetVisible", &IMUIManager::SetVisible)
      .Variable("listenerCount", &IMUIManager::listenerCount)
      .StaticProperty("instance", &IMUIManager::instance)
      .End();
}

void Quillon_DeviceDisplayWrap::Register(lua::Binder& binder) {
  // The base is IMUIBase and not Behaviour directly, which keeps the script hierarchy in line with
  // the registration above.
  binder.Class<DeviceDisplay, IMUIBase>("DeviceDisplay")
      .Method("StartShow", &DeviceDisplay::StartShow)
      .Method("StopShow", &DeviceDisplay::StopShow)
      .Method("SetText", &DeviceDisplay::SetText)
      .Variable("fontSize", &DeviceDisplay::fontSize)
      .End();
}

void Quillon_SafeAreaPanelWrap::Register(lua::Binder& binder) {
  // currentSafeArea and currentScreenSize are plain variables. Writing them from a script changes
  // the stored values only; ApplySafeArea is a separate call.
  binder.Class<SafeAreaPanel, engine::Behaviour>("SafeAreaPanel")
      .Method("SetNotchScreenByForce", &SafeAreaPanel::SetNotchScreenByForce)
      .Method("SetDefaultNotchHeight", &SafeAreaPanel::SetDefaultNotchHeight)
      .Method("ApplySafeArea", &SafeAreaPanel::ApplySafeArea)
      .Variable("showLog", &SafeAreaPanel::showLog)
      .Variable("isAllowY", &SafeAreaPanel::isAllowY)
      .Variable("currentSafeArea", &SafeAreaPanel::currentSafeArea)
      .Variable("currentScreenSize", &SafeAreaPanel::currentScreenSize)
      .End();
}

void Quillon_Topboard3DCanvasWrap::Register(lua::Binder& binder) {
  // The key viewSpacleWidth follows the field's spelling, while TopboardFollow3D uses
  // viewSpaceWidth. Scripts must use each name exactly as bound, so changing either string breaks
  // its callers.
  binder.Class<Topboard3DCanvas, engine::Behaviour>("Topboard3DCanvas")
      .Variable("viewSpacleWidth", &Topboard3DCanvas::viewSpacleWidth)
      .Variable("worldCamera", &Topboard3DCanvas::worldCamera)
      .Variable("canvas", &Topboard3DCanvas::canvas)
      .End();
}

void Quillon_TopboardFollowWrap::Register(lua::Binder& binder) {
  // Visibility can be reached in two ways: SetViewVisible and SetScreenVisible run the board's
  // methods, while writing isViewVisible or isScreenVisible sets the field alone. Target and
  // Offset are the second names served by the adapters above.
  binder.Class<TopboardFollow, UpdateBehaviourAtStart>("TopboardFollow")
      .Method("RefreshGraphics", &TopboardFollow::RefreshGraphics)
      .Method("ToScreenPosition", &TopboardFollow::ToScreenPosition)
      .Method("UpdateFollow", &UpdateFollow<TopboardFollow>)
      .Method("SetViewVisible", &TopboardFollow::SetViewVisible)
      .Method("SetScreenVisible", &TopboardFollow::SetScreenVisible)
      .Method("UpdateVisible", &TopboardFollow::UpdateVisible)
      .Variable("target", &TopboardFollow::target)
      .Variable("offset", &TopboardFollow::offset)
      .Variable("smooth", &TopboardFollow::smooth)
      .Variable("smoothThreshold", &TopboardFollow::smoothThreshold)
      .Variable("enableSmooth", &TopboardFollow::enableSmooth)
      .Variable("worldCamera", &TopboardFollow::worldCamera)
      .Variable("canvasTransform", &TopboardFollow::canvasTransform)
      .Variable("isViewVisible", &TopboardFollow::isViewVisible)
      .Variable("isScreenVisible", &TopboardFollow::isScreenVisible)
      .Property("Target", &TargetOf<TopboardFollow>, &SetTarget<TopboardFollow>)
      .Property("Offset", &OffsetOf<TopboardFollow>, &SetOffset<TopboardFollow>)
      .End();
}

void Quillon_TopboardFollow3DWrap::Register(lua::Binder& binder) {
  // Mirrors the TopboardFollow registration so that scripts can drive either board alike; a member
  // added to one usually belongs in both. The differences are canvas3D and viewSpaceWidth, which
  // exist only here, and worldCamera, which is read-only here and assignable there.
  binder.Class<TopboardFollow3D, UpdateBehaviourAtStart>("TopboardFollow3D")
      .Method("RefreshGraphics", &TopboardFollow3D::RefreshGraphics)
      .Method("ToScreenPosition", &TopboardFollow3D::ToScreenPosition)
      .Method("UpdateFollow", &UpdateFollow<TopboardFollow3D>)
      .Method("SetViewVisible", &TopboardFollow3D::SetViewVisible)
      .Method("SetScreenVisible", &TopboardFollow3D::SetScreenVisible)
      .Method("UpdateVisible", &TopboardFollow3D::UpdateVisible)
      .Variable("target", &TopboardFollow3D::target)
      .Variable("offset", &TopboardFollow3D::offset)
      .Variable("smooth", &TopboardFollow3D::smooth)
      .Variable("smoothThreshold", &TopboardFollow3D::smoothThreshold)
      .Variable("enableSmooth", &TopboardFollow3D::enableSmooth)
      .Variable("canvasTransform", &TopboardFollow3D::canvasTransform)
      .Variable("canvas3D", &TopboardFollow3D::canvas3D)
      .Variable("isViewVisible", &TopboardFollow3D::isViewVisible)
      .Variable("isScreenVisible", &TopboardFollow3D::isScreenVisible)
      .Variable("viewSpaceWidth", &TopboardFollow3D::viewSpaceWidth)
      .Property("Target", &TargetOf<TopboardFollow3D>, &SetTarget<TopboardFollow3D>)
      .Property("Offset", &OffsetOf<TopboardFollow3D>, &SetOffset<TopboardFollow3D>)
      .Getter("worldCamera", &Board3DCamera)
      .End();
}

void WaveBarWrap::Register(lua::Binder& binder) {
  binder.Class<WaveBar, engine::Behaviour>("WaveBar").Method("SetValue", &WaveBar::SetValue).End();
}

void Quillon_BetterToggleGroupWrap::Register(lua::Binder& binder) {
  // onToggleChanged is a property and not a variable because scripts see a handle, not the event
  // reference itself. Assigning one group's handle to another makes both hold the same event
  // object.
  binder.Class<BetterToggleGroup, engine::Behaviour>("BetterToggleGroup")
      .Method("GetToggle", &BetterToggleGroup::GetToggle)
      .Method("GetToggleIndex", &BetterToggleGroup::GetToggleIndex)
      .Method("SetActiveToggle", &BetterToggleGroup::SetActiveToggle)
      .Method("GetActiveToggle", &BetterToggleGroup::GetActiveToggle)
      .Method("AddToggle", &BetterToggleGroup::AddToggle)
      .Method("RemoveToggle", &BetterToggleGroup::RemoveToggle)
      .Property("onToggleChanged", &ToggleChangedOf, &SetToggleChanged)
      .End();
}

void Quillon_FlexibleListViewWrap::Register(lua::Binder& binder) {
  // Both forms of SetDatas take one argument, so they can be told apart only by its type: a Lines
  // object or a table of strings. This differs from Play on ImageColdDown, where the count
  // decides.
  binder.Class<FlexibleListView, engine::UIBehaviour>("FlexibleListView")
      .Method("ShowLatestData", &FlexibleListView::ShowLatestData)
      .Method("SetDatas", &SetDatasList, &SetDatasTable)
      .Method("OnAddData", &FlexibleListView::OnAddData)
      .Method("OnRemoveData", &FlexibleListView::OnRemoveData)
      .Method("OnAppendData", &FlexibleListView::OnAppendData)
      .Method("SetDirty", &FlexibleListView::SetDirty)
      .Method("onScrollChanged", &FlexibleListView::onScrollChanged)
      .Method("ClearView", &FlexibleListView::ClearView)
      .Method("ClearData", &FlexibleListView::ClearData)
      .Variable("itemPrefab", &FlexibleListView::itemPrefab)
      .Variable("enableTest", &FlexibleListView::enableTest)
      .Variable("autoScroll", &FlexibleListView::autoScroll)
      .Variable("lineHeight", &FlexibleListView::lineHeight)
      .Variable("maxLineLength", &FlexibleListView::maxLineLength)
      .End();
}

void Quillon_FlowLayoutGroupWrap::Register(lua::Binder& binder) {
  // The spacing and expansion settings are direct field writes, and nothing in this binding calls
  // SetLayout after them. The random spacing bounds are two separate fields, so no check here
  // keeps the minimum below the maximum.
  binder.Class<FlowLayoutGroup, engine::LayoutGroup>("FlowLayoutGroup")
      .Method("SetLayout", &FlowLayoutGroup::SetLayout)
      .Method("GetGreatestMinimumChildWidth", &FlowLayoutGroup::GetGreatestMinimumChildWidth)
      .Variable("SpacingX", &FlowLayoutGroup::SpacingX)
      .Variable("SpacingY", &FlowLayoutGroup::SpacingY)
      .Variable("ExpandHorizontalSpacing", &FlowLayoutGroup::ExpandHorizontalSpacing)
      .Variable("ChildForceExpandWidth", &FlowLayoutGroup::ChildForceExpandWidth)
      .Variable("ChildForceExpandHeight", &FlowLayoutGroup::ChildForceExpandHeight)
      .Variable("IsRandomSpacingX", &FlowLayoutGroup::IsRandomSpacingX)
      .Variable("RandomSpacingX_min", &FlowLayoutGroup::RandomSpacingX_min)
      .Variable("RandomSpacingX_max", &FlowLayoutGroup::RandomSpacingX_max)
      .End();
}

void Quillon_ImageColdDownWrap::Register(lua::Binder& binder) {
  // Play picks its form by argument count. isPlaying has only a getter, so a script changes it
  // through the class's methods and not by assignment.
  binder.Class<ImageColdDown, engine::Behaviour>("ImageColdDown")
      .Method("GetRemainTime", &ImageColdDown::GetRemainTime)
      .Method("Play", &PlayFull, &PlayPart)
      .Method("Stop", &ImageColdDown::Stop)
      .Method("SetMaterial", &ImageColdDown::SetMaterial)
      .Variable("image", &ImageColdDown::image)
      .Variable("cdMaterial", &ImageColdDown::cdMaterial)
      .Variable("manageClick", &ImageColdDown::manageClick)
      .Variable("anticlockwise", &ImageColdDown::anticlockwise)
      .Getter("isPlaying", &ImageColdDown::isPlaying)
      .End();
}

void Quillon_ScrollPageWrap::Register(lua::Binder& binder) {
  // The drag methods use the adapters that unpack the event; TurnPage and SetCallback are bound
  // directly.
  binder.Class<ScrollPage, engine::Behaviour>("ScrollPage")
      .Method("OnBeginDrag", &PageBeginDrag)
      .Method("OnEndDrag", &PageEndDrag)
      .Method("TurnPage", &ScrollPage::TurnPage)
      .Method("SetCallback", &ScrollPage::SetCallback)
      .Variable("pageThreshold", &ScrollPage::pageThreshold)
      .End();
}

void Quillon_ScrollViewProWrap::Register(lua::Binder& binder) {
  // The keys with m_ and a leading underscore are part of the script interface just like the
  // others. A field can be renamed in C++ as long as its string here stays the same. Of the drag
  // events, only the end of a drag is bound for this view.
  binder.Class<ScrollViewPro, engine::Behaviour>("ScrollViewPro")
      .Method("OnEndDrag", &WheelEndDrag)
      .Method("OnPageChange", &ScrollViewPro::OnPageChange)
      .Method("SetFocusPage", &ScrollViewPro::SetFocusPage)
      .Method("SetItemCount", &ScrollViewPro::SetItemCount)
      .Variable("m_content", &ScrollViewPro::m_content)
      .Variable("m_mask", &ScrollViewPro::m_mask)
      .Variable("centerDefault", &ScrollViewPro::centerDefault)
      .Variable("scaleCurve", &ScrollViewPro::scaleCurve)
      .Variable("positCurve", &ScrollViewPro::positCurve)
      .Variable("alphaCurve", &ScrollViewPro::alphaCurve)
      .Variable("scrollViewItems", &ScrollViewPro::scrollViewItems)
      .Variable("textInViewItems", &ScrollViewPro::textInViewItems)
      .Variable("alphaList", &ScrollViewPro::alphaList)
      .Variable("m_colors", &ScrollViewPro::m_colors)
      .Variable("_circleRadius", &ScrollViewPro::_circleRadius)
      .Variable("_circleOffset", &ScrollViewPro::_circleOffset)
      .End();
}

void Quillon_UIGrayWrap::Register(lua::Binder& binder) {
  // GetIsInit is a method, so scripts call it with parentheses, unlike the isPlaying getter of
  // ImageColdDown.
  binder.Class<UIGray, engine::Behaviour>("UIGray")
      .Method("Init", &UIGray::Init)
      .Method("SetGray", &UIGray::SetGray)
      .Method("GetIsInit", &UIGray::GetIsInit)
      .Variable("grayMat", &UIGray::grayMat)
      .End();
}

void Quillon_GifPlayerWrap::Register(lua::Binder& binder) {
  // gifPath, image and isAtlas are bare fields: assigning a path here does not itself start any
  // loading.
  binder.Class<GifPlayer, engine::Behaviour>("GifPlayer")
      .Method("SetGifTexureList", &GifPlayer::SetGifTexureList)
      .Variable("image", &GifPlayer::image)
      .Variable("gifPath", &GifPlayer::gifPath)
      .Variable("isAtlas", &GifPlayer::isAtlas)
      .End();
}

void Quillon_SkipVideoWrap::Register(lua::Binder& binder) {
  // Derives from LuaBehaviour, unlike SkipVideoV2, so the two are not interchangeable where a
  // script expects that base. ShowGUI and CanShowGUI are methods, while m_bShowGui and
  // m_bCanShowGui are fields.
  binder.Class<SkipVideo, LuaBehaviour>("SkipVideo")
      .Method("ShowGUI", &SkipVideo::ShowGUI)
      .Method("CanShowGUI", &SkipVideo::CanShowGUI)
      .Variable("btnTexture", &SkipVideo::btnTexture)
      .Variable("MySkin", &SkipVideo::MySkin)
      .Variable("m_bShowGui", &SkipVideo::m_bShowGui)
      .Variable("m_bCanShowGui", &SkipVideo::m_bCanShowGui)
      .Variable("skipCallBack", &SkipVideo::skipCallBack)
      .End();
}

void Quillon_SkipVideoV2Wrap::Register(lua::Binder& binder) {
  // Offers two separate callback fields, skipCallBack and luaCallBack; setting one leaves the
  // other untouched. CanSkip is the method and m_bCanSkip the field.
  binder.Class<SkipVideoV2, engine::Behaviour>("SkipVideoV2")
      .Method("Init", &SkipVideoV2::Init)
      .Method("CanSkip", &SkipVideoV2::CanSkip)
      .Variable("m_skipBtn", &SkipVideoV2::m_skipBtn)
      .Variable("m_skipBtnIcon", &SkipVideoV2::m_skipBtnIcon)
      .Variable("m_bCurShowBtnIcon", &SkipVideoV2::m_bCurShowBtnIcon)
      .Variable("m_bCanSkip", &SkipVideoV2::m_bCanSkip)
      .Variable("skipCallBack", &SkipVideoV2::skipCallBack)
      .Variable("luaCallBack", &SkipVideoV2::luaCallBack)
      .End();
}

void ProgressTimerWrap::Register(lua::Binder& binder) {
  // Method names start in lower case here but MaskImage does not; Lua keys are case-sensitive, so
  // scripts must match them exactly.
  binder.Class<ProgressTimer, engine::Behaviour>("ProgressTimer")
      .Method("playRadial", &ProgressTimer::playRadial)
      .Method("isInProgress", &ProgressTimer::isInProgress)
      .Method("stop", &ProgressTimer::stop)
      .Variable("MaskImage", &ProgressTimer::MaskImage)
      .End();
}

void ScrollRectMoveMentTypeWrap::Register(lua::Binder& binder) {
  // The three getters are bound as functions, so scripts call them on the class without having a
  // component.
  binder.Class<ScrollRectMoveMentType, engine::Behaviour>("ScrollRectMoveMentType")
      .Function("getUnrestricted", &ScrollRectMoveMentType::getUnrestricted)
      .Function("getClamped", &ScrollRectMoveMentType::getClamped)
      .Function("getElastic", &ScrollRectMoveMentType::getElastic)
      .End();
}

}  // namespace quillon
