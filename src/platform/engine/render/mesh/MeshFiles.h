#pragma once
/// Meshes as readable JSON, so that small art can be written by hand or by a script.
///
///     {"vertices": [0, 0, 0,  1, 0, 0,  0, 1, 0],
///      "normals": [0, 0, -1,  0, 0, -1,  0, 0, -1],
///      "colors": [1, 1, 1, 1,  1, 1, 1, 1,  0.5, 1, 0.5, 1],
///      "uv": [0, 0,  1, 0,  0, 1],
///      "triangles": [0, 2, 1]}
///
/// Channels are flat arrays: three numbers a vertex for positions and normals, four for colours, two for
/// texture coordinates. Only "vertices" is required; every other channel has one entry a vertex. Either
/// "triangles" (one sub-mesh) or "submeshes" (a list of triangle lists) gives the indices. Normals that
/// are left out are computed from the triangles; indices past 65,535 switch the mesh to 32 bits.
///
/// A skinned mesh adds "bindposes", sixteen numbers a bone (the inverse of the bone's bind matrix in the
/// mesh's space, row by row), and "bones" and "weights", four numbers a vertex each: the bind poses'
/// indices and their shares of the vertex. Unused slots have weight 0.

#include <string_view>

#include "platform/engine/json/JsonValue.h"
#include "platform/engine/render/mesh/Mesh.h"

namespace quillon::engine {

/// Reads a mesh; throws JsonError naming the file and field at fault.
Ref<Mesh> ReadMesh(const JsonValue& document, std::string_view fileName);
/// Makes bundles load meshes.
void RegisterMeshLoader();

}  // namespace quillon::engine
