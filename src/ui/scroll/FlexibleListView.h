#pragma once
/// A long list of text lines in a vertical scroll view that keeps only the lines on screen as text items.

#include <string>
#include <vector>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/text/Text.h"
#include "platform/engine/ui/UIBehaviour.h"
#include "platform/engine/ui/controls/ScrollRect.h"
#include "platform/lua/Sequences.h"

namespace quillon {

/// The caller owns the lines and keeps appending; the view is told of each change, estimates the content
/// height as lines × `lineHeight`, and once a frame, when something changed, makes or recycles items for
/// the lines that overlap the window and lays them by their real wrapped heights. Any number of changes
/// in one frame cost one pass, and a list of any length costs a bounded number of items. Lines are
/// coloured by their log prefix. Content coordinates: y = 0 is the content's top, lines lie below.
/// Main thread only.
class FlexibleListView final : public Extends<FlexibleListView, engine::UIBehaviour> {
 public:
  static const TypeInfo& StaticType();

  using Lines = lua::HostList<std::string>;

  /// The line template: an object with a text, anchored and pivoted at its top.
  Ref<engine::GameObject> itemPrefab;
  bool enableTest = false;
  /// Jump to the newest line whenever the data changes.
  bool autoScroll = true;
  float lineHeight = 20;
  /// Longer lines are cut (UTF-16 units) and end in " ...".
  int32_t maxLineLength = 512;

  /// Shows the caller's own list, which stays shared.
  void SetDatas(Ref<Lines> lines);
  /// Shows a copy of the strings.
  void SetDatas(const std::vector<std::string>& lines);
  void ShowLatestData();
  void OnAddData(int32_t index);
  void OnRemoveData(int32_t index);
  void OnAppendData();
  void SetDirty();
  void onScrollChanged(float value);
  /// Empties the shared list too.
  void ClearData();
  void ClearView();

  /// The lines that have items now: [first, last).
  int32_t FirstVisibleLine() const { return firstVisibleLineNo_; }
  int32_t LastVisibleLine() const { return lastVisibleLineNo_; }
  const std::vector<Ref<engine::Text>>& VisibleItems() const { return visibleItems_; }
  /// Every item made so far, shown or kept for reuse.
  size_t ItemCount() const { return visibleItems_.size() + freeItems_.size(); }

  void Start() override;
  void LateUpdate() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  void OnDestroyed() override;

 private:
  int32_t LineCount() const { return datas_ ? static_cast<int32_t>(datas_->values.size()) : 0; }
  void ResetContentSize();
  void ScrollToBottom();
  Ref<engine::Text> CreateItem(int32_t line);
  void ReleaseItem(const Ref<engine::Text>& item);
  float HeightOf(const engine::Text& item) const;
  void Place(const engine::Text& item, float y) const;
  void ShowPrevLine();
  void ShowNextLine();

  Ref<Lines> datas_;
  int32_t firstVisibleLineNo_ = 0;
  int32_t lastVisibleLineNo_ = 0;
  bool isViewDirty_ = false;
  std::vector<Ref<engine::Text>> visibleItems_;
  std::vector<Ref<engine::Text>> freeItems_;
  Ref<engine::ScrollRect> scrollRect_;
  Ref<engine::Scrollbar> scrollbar_;
  float spanTop_ = 0;
  float spanBottom_ = 0;
};

/// The colour of a log line by its prefix: red for errors, assertions and exceptions, yellow for
/// warnings, white otherwise.
engine::Color LogLineColor(std::string_view line);

}  // namespace quillon
