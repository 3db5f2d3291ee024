/*
 * Declares the behaviour that carries a clip's running state and the asset that holds its
 * settings. CreateBehaviour copies the settings across, so a later change to the asset does not
 * reach a behaviour already created.
 */
#pragma once
/// A timeline clip that drives one float property of the colour-grading overlay's shared material.

#include <array>
#include <string>

#include "platform/engine/timeline/PlayableBehaviour.h"
#include "scene/timeline/ColorGradeClipTypes.h"

namespace quillon::ArtTool {

/// The behaviour: works on the shared material, so every user of it sees the change. Main thread.
class ColorGradeShapeCtrlPlayable final
    : public Extends<ColorGradeShapeCtrlPlayable, engine::PlayableBehaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<engine::MeshRenderer> targetRender;
  // Set by the asset after InitData, which does not take it, as are the two start options below.
  MaterialPropertyCalMode mode = MaterialPropertyCalMode::Accum;
  bool enableDefaultStart = false;
  float defaultStart = 0;
  float modeValue = 1;
  Ref<engine::Material> mat;
  // The value at the latest play; Lerp measures from it and FinishRecovery returns to it.
  float startValue = 0;
  // The last value Accum or Lerp computed. In the other two modes it stays at the start value
  // while the material holds modeValue.
  float currValue = 0;
  std::string propName;
  // Either 1 or -1 from the asset's excuteType. Only Accum uses it, so the direction has no effect
  // on the other modes.
  float sign = 1;
  float duration = 0;

  void InitData(Ref<engine::MeshRenderer> renderer, std::string propertyName, float value, float direction);

  void OnGraphStart(engine::Playable& playable) override;
  void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;
  void PrepareFrame(engine::Playable& playable, const engine::FrameData& info) override;
  void OnBehaviourPause(engine::Playable& playable, const engine::FrameData& info) override;
};

/// The clip asset, as the author set it.
class ColorGradeShapeCtrlPlayableAsset final
    : public Extends<ColorGradeShapeCtrlPlayableAsset, engine::PlayableAsset> {
 public:
  static const TypeInfo& StaticType();

  enum class MaterialPropertyType : int32_t {
    ShapeThold = 0,
    ShapeRotater = 1,
    Power = 2,
    FrameAniEnabled = 3
  };

  // Indexed by MaterialPropertyType, so names and enum values must keep the same order: Power is 2
  // and selects "_Power". The last entry is the switch that the frame animation clip also writes.
  std::array<std::string, 4> propertyNames{"_ShapeThold", "_ShapeRotater", "_Power", "_AniEnabled"};
  engine::ExposedReference colorGradingObj;
  MaterialPropertyType propertyType = MaterialPropertyType::ShapeThold;
  MaterialPropertyCalMode caculateMode = MaterialPropertyCalMode::Accum;
  bool enableDefaultStart = false;
  float defaultStart = 0;
  QlPlayableExcuteType excuteType = QlPlayableExcuteType::Forward;
  float modeValue = 1;

  Ref<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableGraph& graph,
                                                 const Ref<engine::GameObject>& owner) override;
};

const TypeInfo& DescribeType(TypeTag<ColorGradeShapeCtrlPlayableAsset::MaterialPropertyType>);

}  // namespace quillon::ArtTool
