#pragma once
/// Registration of the system's own widget types with the type registry, so that scenes and templates
/// name them.

namespace quillon {

/// Adds the widgets, overlays, boards, adapters, effects, controls, layouts, GIF player, video
/// components and the engine's video player under their full names. Safe to call more than once.
void RegisterUiWidgetTypes();

}  // namespace quillon
