/*
 * Animates one float of a shared material in one of four modes. The asset fills the behaviour
 * through InitData and then sets its mode and start options directly. OnGraphStart fetches the
 * material and the clip length, OnBehaviourPlay fixes the start value, PrepareFrame moves the
 * value in the Accum and Lerp modes, and OnBehaviourPause settles the end. Without a renderer or
 * material the play, frame and pause callbacks do nothing.
 */
#include "scene/timeline/ColorGradeShapeCtrlPlayable.h"

#include <algorithm>

#include "platform/engine/timeline/Playable.h"

namespace quillon::ArtTool {

const TypeInfo& ColorGradeShapeCtrlPlayable::StaticType() {
  static const TypeInfo type = ClassBuilder<ColorGradeShapeCtrlPlayable, engine::PlayableBehaviour>(
                                   "Quillon.ArtTool.ColorGradeShapeCtrlPlayable")
                                   .Build();
  return type;
}

void ColorGradeShapeCtrlPlayable::InitData(Ref<engine::MeshRenderer> renderer, std::string propertyName,
                                           float value, float direction) {
  targetRender = std::move(renderer);
  propName = std::move(propertyName);
  modeValue = value;
  sign = direction;
}

// The material is fetched here, not in InitData, so mat stays null until the graph starts.
void ColorGradeShapeCtrlPlayable::OnGraphStart(engine::Playable& playable) {
  mat = targetRender ? targetRender->SharedMaterial() : nullptr;
  duration = playable.GetDuration();
}

void ColorGradeShapeCtrlPlayable::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
  if (!mat) return;
  float start;
  // A default start is written to the material at once. FinishRecovery therefore goes back to
  // defaultStart, not to what the material held before the clip. Without it, each play starts from
  // the material's present value, so replayed Accum clips build on one another.
  if (enableDefaultStart) {
    mat->SetFloat(propName, defaultStart);
    start = defaultStart;
  } else {
    start = mat->GetFloat(propName);
  }
  startValue = currValue = start;
  if (mode == MaterialPropertyCalMode::Once || mode == MaterialPropertyCalMode::FinishRecovery) {
    mat->SetFloat(propName, modeValue);
  }
}

void ColorGradeShapeCtrlPlayable::PrepareFrame(engine::Playable& playable, const engine::FrameData& info) {
  if (!mat) return;
  if (mode == MaterialPropertyCalMode::Accum) {
    // Adds to the behaviour's own running value instead of reading the material back, so a change
    // made elsewhere during the clip is overwritten. With modeValue 2, a frame of 0.02 and sign -1
    // the step is -0.04.
    currValue += sign * info.deltaTime * modeValue;
    mat->SetFloat(propName, currValue);
  } else if (mode == MaterialPropertyCalMode::Lerp) {
    // From a start of 0.2 to a target of 1 over a duration of 4, time 1 gives t = 0.25 and the
    // value 0.4. A clip without a length takes t = 1 and is at its target from the first frame.
    float t = duration > 0 ? std::clamp(playable.GetTime() / duration, 0.0f, 1.0f) : 1.0f;
    currValue = startValue + (modeValue - startValue) * t;
    mat->SetFloat(propName, currValue);
  }
}

void ColorGradeShapeCtrlPlayable::OnBehaviourPause(engine::Playable& playable, const engine::FrameData&) {
  if (!mat) return;
  // Restores on every pause, not just at the clip's end. The next play then finds the start value
  // again and applies modeValue anew.
  if (mode == MaterialPropertyCalMode::FinishRecovery) mat->SetFloat(propName, startValue);
  // The last frame inside the clip falls short of its end by up to a frame: a clip that ran out reaches
  // its target. A pause inside the clip leaves the value where it was.
  if (mode == MaterialPropertyCalMode::Lerp && duration > 0 && playable.GetTime() >= duration) {
    currValue = modeValue;
    mat->SetFloat(propName, currValue);
  }
}

const TypeInfo& DescribeType(TypeTag<ColorGradeShapeCtrlPlayableAsset::MaterialPropertyType>) {
  using Type = ColorGradeShapeCtrlPlayableAsset::MaterialPropertyType;
  static const TypeInfo type =
      EnumBuilder<Type>("Quillon.ArtTool.ColorGradeShapeCtrlPlayableAsset.MaterialPropertyType")
          .Value("ShapeThold", Type::ShapeThold)
          .Value("ShapeRotater", Type::ShapeRotater)
          .Value("Power", Type::Power)
          .Value("FrameAniEnabled", Type::FrameAniEnabled)
          .Build();
  return type;
}

const TypeInfo& ColorGradeShapeCtrlPlayableAsset::StaticType() {
  using Self = ColorGradeShapeCtrlPlayableAsset;
  static const TypeInfo type =
      ClassBuilder<Self, engine::PlayableAsset>("Quillon.ArtTool.ColorGradeShapeCtrlPlayableAsset")
          .Field("colorGradingObj", &Self::colorGradingObj)
          .Field("propertyType", &Self::propertyType)
          .Field("caculateMode", &Self::caculateMode)
          .Field("enableDefaultStart", &Self::enableDefaultStart)
          .Field("defaultStart", &Self::defaultStart)
          .Field("excuteType", &Self::excuteType)
          .Field("modeValue", &Self::modeValue)
          .Build();
  return type;
}

Ref<engine::PlayableBehaviour> ColorGradeShapeCtrlPlayableAsset::CreateBehaviour(
    engine::PlayableGraph& graph, const Ref<engine::GameObject>&) {
  Ref<ColorGradeShapeCtrlPlayable> behaviour = MakeRef<ColorGradeShapeCtrlPlayable>();
  // A negative propertyType turns into a huge size_t, so values out of range on either side end at
  // the last name: 7 and -1 both give index 3.
  size_t index = std::min(static_cast<size_t>(propertyType), propertyNames.size() - 1);
  behaviour->InitData(ResolveOverlay(colorGradingObj, graph), propertyNames[index], modeValue,
                      excuteType == QlPlayableExcuteType::Back ? -1.0f : 1.0f);
  behaviour->mode = caculateMode;
  behaviour->enableDefaultStart = enableDefaultStart;
  behaviour->defaultStart = defaultStart;
  return behaviour;
}

}  // namespace quillon::ArtTool
