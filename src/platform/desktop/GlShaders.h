#pragma once
/// The GLSL sources of the desktop renderer's programs. Private to the desktop layer.

namespace quillon::desktop::GlShaders {

/// Meshes: static, skinned (up to kMaxBones bones) or instanced; textured, lit by one directional light
/// and the ambient, fogged. Also the camera-facing strips of lines.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
inline constexpr int kMaxBones = 64;

/// The sky behind a camera: a gradient from the ground colour through the horizon to the top.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

/// Canvases, the GUI and full-screen pictures: vertex colour times texture, in a given projection, cut to
/// a rectangle of the vertices' x and y (screen pixels for overlays, the canvas's plane for the others).
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace quillon::desktop::GlShaders
