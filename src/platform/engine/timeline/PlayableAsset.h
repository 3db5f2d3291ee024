#pragma once
/// Timeline assets: what makes a clip's behaviour, and the timeline that places clips in time.

#include <string>
#include <vector>

#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/timeline/PlayableGraph.h"

namespace quillon::engine {

/// A reference to a scene object that an asset cannot hold itself: a name the director's table binds
/// to an object, with a fallback.
struct ExposedReference {
  std::string exposedName;
  Ref<EngineObject> defaultValue;

  /// The object bound to the name in the graph's table, else the fallback; null when neither is a T.
  template <class T>
  Ref<T> Resolve(const PlayableGraph& graph) const {
    if (!exposedName.empty()) {
      if (Ref<T> bound = graph.Resolve(exposedName).template As<T>()) return bound;
    }
    return defaultValue.As<T>();
  }
};

/// An asset that makes the behaviour of a clip when its graph is built. Subclasses declare their
/// fields in the type registry and are read from JSON like any data asset. Main thread.
class PlayableAsset : public Extends<PlayableAsset, DataAsset> {
 public:
  static const TypeInfo& StaticType();

  /// The behaviour of one clip of this asset, placed at [start, start + duration) on `graph`; `owner`
  /// is the director's object.
  virtual Ref<PlayableBehaviour> CreateBehaviour(PlayableGraph& graph, const Ref<GameObject>& owner) = 0;
  /// Adds this asset's playables to a graph; a single clip by default, lasting Duration().
  virtual void BuildGraph(PlayableGraph& graph, const Ref<GameObject>& owner);
  /// Seconds; infinite for an asset without an end.
  virtual float Duration() const { return kInfiniteDuration; }
};

/// One clip of a timeline: an asset placed in time, on a track bound to an object.
struct TimelineClip {
  Ref<PlayableAsset> asset;
  float start = 0;
  float duration = 1;
  std::string track;  ///< the binding name whose object ProcessFrame receives; empty for none
};

/// Clips placed in time; its duration runs to the end of its last clip. Main thread.
class TimelineAsset final : public Extends<TimelineAsset, PlayableAsset> {
 public:
  static const TypeInfo& StaticType();

  std::vector<TimelineClip> clips;

  Ref<PlayableBehaviour> CreateBehaviour(PlayableGraph&, const Ref<GameObject>&) override { return nullptr; }
  void BuildGraph(PlayableGraph& graph, const Ref<GameObject>& owner) override;
  float Duration() const override;
};

const TypeInfo& DescribeType(TypeTag<ExposedReference>);
const TypeInfo& DescribeType(TypeTag<TimelineClip>);

}  // namespace quillon::engine
