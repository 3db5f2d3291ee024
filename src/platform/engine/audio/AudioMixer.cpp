/*
 * Builds a tree of named groups and the parameters that override their volumes. OnEnable turns the
 * serialized specs into live groups and parameters through AddGroup and ExposeVolume, so authored
 * and run-time additions meet the same checks. The first entry of groups_ acts as the root for
 * groups given no parent. SetFloat stores an override beside the group's authored volume,
 * OverrideOf looks it up by group, and ClearFloat uncovers the authored value again.
 */
#include "platform/engine/audio/AudioMixer.h"

#include "base/Error.h"
#include "base/Text.h"

namespace quillon::engine {

namespace {
/// Whether `subPath` starts the path or its part after any "/".
bool PathMatches(std::string_view path, std::string_view subPath) {
  // For "Master/Music/Drums" and "Music", the start fails, the slash at 6 is found, and the loop's
  // increment moves on to 7, where it matches. "Mus" matches as well, being a prefix, but "usic"
  // does not. An empty subPath matches any path.
  for (size_t from = 0;; ++from) {
    if (path.substr(from).starts_with(subPath)) return true;
    from = path.find('/', from);
    if (from == std::string_view::npos) return false;
  }
}
}  // namespace

const TypeInfo& DescribeType(TypeTag<AudioMixerGroupSpec>) {
  static const TypeInfo type = StructBuilder<AudioMixerGroupSpec>("Engine.AudioMixerGroupSpec")
                                   .Field("name", &AudioMixerGroupSpec::name)
                                   .Field("parent", &AudioMixerGroupSpec::parent)
                                   .Field("volume", &AudioMixerGroupSpec::volume)
                                   .Build();
  return type;
}

const TypeInfo& DescribeType(TypeTag<AudioMixerParameterSpec>) {
  static const TypeInfo type = StructBuilder<AudioMixerParameterSpec>("Engine.AudioMixerParameterSpec")
                                   .Field("name", &AudioMixerParameterSpec::name)
                                   .Field("group", &AudioMixerParameterSpec::group)
                                   .Build();
  return type;
}

const TypeInfo& AudioMixer::StaticType() {
  static const TypeInfo type = ClassBuilder<AudioMixer, DataAsset>("Engine.AudioMixer")
                                   .Field("groups", &AudioMixer::groupSpecs_, FieldFlags::SerializeField)
                                   .Field("exposed", &AudioMixer::exposedSpecs_, FieldFlags::SerializeField)
                                   .Build();
  return type;
}

Ref<AudioMixer> AudioMixer::Create(std::string name) {
  Ref<AudioMixer> mixer = CreateInstance<AudioMixer>();
  mixer->SetName(std::move(name));
  return mixer;
}

void AudioMixer::OnEnable() {
  if (groupSpecs_.empty()) groupSpecs_.push_back({"Master", "", 0});
  for (const AudioMixerGroupSpec& spec : groupSpecs_) {
    Ref<AudioMixerGroup> parent;
    // The first spec becomes the root and its parent field is ignored. Later ones look up their
    // parent among the groups added so far, so a parent must be listed before its children:
    // Master, Music, then Drums under Music works, while Drums before Music throws.
    if (!groups_.empty()) {
      parent = spec.parent.empty() ? groups_.front() : FindGroup(spec.parent);
      if (!parent)
        throw ArgumentError(Format("mixer group '{0}' names no earlier group '{1}'", spec.name, spec.parent));
    }
    AddGroup(spec.name, parent)->SetAuthoredVolume(spec.volume);
  }
  // Runs after the group loop because a parameter may name any of the groups.
  for (const AudioMixerParameterSpec& spec : exposedSpecs_) {
    Ref<AudioMixerGroup> group = FindGroup(spec.group);
    if (!group)
      throw ArgumentError(Format("exposed parameter '{0}' names no group '{1}'", spec.name, spec.group));
    ExposeVolume(spec.name, group);
  }
  // The specs are used up here; from now on groups_ and parameters_ hold the state.
  groupSpecs_ = {};
  exposedSpecs_ = {};
}

// Names must be unique in the whole mixer, not just under one parent, because FindGroup searches
// by name alone and returns the first hit.
Ref<AudioMixerGroup> AudioMixer::AddGroup(std::string name, const Ref<AudioMixerGroup>& parent) {
  if (name.empty() || FindGroup(name))
    throw ArgumentError(Format("mixer group name '{0}' is empty or taken", name));
  if (parent && parent->audioMixer().Get() != this)
    throw ArgumentError("a mixer group's parent must be in its mixer");
  // Without a parent the new group goes under the first group; only when the mixer is still empty
  // does it stay parentless.
  Ref<AudioMixerGroup> up = parent || groups_.empty() ? parent : groups_.front();
  groups_.push_back(MakeRef<AudioMixerGroup>(std::move(name), RefTo(this), up));
  return groups_.back();
}

void AudioMixer::ExposeVolume(std::string parameter, const Ref<AudioMixerGroup>& group) {
  if (!group || group->audioMixer().Get() != this)
    throw ArgumentError("an exposed parameter needs a group of its mixer");
  if (parameter.empty() || parameters_.contains(parameter)) {
    throw ArgumentError(Format("exposed parameter name '{0}' is empty or taken", parameter));
  }
  parameters_.insert_or_assign(std::move(parameter), Parameter{group});
}

Ref<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const Ref<AudioMixerGroup>& group : groups_) {
    if (group->Name() == name) return group;
  }
  return nullptr;
}

std::vector<Ref<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<Ref<AudioMixerGroup>> found;
  for (const Ref<AudioMixerGroup>& group : groups_) {
    if (PathMatches(group->Path(), subPath)) found.push_back(group);
  }
  return found;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  auto found = parameters_.find(std::string(name));
  if (found == parameters_.end()) return false;
  // The value is stored as given, without clamping, and holds until ClearFloat or another
  // SetFloat.
  found->second.set = true;
  found->second.value = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  auto found = parameters_.find(std::string(name));
  if (found == parameters_.end()) return false;
  // With no override set, this reports the group's authored volume, or 0 if the group no longer
  // exists. An unknown name leaves `value` untouched.
  if (found->second.set) {
    value = found->second.value;
  } else {
    Ref<AudioMixerGroup> group = found->second.group.Lock();
    value = group ? group->authoredVolume() : 0.0f;
  }
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto found = parameters_.find(std::string(name));
  if (found == parameters_.end()) return false;
  // The old number stays in place but is ignored while `set` is false.
  found->second.set = false;
  return true;
}

// Null means no override, which differs from an override of 0. The pointer leads into parameters_,
// so it must not be kept past a change to that map. When several set parameters expose the same
// group, the first in iteration order wins.
const float* AudioMixer::OverrideOf(const AudioMixerGroup& group) const {
  for (const auto& [name, parameter] : parameters_) {
    if (parameter.set && parameter.group.Lock().Get() == &group) return &parameter.value;
  }
  return nullptr;
}

void AudioMixer::OnDestroyed() {
  // Groups are destroyed explicitly because callers may still hold references from FindGroup or
  // AddGroup, and clearing the list alone would leave those groups alive.
  for (const Ref<AudioMixerGroup>& group : groups_) EngineObject::DestroyImmediate(group);
  groups_.clear();
  parameters_ = {};
  DataAsset::OnDestroyed();
}

}  // namespace quillon::engine
