#pragma once
/// An audio mixer asset: a tree of groups and the float parameters it exposes to code by name.

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "platform/engine/assets/DataAsset.h"
#include "platform/engine/audio/AudioMixerGroup.h"

namespace quillon::engine {

/// A group as a mixer file lists it; the first group is the master, the others name an earlier parent.
struct AudioMixerGroupSpec {
  std::string name;
  std::string parent;
  float volume = 0;  ///< dB
};
/// A parameter exposed by name that drives a group's volume.
struct AudioMixerParameterSpec {
  std::string name;
  std::string group;
};

/// Loaded from JSON like any data asset ({"groups": [{"name": "Master"}, {"name": "Music", "parent":
/// "Master", "volume": -6}], "exposed": [{"name": "MusicVolume", "group": "Music"}]}) or built in code.
/// Exposed parameters are in dB and read back exactly as set; the mixing clamps them to -80..20 dB and
/// takes NaN as silence. Main thread.
class AudioMixer : public Extends<AudioMixer, DataAsset> {
 public:
  static const TypeInfo& StaticType();

  /// A mixer with one group, "Master".
  static Ref<AudioMixer> Create(std::string name);

  /// Adds a group under `parent` (the master when null); throws ArgumentError for an empty or taken name.
  Ref<AudioMixerGroup> AddGroup(std::string name, const Ref<AudioMixerGroup>& parent = nullptr);
  /// Exposes a parameter that drives the group's volume; throws ArgumentError for a taken name or a group
  /// of another mixer.
  void ExposeVolume(std::string parameter, const Ref<AudioMixerGroup>& group);

  /// Null only for a mixer without groups.
  Ref<AudioMixerGroup> outputAudioMixerGroup() const { return groups_.empty() ? nullptr : groups_.front(); }
  /// Groups whose path starts with `subPath` ("Master/Music" or "Music", matched from the master or from any
  /// group's name), in the order added; every group for an empty text.
  std::vector<Ref<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

  /// Sets an exposed parameter; false when no parameter has that name.
  bool SetFloat(std::string_view name, float value);
  /// The parameter's value: what was set, else the authored volume of its group; false when unknown.
  bool GetFloat(std::string_view name, float& value) const;
  /// Returns a parameter to its authored value; false when unknown.
  bool ClearFloat(std::string_view name);

  /// The value that overrides a group's volume, if an exposed parameter drives it and was set.
  const float* OverrideOf(const AudioMixerGroup& group) const;

 protected:
  void OnEnable() override;
  void OnDestroyed() override;

 private:
  struct Parameter {
    WeakRef<AudioMixerGroup> group;
    bool set = false;
    float value = 0;
  };
  friend const TypeInfo& DescribeType(TypeTag<AudioMixerGroupSpec>);

  Ref<AudioMixerGroup> FindGroup(std::string_view name) const;

  std::vector<AudioMixerGroupSpec> groupSpecs_;  // as read from a file
  std::vector<AudioMixerParameterSpec> exposedSpecs_;
  std::vector<Ref<AudioMixerGroup>> groups_;
  OrderedMap<std::string, Parameter> parameters_;
};

const TypeInfo& DescribeType(TypeTag<AudioMixerGroupSpec>);
const TypeInfo& DescribeType(TypeTag<AudioMixerParameterSpec>);

}  // namespace quillon::engine
