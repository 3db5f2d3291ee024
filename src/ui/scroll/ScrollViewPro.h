#pragma once
/// A vertical wheel picker around a scroll rectangle: items bend onto an arc, scale and fade by their
/// distance from a centre line, and the nearest one is the selected item.

#include <vector>

#include "platform/engine/animation/AnimationCurve.h"
#include "platform/engine/input/EventInterfaces.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/lua/LuaRef.h"

namespace quillon {

enum class CenterDefault : int32_t { FirstItem = 0 };

/// The items are the content's children; the first is the template for new ones. Each frame the content
/// moved, the wheel is redrawn and a changed selection (1-based) is told to the Lua callback. At the end
/// of a drag the content glides so that the selected item sits on the centre line. Main thread only.
class ScrollViewPro final : public Extends<ScrollViewPro, engine::Behaviour>, public engine::IEndDragHandler {
 public:
  static const TypeInfo& StaticType();

  Ref<lua::LuaFunction> luaCallback;
  Ref<engine::RectTransform> m_content;
  Ref<engine::RectTransform> m_mask;
  CenterDefault centerDefault = CenterDefault::FirstItem;
  Ref<engine::AnimationCurve> scaleCurve;
  Ref<engine::AnimationCurve> positCurve;
  Ref<engine::AnimationCurve> alphaCurve;
  std::vector<Ref<engine::Transform>> scrollViewItems;
  std::vector<Ref<engine::Text>> textInViewItems;
  std::vector<float> alphaList;
  std::vector<engine::Color> m_colors;
  int32_t _circleRadius = 580;
  int32_t _circleOffset = -580;

  void OnPageChange(Ref<lua::LuaFunction> function) { luaCallback = std::move(function); }
  void SetItemCount(int32_t count);
  void SetFocusPage(int32_t pageId);
  void RefreshLayout();
  void UpdateDisplay();
  bool CheckInit() const;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  /// The selected item, 1-based; 0 before the first selection.
  int32_t CenterItemId() const { return centerItemId_; }

  void Awake() override;
  void Update() override;

 protected:
  void OnDestroyed() override;

 private:
  Ref<engine::ScrollRect> scrollRect_;
  engine::Vector3 positCenter_;
  engine::Vector3 prevPosition_;
  engine::Vector3 initPosition_;
  bool init_ = false;
  int32_t showCount_ = 0;
  int32_t itemHeight_ = 0;
  int32_t centerItemId_ = 0;
  int32_t halfViewHeight_ = 0;  // the mask's full height, as the wheel has always read it
};

/// Turns a horizontal drag into a page-turn report to a Lua function; it moves nothing itself.
class ScrollPage final : public Extends<ScrollPage, engine::Behaviour>,
                         public engine::IBeginDragHandler,
                         public engine::IEndDragHandler {
 public:
  static const TypeInfo& StaticType();

  /// The least drag, as a fraction of the view width.
  float pageThreshold = 0.2f;
  Ref<engine::RectTransform> rectTransform;
  float viewWidth = 0;
  float startDragPos = 0;
  Ref<lua::LuaFunction> luaCallback;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  /// Logs the turn and tells the callback (true for a leftward drag).
  void TurnPage(bool isLeft);
  void SetCallback(Ref<lua::LuaFunction> function) { luaCallback = std::move(function); }

  void Awake() override;

 protected:
  void OnDestroyed() override;

 private:
  float LocalX(const engine::PointerEventData& eventData) const;
};

/// The numbers of the scroll rectangle's movement types, for the scripts.
class ScrollRectMoveMentType final : public Extends<ScrollRectMoveMentType, engine::Behaviour> {
 public:
  static const TypeInfo& StaticType();
  static int32_t getUnrestricted() { return 0; }
  static int32_t getElastic() { return 1; }
  static int32_t getClamped() { return 2; }
};

const TypeInfo& DescribeType(TypeTag<CenterDefault>);

}  // namespace quillon
