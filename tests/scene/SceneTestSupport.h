/*
 * Provides a fixture for tests that look at instanced drawing: tests place props that share one
 * mesh and one material, run frames, and read back what was drawn. The constructor prepares the
 * engine, camera, mesh and material, so a derived test can add props straight away. The readers
 * work on the draw records of the last frame and therefore mean something only after a frame has
 * run.
 */
#pragma once
// A headless engine with the game loop, a main camera looking along +z from the origin, a cube mesh and
// an instancing material, and readers of the frame's instanced draws.

#include <algorithm>
#include <string>
#include <vector>

#include "core/support/CoreTest.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/material/Shader.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "scene/utility/ShaderProperty.h"

namespace quillon::testing {

class StreamedSceneTest : public CoreTest {
 protected:
  StreamedSceneTest() {
    Loop();
    ShaderProperty::Init();
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    camera = eye->AddComponent<engine::Camera>();
    // Leaves props up to 2000 units ahead within the camera's range.
    camera->farClipPlane = 2000;
    mesh = Cube();
    material = InstancingMaterial("grass");
  }

  static Ref<engine::Mesh> Cube() {
    auto cube = MakeRef<engine::Mesh>("cube");
    std::vector<engine::Vector3> corners;
    // The three low bits of i choose the sign on x, y and z. For example, i = 5 is binary 101 and
    // gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
      corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    cube->SetVertices(corners);
    // Two triangles over corners 0 to 3, which covers just the face at z = -0.5.
    cube->SetTriangles({0, 1, 2, 1, 3, 2}, 0);
    return cube;
  }

  static Ref<engine::Material> InstancingMaterial(std::string name) {
    auto shader = MakeRef<engine::Shader>("Tests/" + name);
    for (const char* property : {"_MainTex", "_Color", "_Power", "_Clipbias"}) {
      engine::ShaderProperty described;
      described.name = property;
      // Wrapping the name in a string_view compares the text; comparing the bare pointers would
      // not.
      described.type = std::string_view(property) == "_MainTex" ? engine::ShaderPropertyType::Texture
                                                                : engine::ShaderPropertyType::Float;
      shader->AddProperty(std::move(described));
    }
    auto made = MakeRef<engine::Material>(shader);
    // The name is moved only here, after the shader's name has been built from it.
    made->SetName(std::move(name));
    made->enableInstancing = true;
    return made;
  }

  /// A unit cube at a position, scaled, under a parent when given.
  Ref<engine::MeshRenderer> AddProp(const std::string& name, engine::Vector3 position,
                                    const Ref<engine::Transform>& parent = nullptr, float scale = 1,
                                    Ref<engine::Material> with = nullptr) {
    const Ref<engine::GameObject> object = engine::GameObject::Create(name);
    if (parent) object->GetTransform()->SetParent(parent, false);
    // Set after the parent, so the position given is the world position wherever the parent
    // stands. The scale is local and is multiplied by any scale of the parent.
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    const Ref<engine::MeshRenderer> renderer = object->AddComponent<engine::MeshRenderer>();
    // Without a material of their own, props share the fixture's one.
    renderer->SetSharedMaterial(with ? with : material);
    return renderer;
  }

  static std::vector<engine::DrawRecord> Instanced() {
    std::vector<engine::DrawRecord> found;
    // Records are copied out, so the result does not depend on the engine's list staying
    // unchanged.
    for (const engine::DrawRecord& record : engine::Graphics::FrameDraws()) {
      if (record.source == engine::DrawSource::Instanced) found.push_back(record);
    }
    return found;
  }

  /// The positions of every instance drawn in the last frame, sorted.
  static std::vector<std::tuple<float, float, float>> InstancePositions() {
    std::vector<std::tuple<float, float, float>> positions;
    for (const engine::DrawRecord& record : Instanced()) {
      for (const engine::Matrix4x4& matrix : record.instances) {
        // Transforming the origin yields the instance's translation, whatever its rotation or
        // scale.
        const engine::Vector3 at = matrix.MultiplyPoint(engine::Vector3::Zero());
        positions.emplace_back(at.x, at.y, at.z);
      }
    }
    // Sorted by x, then y, then z, so the result does not depend on draw order or on how instances
    // were split into batches.
    std::sort(positions.begin(), positions.end());
    return positions;
  }

  Ref<engine::Camera> camera;
  Ref<engine::Mesh> mesh;
  Ref<engine::Material> material;
};

}  // namespace quillon::testing
