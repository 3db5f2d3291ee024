#pragma once
/// The component that plays a timeline on its object.

#include <memory>
#include <string>
#include <string_view>

#include "base/OrderedMap.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/timeline/PlayableAsset.h"

namespace quillon::engine {

/// What a director does at the end of its asset.
enum class DirectorWrapMode : int32_t { Hold = 0, Loop = 1, None = 2 };

/// Builds a graph of its asset at Play and advances it each frame by the scaled frame time, after
/// Update. The reference table binds exposed names to objects for the asset's clips. Destroying the
/// director, or Stop, destroys the graph. Main thread.
class PlayableDirector final : public Extends<PlayableDirector, Behaviour> {
 public:
  static const TypeInfo& StaticType();

  Ref<PlayableAsset> playableAsset;
  bool playOnAwake = true;
  DirectorWrapMode extrapolationMode = DirectorWrapMode::None;

  void Play();
  /// Holds the graph where it is; Resume or Play goes on from there.
  void Pause();
  void Resume();
  void Stop();
  /// Evaluates the graph at its current time without moving it.
  void Evaluate();
  bool IsPlaying() const noexcept { return graph_ && graph_->IsPlaying(); }
  /// Seconds into the asset.
  float Time() const noexcept { return graph_ ? graph_->Time() : time_; }
  void SetTime(float time);
  float Duration() const { return playableAsset ? playableAsset->Duration() : 0.0f; }
  /// The graph while one is built, else null.
  PlayableGraph* Graph() const noexcept { return graph_.get(); }

  void SetReferenceValue(std::string name, Ref<Object> value) {
    references_[std::move(name)] = std::move(value);
  }
  void ClearReferenceValue(std::string_view name) { references_.erase(std::string(name)); }
  Ref<Object> GetReferenceValue(std::string_view name) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 protected:
  void OnDestroyed() override;

 private:
  OrderedMap<std::string, Ref<Object>> references_;
  std::unique_ptr<PlayableGraph> graph_;
  float time_ = 0;
};

const TypeInfo& DescribeType(TypeTag<DirectorWrapMode>);

}  // namespace quillon::engine
