#pragma once
/// Registration of the timeline area's types.

namespace quillon::engine {

/// Adds the playable assets, the timeline, the director and their values ("Engine.PlayableDirector",
/// ...). Safe to call more than once.
void RegisterTimelineTypes();

}  // namespace quillon::engine
