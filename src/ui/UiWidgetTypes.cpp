/*
 * Enters the UI widget types, a few value types and the engine's video player in the type
 * registry. Each type supplies its own description, and the registration looks up the full name
 * before adding it, so a repeated call finds the earlier entries and adds nothing. No widget is
 * created here; only descriptions are passed on.
 */
#include "ui/UiWidgetTypes.h"
#include "platform/engine/video/VideoPlayer.h"
#include "ui/adapters/SafeAreaPanel.h"
#include "ui/adapters/ScreenAdapters.h"
#include "ui/boards/TopboardFollow.h"
#include "ui/controls/BetterToggleGroup.h"
#include "ui/controls/ButtonPro.h"
#include "ui/controls/ProgressTimer.h"
#include "ui/controls/UIChangeOrder.h"
#include "ui/effects/BloodImage.h"
#include "ui/effects/ImageColdDown.h"
#include "ui/effects/ImageGradient.h"
#include "ui/effects/ImageMesh.h"
#include "ui/effects/UIFrameAnimation.h"
#include "ui/effects/UIGammaCorrection.h"
#include "ui/effects/UIGray.h"
#include "ui/effects/UIParticleScale.h"
#include "ui/effects/WaveBar.h"
#include "ui/gif/GifPlayer.h"
#include "ui/input/ClickEventListener.h"
#include "ui/input/ClickPanel.h"
#include "ui/input/Joystick.h"
#include "ui/input/KeyEvent.h"
#include "ui/input/KeyEventDispatcher.h"
#include "ui/input/MouseCtrlSwitchImage.h"
#include "ui/input/MouseEventListener.h"
#include "ui/input/PressButton.h"
#include "ui/input/TouchIgnore.h"
#include "ui/input/UITouchPad.h"
#include "ui/layout/FlowLayoutGroup.h"
#include "ui/overlays/DeviceDisplay.h"
#include "ui/overlays/IMUIManager.h"
#include "ui/richtext/SpriteText.h"
#include "ui/scroll/FlexibleListView.h"
#include "ui/scroll/ScrollViewPro.h"
#include "ui/text/IME.h"
#include "ui/text/InputCheck.h"
#include "ui/text/InputFieldWrapper.h"
#include "ui/text/TextGradient.h"
#include "ui/text/TextPro.h"
#include "ui/text/TypeWriter.h"
#include "ui/video/PlayVideo.h"
#include "ui/video/SkipVideo.h"
#include "ui/widgets/ImagePro.h"

namespace quillon {

namespace {

// Expands the type list into an array of description pointers and walks it from left to right. The
// registry receives the object that StaticType returns by reference, so that object must outlive
// the registration, as a function-local static does.
template <class... T>
void AddMissing() {
  for (const TypeInfo* type : {&T::StaticType()...}) {
    // The name alone decides: an entry already present under the same full name stays, and the new
    // description is dropped.
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
}

}  // namespace

void RegisterUiWidgetTypes() {
  // These four are described through TypeOf, not through a StaticType member, so they cannot join
  // the list below. FillMode, for one, is an enum and can have no member functions.
  for (const TypeInfo* type : {&TypeOf<TiledExType>(), &TypeOf<CenterDefault>(),
                               &TypeOf<FillParentAdapter::FillMode>(), &TypeOf<engine::VideoSource>()}) {
    if (TypeRegistry::Find(type->fullName) == nullptr) TypeRegistry::Add(*type);
  }
  // A new widget needs its header included above, a StaticType and a place in this list. Abstract
  // types such as TopboardFollowBase may stand here too, because no instance is made.
  AddMissing<engine::VideoPlayer, IMUIManager, IMUIBase, DeviceDisplay, PlayVideo, SkipVideoV2, SkipVideo,
             GifPlayer, Topboard3DCanvas, TopboardFollowBase, TopboardFollow, TopboardFollow3D, SafeAreaPanel,
             PlaneAdapt, StretchFullScreenAdapt, QuadFullScreenAdapt, FullScreenImageAdapt, FillParentAdapter,
             ImagePro, ScrollViewPro, ScrollPage, ScrollRectMoveMentType, FlexibleListView, ImageMesh,
             ImageGradient, ImageColdDown, UIGray, UIGammaCorrection, UIGammaCorrectionEx, BloodImage,
             WaveBar, UIFrameAnimation, UIParticleScale, ButtonPro, BetterToggleGroup, UIChangeOrder,
             ProgressTimer, FlowLayoutGroup, Joystick, SpriteText, TextPro, TypeWriter, TextGradient, IME,
             InputCheck, InputFieldWrapper, ClickEventListener, MouseEventListener, ClickPanel, TouchIgnore,
             TouchIgnoreRect, TouchIgnoreUI, PressButton, DelayedClickBtn, SharpBtnClick,
             MouseCtrlSwitchImage, UITouchPad, KeyEvent, KeyEventDispatcher>();
}

}  // namespace quillon
