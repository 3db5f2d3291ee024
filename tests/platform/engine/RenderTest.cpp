/*
 * Checks shaders, materials, meshes, cameras and the list of draws that a frame records. Scenes
 * are built with the helpers, the loop is stepped, and the tests then compare the records of
 * Graphics::FrameDraws or the pixels written by pass functions and image effects. The JSON readers
 * are given good and broken text, and their errors are matched by file name and path. Device facts
 * are shared by the whole program, so the Render fixture sets a 64 by 32 screen for its tests and
 * puts the defaults back afterwards.
 */
#include <gtest/gtest.h>

#include <random>

#include "EngineTestSupport.h"
#include "platform/engine/assets/AssetLoaders.h"
#include "platform/engine/assets/Texture2D.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/json/JsonError.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/math/LayerMask.h"
#include "platform/engine/navigation/NavigationTypes.h"
#include "platform/engine/physics/PhysicsTypes.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/render/camera/CullingGroup.h"
#include "platform/engine/render/camera/ImageEffect.h"
#include "platform/engine/render/camera/Projector.h"
#include "platform/engine/render/frame/CommandBuffer.h"
#include "platform/engine/render/frame/Graphics.h"
#include "platform/engine/render/material/MaterialFiles.h"
#include "platform/engine/render/mesh/MeshFiles.h"
#include "platform/engine/render/mesh/MeshFilter.h"
#include "platform/engine/render/renderer/LODGroup.h"
#include "platform/engine/render/renderer/MeshRenderer.h"
#include "platform/engine/render/settings/LightmapSettings.h"
#include "platform/engine/timeline/TimelineTypes.h"

namespace quillon::engine::testing {
namespace {

Ref<Shader> MakeShader(std::string name, std::vector<ShaderProperty> properties) {
  auto shader = MakeRef<Shader>(std::move(name));
  for (auto& property : properties) shader->AddProperty(std::move(property));
  return shader;
}

// The default is a Vector4 for every type; a Float or Range takes its value from x, so {0.5f, 0,
// 0, 0} is read back as 0.5.
ShaderProperty Property(std::string name, ShaderPropertyType type, Vector4 value = {}) {
  ShaderProperty property;
  property.name = std::move(name);
  property.type = type;
  property.defaultValue = value;
  return property;
}

/// A unit cube of two sub-meshes (its lower and upper halves of triangles).
Ref<Mesh> Cube(int32_t subMeshes = 1) {
  auto mesh = MakeRef<Mesh>("cube");
  std::vector<Vector3> corners;
  // Bits 0, 1 and 2 of i choose the side in x, y and z: corner 0 is (-0.5, -0.5, -0.5) and corner
  // 5 is (0.5, -0.5, 0.5). The combining test relies on corner 0.
  for (int i = 0; i < 8; ++i)
    corners.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  mesh->SetVertices(corners);
  // Every sub-mesh gets the same two triangles over corners 0 to 3, the face at z = -0.5. The
  // other four corners give the mesh its depth, and so its bounds.
  for (int32_t sub = 0; sub < subMeshes; ++sub) mesh->SetTriangles({0, 1, 2, 1, 3, 2}, sub);
  return mesh;
}

Ref<MeshRenderer> AddCube(const std::string& name, Vector3 position, std::vector<Ref<Material>> materials,
                          int32_t subMeshes = 1) {
  Ref<GameObject> object = GameObject::Create(name);
  object->GetTransform()->SetPosition(position);
  object->AddComponent<MeshFilter>()->SetSharedMesh(Cube(subMeshes));
  Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
  renderer->SetSharedMaterials(materials);
  return renderer;
}

Ref<Camera> AddCamera(const std::string& name, Vector3 position, float depth = 0) {
  Ref<GameObject> object = GameObject::Create(name);
  object->GetTransform()->SetPosition(position);
  Ref<Camera> camera = object->AddComponent<Camera>();
  camera->depth = depth;
  return camera;
}

std::vector<DrawRecord> Draws(DrawSource source) {
  std::vector<DrawRecord> found;
  for (const DrawRecord& record : Graphics::FrameDraws()) {
    if (record.source == source) found.push_back(record);
  }
  return found;
}

// Both shaders declare _Color, with white and black as defaults, and each has a number the other
// lacks, _Gloss or _Rim, so a test can tell which shader a value came from.
class Render : public EngineTest {
 protected:
  // A 64 by 32 screen gives cameras an aspect of 2 and puts the screen centre at (32, 16).
  Render() {
    DeviceFacts facts;
    facts.screenWidth = 64;
    facts.screenHeight = 32;
    Device::SetFacts(facts);
  }
  // The facts are static state and some tests switch features off, so the defaults go back before
  // the next test runs.
  ~Render() override { Device::SetFacts(DeviceFacts()); }

  Ref<Shader> lit = MakeShader("Test/Lit", {Property("_Color", ShaderPropertyType::Color, {1, 1, 1, 1}),
                                            Property("_Gloss", ShaderPropertyType::Range, {0.5f, 0, 0, 0}),
                                            Property("_MainTex", ShaderPropertyType::Texture)});
  Ref<Shader> rim = MakeShader("Test/Rim", {Property("_Color", ShaderPropertyType::Color, {0, 0, 0, 1}),
                                            Property("_Rim", ShaderPropertyType::Float, {2, 0, 0, 0})});
};

TEST_F(Render, AShaderSwapKeepsEveryValueAndFillsOnlyTheNewShadersMissingDefaults) {
  auto material = MakeRef<Material>(lit);
  EXPECT_EQ(material->GetColor("_Color"), Color(1, 1, 1, 1));
  material->SetFloat("_Gloss", 0.8f);
  material->SetColor("_Color", Color::Red());

  material->SetShader(rim);
  // HasProperty asks the current shader, while the getters read what the material stores, so the
  // two answers differ for _Gloss after the swap.
  EXPECT_FALSE(material->HasProperty("_Gloss"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Gloss"), 0.8f);    // kept, though the shader does not declare it
  EXPECT_EQ(material->GetColor("_Color"), Color::Red());  // the material's value beats the new default
  EXPECT_FLOAT_EQ(material->GetFloat("_Rim"), 2.0f);

  material->SetShader(lit);
  EXPECT_TRUE(material->HasProperty("_Gloss"));
  EXPECT_FLOAT_EQ(material->GetFloat("_Gloss"), 0.8f);
  EXPECT_EQ(material->GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex"}));
}

TEST_F(Render, CopiesAreIndependentAndCopyingPropertiesKeepsTheShader) {
  auto original = MakeRef<Material>(lit);
  original->EnableKeyword("GLOW");
  original->SetTextureScale("_MainTex", {2, 3});
  auto copy = MakeRef<Material>(*original);
  copy->SetFloat("_Gloss", 0.1f);
  copy->DisableKeyword("GLOW");
  EXPECT_FLOAT_EQ(original->GetFloat("_Gloss"), 0.5f);
  EXPECT_TRUE(original->IsKeywordEnabled("GLOW"));
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_NE(copy->InstanceId(), original->InstanceId());

  auto other = MakeRef<Material>(rim);
  other->CopyPropertiesFromMaterial(*copy);
  EXPECT_EQ(other->GetShader(), rim);
  // The rim shader does not declare _Gloss, yet the copied value is there; 0.1 is the copy's own
  // setting, not the original's 0.5.
  EXPECT_FLOAT_EQ(other->GetFloat("_Gloss"), 0.1f);
  EXPECT_FLOAT_EQ(other->GetFloat("_Rim"), 2.0f);  // absent from the source: the shader's default
  EXPECT_FALSE(other->IsKeywordEnabled("GLOW"));
}

TEST_F(Render, PropertyIdsAreStableAndTheLightmapIdIsBuiltIn) {
  const int32_t id = Shader::PropertyToID("_SomethingNew");
  EXPECT_NE(id, 0);
  // The same name gives the same id, since the id stands in for the name: a value set by id is
  // read back by name below.
  EXPECT_EQ(Shader::PropertyToID("_SomethingNew"), id);
  EXPECT_NE(Shader::PropertyToID("_SomethingElse"), id);
  EXPECT_EQ(Shader::PropertyToID("_LightmapST"), Shader::LightmapScaleOffsetID());
  auto material = MakeRef<Material>(lit);
  material->SetFloat(id, 4);
  EXPECT_FLOAT_EQ(material->GetFloat("_SomethingNew"), 4);
}

TEST_F(Render, TagsAreSearchedThroughFallbacksAndPassesAreSwitchedByName) {
  auto base = MakeRef<Shader>("Test/Base");
  base->SetTag("RenderType", "Opaque");
  // The fallback is found by name, so the base has to be registered. The derived shader does not,
  // because the material holds it directly.
  Shader::Add(base);
  auto derived = MakeRef<Shader>("Test/Derived");
  derived->SetFallbackName("Test/Base");
  derived->AddPass(ShaderPass{"ShadowCaster", {}, {}});
  auto material = MakeRef<Material>(derived);
  // The derived shader has no such tag. With true the search goes on to its fallback; with false
  // it stops there and returns the given default.
  EXPECT_EQ(material->GetTag("RenderType", true), "Opaque");
  EXPECT_EQ(material->GetTag("RenderType", false, "none"), "none");
  // Pass names match in any letter case: the pass was added as "ShadowCaster" and is reached here
  // by three other spellings.
  material->SetShaderPassEnabled("SHADOWCASTER", false);
  EXPECT_FALSE(material->GetShaderPassEnabled("shadowcaster"));
  EXPECT_EQ(material->FindPass("shadowCaster"), 0);
  EXPECT_EQ(Shader::Find("Test/Missing"), nullptr);
}

TEST_F(Render, ShadersAndMaterialsReadFromJson) {
  Ref<Shader> shader = ReadShader(ParseJson(R"({"name": "Test/FromJson", "fallback": "Test/Lit",
      "tags": {"Queue": "Geometry"},
      "properties": [{"name": "_Tint", "type": "Color", "default": [0, 1, 0, 1]},
                     {"name": "_Power", "type": "Range", "range": [0, 4], "default": 1},
                     {"name": "_Ramp", "type": "Texture", "default": "white"}],
      "passes": [{"name": "Bake"}, {"name": "Grade"}]})"),
                                  "grade.shader");
  // ReadMaterial looks the shader up by name, so it must be registered before the material is
  // read.
  Shader::Add(shader);
  EXPECT_EQ(shader->FindTag("Queue"), "Geometry");
  EXPECT_EQ(shader->FindPass("grade"), 1);

  Ref<Material> material = ReadMaterial(ParseJson(R"({"shader": "Test/FromJson", "enableInstancing": true,
      "keywords": ["A"], "properties": {"_Power": 3, "_Extra": [1, 2, 3, 4],
      "_Ramp": {"texture": null, "scale": [2, 2], "offset": [0.5, 0]}}})"),
                                        "grade.mat", nullptr);
  EXPECT_EQ(material->GetShader(), shader);
  EXPECT_TRUE(material->enableInstancing);
  EXPECT_FLOAT_EQ(material->GetFloat("_Power"), 3);
  // The material's JSON leaves _Tint out, so the shader's default shows through. The shader does
  // not declare _Extra, yet its four numbers are kept.
  EXPECT_EQ(material->GetColor("_Tint"), Color(0, 1, 0, 1));
  EXPECT_EQ(material->GetVector("_Extra"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(material->GetTextureOffset("_Ramp"), Vector2(0.5f, 0));
  EXPECT_TRUE(material->IsKeywordEnabled("A"));

  struct Case {
    const char* text;
    const char* message;
  };
  // Each expected text starts with the file name and is searched for as a part of the message, so
  // the wording after it may vary.
  for (const Case& bad : {Case{R"({"shader": "Test/Nowhere"})", "grade.mat: shader: no shader named"},
                          Case{R"({"shader": "Test/FromJson", "properties": {"_Power": "x"}})",
                               "grade.mat: properties._Power: expected a number"},
                          Case{R"({"shader": "Test/FromJson", "properties": {"_Tint": [1, 2]}})",
                               "grade.mat: properties._Tint: expected 4 numbers"},
                          Case{R"({"properties": {}})", "grade.mat: a material needs"}}) {
    try {
      ReadMaterial(ParseJson(bad.text), "grade.mat", nullptr);
      ADD_FAILURE() << bad.text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(Render, MeshesReadFromJsonWithTheirChannelsAndComputedNormals) {
  Ref<Mesh> quad = ReadMesh(ParseJson(R"({"vertices": [0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0],
      "colors": [1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1], "uv": [0, 0, 0, 1, 1, 1, 1, 0],
      "triangles": [0, 1, 2, 0, 2, 3]})"),
                            "quad.mesh");
  ASSERT_EQ(quad->VertexCount(), 4);
  EXPECT_EQ(quad->Colors()[1], Color(0, 1, 0, 1));
  EXPECT_EQ(quad->GetUVs(0)[2], Vector2(1, 1));
  EXPECT_EQ(quad->GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  // Left out, the normals come from the triangles: this winding faces up.
  EXPECT_NEAR(quad->Normals()[0].y, 1, 1e-5);
  EXPECT_NEAR(quad->GetBounds().Size().x, 1, 1e-5);

  Ref<Mesh> parts = ReadMesh(ParseJson(R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0],
      "normals": [0, 0, -1, 0, 0, -1, 0, 0, -1], "submeshes": [[0, 1, 2], [2, 1, 0]]})"),
                             "parts.mesh");
  EXPECT_EQ(parts->SubMeshCount(), 2);
  EXPECT_EQ(parts->Normals()[2], Vector3(0, 0, -1));

  struct Case {
    const char* text;
    const char* message;
  };
  // An index in a message counts numbers in the flat array, not vertices: vertices[3] is the x of
  // the second vertex, and triangles[2] is the third corner of the first triangle. A negative
  // index gets the same message as one that is too large.
  for (const Case& bad :
       {Case{R"({"triangles": []})", "tri.mesh: a mesh needs \"vertices\""},
        Case{R"({"vertices": [0, 0, 0, 1]})", "tri.mesh: vertices: expected numbers in groups of 3"},
        Case{R"({"vertices": [0, 0, 0, "x", 0, 0]})", "tri.mesh: vertices[3]: expected a number"},
        Case{R"({"vertices": [0, 0, 0, 1, 0, 0], "colors": [1, 1, 1, 1]})",
             "tri.mesh: colors: expected one entry for each of the 2 vertices"},
        Case{R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1, 3]})",
             "tri.mesh: triangles[2]: expected a vertex index below 3"},
        Case{R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "triangles": [0, 1]})",
             "tri.mesh: triangles: expected vertex indices, three a triangle"},
        Case{R"({"vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0], "submeshes": [[0, 1, -1]]})",
             "tri.mesh: submeshes[0][2]: expected a vertex index below 3"}}) {
    try {
      ReadMesh(ParseJson(bad.text), "tri.mesh");
      ADD_FAILURE() << bad.text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(Render, SkinnedMeshesReadTheirBindPosesRowByRowAndEachVertexsBones) {
  Ref<Mesh> arm = ReadMesh(ParseJson(R"({"vertices": [0, 0, 0, 0, 1, 0, 1, 1, 0], "triangles": [0, 1, 2],
      "bindposes": [1, 0, 0, 0,  0, 1, 0, -0.8,  0, 0, 1, 0,  0, 0, 0, 1,
                    2, 0, 0, 0.5,  0, 2, 0, 0,  0, 0, 2, 0,  0, 0, 0, 1],
      "bones": [0, 0, 0, 0,  1, 0, 0, 0,  0, 1, 0, 0],
      "weights": [1, 0, 0, 0,  1, 0, 0, 0,  0.25, 0.75, 0, 0]})"),
                           "arm.mesh");
  ASSERT_EQ(arm->Bindposes().size(), 2u);
  // The second row is 0, 1, 0, -0.8, so y becomes 0.8 - 0.8 = 0. Read column by column, -0.8 would
  // land in the bottom row and the point would not be shifted.
  EXPECT_EQ(arm->Bindposes()[0].MultiplyPoint({0, 0.8f, 0}), Vector3(0, 0, 0)) << "the last column moves";
  EXPECT_EQ(arm->Bindposes()[1].MultiplyPoint({1, 0, 0}), Vector3(2.5f, 0, 0));
  ASSERT_EQ(arm->BoneWeights().size(), 3u);
  // The four indices come first and then the four weights: vertex 2 hangs a quarter on bone 0 and
  // three quarters on bone 1.
  EXPECT_EQ(arm->BoneWeights()[2], (BoneWeight{0, 1, 0, 0, 0.25f, 0.75f, 0, 0}));
  EXPECT_EQ(arm->BoneWeights()[1].boneIndex0, 1);

  struct Case {
    std::string text;
    const char* message;
  };
  const std::string tri = R"("vertices": [0, 0, 0, 1, 0, 0, 0, 1, 0])";
  const std::string pose = R"("bindposes": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1])";
  const std::string threeWeights = R"("weights": [1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0])";
  // Each text is a fragment that the loop joins to the triangle's vertices inside one pair of
  // braces. With four indices to a vertex, bones[8] is the first index of the third vertex.
  for (const Case& bad :
       {Case{pose + R"(, "bones": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])",
             "tri.mesh: weights: \"bones\" and \"weights\" come together"},
        Case{pose + R"(, "bones": [0, 0, 0, 0, 0, 0, 0, 0], )" + threeWeights,
             "tri.mesh: bones: expected four bone indices for each of the 3 vertices"},
        Case{pose + R"(, "bones": [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0], )" + threeWeights,
             "tri.mesh: bones[8]: expected the index of one of the 1 bind poses"},
        Case{R"("bones": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], )" + threeWeights,
             "tri.mesh: bones[0]: expected the index of one of the 0 bind poses"},
        Case{pose + R"(, "bones": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0], "weights": [1, 0, 0, 0])",
             "tri.mesh: weights: expected one entry for each of the 3 vertices"},
        Case{R"("bindposes": [1, 0, 0])", "tri.mesh: bindposes: expected numbers in groups of 16"}}) {
    try {
      ReadMesh(ParseJson("{" + tri + ", " + bad.text + "}"), "tri.mesh");
      ADD_FAILURE() << bad.text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
}

TEST_F(Render, AssigningMaterialsCopiesTheArrayAndReadingThemClonesOnce) {
  auto first = MakeRef<Material>(lit);
  auto extra = MakeRef<Material>(rim);
  std::vector<Ref<Material>> list{first, nullptr, extra};
  Ref<MeshRenderer> renderer = AddCube("box", {0, 0, 5}, list, 2);
  list[0] = extra;  // the renderer holds its own array
  EXPECT_EQ(renderer->SharedMaterials()[0], first);
  EXPECT_EQ(renderer->SharedMaterial(), first);

  AddCamera("eye", {0, 0, 0});
  loop->Step(0.016f);
  // Sub-mesh 0 with the first material; the null entry draws nothing; the extra one draws the last
  // sub-mesh again.
  std::vector<DrawRecord> draws = Draws(DrawSource::Renderer);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].material, first);
  EXPECT_EQ(draws[0].subMesh, 0);
  EXPECT_EQ(draws[1].material, extra);
  EXPECT_EQ(draws[1].subMesh, 1);

  // Materials() swaps the shared entries for clones that belong to this renderer, so the write to
  // _Gloss below does not reach the shared material. The null entry stays null.
  std::vector<Ref<Material>> own = renderer->Materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_NE(own[0], first);
  EXPECT_EQ(own[0]->Name(), first->Name() + " (Instance)");
  EXPECT_EQ(own[1], nullptr);
  EXPECT_EQ(renderer->Materials()[0], own[0]);  // cloned once
  own[0]->SetFloat("_Gloss", 0.9f);
  EXPECT_FLOAT_EQ(first->GetFloat("_Gloss"), 0.5f);
  renderer->SetSharedMaterial(first);
  EXPECT_NE(renderer->Materials()[0], first);  // a shared one assigned again is cloned again
}

TEST_F(Render, FrustumPlanesSortBoxesForPerspectiveAndOrthographicVolumes) {
  struct Case {
    bool orthographic;
    Bounds box;
    bool inside;
  };
  // Sizes are full edge lengths. At 60 degrees and aspect 1 the half width at depth z is z * tan
  // 30, about 6.06 at the box's far side, z = 10.5; the box at 6.2 starts at 5.7 and is kept. In
  // the orthographic view the half size is 5 at any depth, so the box at 6, starting at 5.5, is
  // dropped.
  const Case cases[] = {
      {false, Bounds({0, 0, 10}, {1, 1, 1}), true},              // straight ahead
      {false, Bounds({0, 0, -10}, {1, 1, 1}), false},            // behind
      {false, Bounds({0, 0, 0.1f}, {0.1f, 0.1f, 0.1f}), false},  // nearer than the near plane
      {false, Bounds({0, 0, 1200}, {1, 1, 1}), false},           // past the far plane
      {false, Bounds({30, 0, 10}, {1, 1, 1}), false},            // far to the right at 60 degrees of field
      {false, Bounds({0, 0, 1000}, {4, 4, 4}), true},            // straddling the far plane
      {false, Bounds({6.2f, 0, 10}, {1, 1, 1}), true},           // touching the right plane
      {true, Bounds({4.5f, 0, 10}, {1, 1, 1}), true},            // inside the 5 x 5 half-size box
      {true, Bounds({6, 0, 10}, {1, 1, 1}), false},     // outside it, though a perspective view would see it
      {true, Bounds({0, -5.4f, 10}, {1, 1, 1}), true},  // overlapping the bottom edge
      {true, Bounds({0, 0, -1}, {1, 1, 1}), false},     // behind
  };
  Ref<Camera> camera = AddCamera("eye", {0, 0, 0});
  // The fixture's screen would give an aspect of 2; with 1 the side planes are as near as the top
  // and bottom ones.
  camera->SetAspect(1);
  camera->orthographicSize = 5;
  for (const Case& c : cases) {
    camera->orthographic = c.orthographic;
    const FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*camera);
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.inside)
        << (c.orthographic ? "orthographic " : "perspective ") << c.box.ToString();
    // The planes from the drawing matrices agree with those built from the pose.
    const FrustumPlanes fromMatrix =
        GeometryUtility::CalculateFrustumPlanes(camera->ProjectionMatrix() * camera->WorldToCameraMatrix());
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(fromMatrix, c.box), c.inside) << c.box.ToString();
  }
}

// The reference the recorded list is checked against: each box's eight corners tested plane by plane,
// with every rule of what a camera draws applied by hand.
bool SeenByBruteForce(const Camera& camera, const Renderer& renderer) {
  if (!renderer.Enabled() || !renderer.GetGameObject()->ActiveInHierarchy()) return false;
  if (!LayerMask(camera.cullingMask).Contains(renderer.GetGameObject()->Layer())) return false;
  const Bounds box = renderer.GetBounds();
  // The plane normals point inward, so a distance of zero or more is inside. A box is dropped as
  // soon as all eight corners lie behind one plane. A box near an edge of the volume may pass
  // without touching it, and the recorded list is expected to keep it too.
  for (const Plane& plane : GeometryUtility::CalculateFrustumPlanes(camera)) {
    bool anyInside = false;
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 point(corner & 1 ? box.Max().x : box.Min().x, corner & 2 ? box.Max().y : box.Min().y,
                          corner & 4 ? box.Max().z : box.Min().z);
      anyInside = anyInside || plane.GetDistanceToPoint(point) >= 0.0f;
    }
    if (!anyInside) return false;
  }
  return true;
}

TEST_F(Render, TheRecordedDrawsMatchABruteForceVisibilityCheck) {
  auto material = MakeRef<Material>(lit);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> spread(-40.0f, 40.0f);
  std::vector<Ref<MeshRenderer>> renderers;
  for (int i = 0; i < 300; ++i) {
    // The three random calls stand in a braced list, which fixes their order from left to right.
    Ref<MeshRenderer> renderer =
        AddCube("box" + ToText(i), {spread(random), spread(random) * 0.3f, spread(random)}, {material});
    // Layers run from 0 to 3 and scales from 1 to 5. The strides 11 and 13 spread disabled and
    // inactive objects over both.
    renderer->GetGameObject()->SetLayer(i % 4);
    renderer->GetTransform()->SetLocalScale(Vector3::One() * (1.0f + static_cast<float>(i % 5)));
    if (i % 11 == 0) renderer->SetEnabled(false);
    if (i % 13 == 0) renderer->GetGameObject()->SetActive(false);
    renderers.push_back(renderer);
  }
  Ref<Camera> wide = AddCamera("wide", {0, 2, -20}, 1);
  wide->cullingMask = ~(1 << 3);
  Ref<Camera> narrow = AddCamera("narrow", {5, 0, 0}, -1);
  narrow->GetTransform()->SetEulerAngles({0, 90, 0});
  // In orthographic mode the size counts: half height 6, and half width 12 on the 2 to 1 screen.
  // The camera looks along +x after the quarter turn.
  narrow->fieldOfView = 30;
  narrow->orthographic = true;
  narrow->orthographicSize = 6;

  loop->Step(0.016f);
  std::vector<DrawRecord> draws = Draws(DrawSource::Renderer);
  // One index runs through the whole list, over both cameras: the draws of a camera must stand
  // together and follow the order in which the boxes were made.
  size_t at = 0;
  for (const Ref<Camera>& camera : {narrow, wide}) {  // ascending depth
    std::vector<Renderer*> expected;
    for (const auto& renderer : renderers) {
      if (SeenByBruteForce(*camera, *renderer)) expected.push_back(renderer.Get());
    }
    // Guards against a comparison that passes because hardly anything was in view.
    ASSERT_GT(expected.size(), 5u);
    for (Renderer* renderer : expected) {
      ASSERT_LT(at, draws.size());
      EXPECT_EQ(draws[at].camera, camera);
      EXPECT_EQ(draws[at].renderer.Get(), renderer);
      EXPECT_EQ(draws[at].matrix, renderer->LocalToWorldMatrix());
      EXPECT_EQ(draws[at].layer, renderer->GetGameObject()->Layer());
      ++at;
    }
  }
  EXPECT_EQ(at, draws.size());
}

TEST_F(Render, InstancedDrawsCopyTheirMatricesAndBlockAndLastOneFrame) {
  auto material = MakeRef<Material>(lit);
  material->enableInstancing = true;
  Ref<Mesh> mesh = Cube(2);
  AddCamera("eye", {0, 0, -10});
  std::vector<Matrix4x4> matrices{Matrix4x4::Translate({1, 0, 0}), Matrix4x4::Translate({2, 0, 0})};
  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Green());
  // Draws sub-mesh 1 twice, with shadows off. The matrices and the block are changed right after
  // the call, and the record must show their values at the time of the call.
  Graphics::DrawMeshInstanced(mesh, 1, material, matrices, 2, &block, ShadowCastingMode::Off, false, 0);
  matrices[0] = Matrix4x4::Translate({9, 9, 9});
  block.SetColor("_Color", Color::Blue());

  loop->Step(0.016f);
  std::vector<DrawRecord> draws = Draws(DrawSource::Instanced);
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].instances.size(), 2u);
  EXPECT_EQ(draws[0].instances[0], Matrix4x4::Translate({1, 0, 0}));
  EXPECT_EQ(draws[0].subMesh, 1);
  EXPECT_EQ(draws[0].castShadows, ShadowCastingMode::Off);
  EXPECT_EQ(draws[0].properties->GetColor("_Color"), Color::Green());

  // The next frame's calls do not disturb the list being read, and draws do not carry over.
  Graphics::DrawMeshInstanced(mesh, 0, material, matrices);
  EXPECT_EQ(Graphics::FrameDraws()[0].instances[0], Matrix4x4::Translate({1, 0, 0}));
  // The call made above is queued for the next frame, so the first step draws it and the second
  // shows that it is gone.
  loop->Step(0.016f);
  loop->Step(0.016f);
  EXPECT_TRUE(Draws(DrawSource::Instanced).empty());

  // The matrices are all there, so it is the count of 257 that is refused. Below, sub-mesh 2 is
  // one past the last of Cube(2).
  std::vector<Matrix4x4> many(257, Matrix4x4::Identity());
  EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, many, 257), ArgumentError);
  EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 2, material, matrices), ArgumentError);
  // Instancing needs both the material's switch and the device's support; each is turned off with
  // the other on.
  material->enableInstancing = false;
  EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, matrices), InvalidOperationError);
  DeviceFacts facts = Device::Facts();
  facts.supportsInstancing = false;
  Device::SetFacts(facts);
  material->enableInstancing = true;
  EXPECT_THROW(Graphics::DrawMeshInstanced(mesh, 0, material, matrices), InvalidOperationError);
}

TEST_F(Render, ABlitRunsThePassFunctionOverBilinearSamples) {
  auto shader = MakeRef<Shader>("Test/Invert");
  shader->AddPass(ShaderPass{"Copy", {}, {}});
  const int32_t invert = shader->AddPass(ShaderPass{"Invert", {}, {}});
  shader->SetPassFunction(invert, [](const PixelPassInput& input) {
    const Color c = input.sample(input.uv);
    const float gain = input.material->GetFloat("_Gain");
    return Color(gain - c.r, gain - c.g, gain - c.b, 1);
  });
  auto material = MakeRef<Material>(shader);
  material->SetFloat("_Gain", 1);

  auto source = MakeRef<Texture2D>(2, 1, TextureFormat::RGBA32, false);
  // With clamping the outer samples stay on the edge texels. Repeating would mix black and white
  // there.
  source->wrapMode = TextureWrapMode::Clamp;
  source->SetPixel(0, 0, Color::Black());
  source->SetPixel(1, 0, Color::White());
  auto target = MakeRef<RenderTexture>(4, 1);
  Graphics::Blit(source, target, material, invert);
  // Destination centres at u = 1/8, 3/8, 5/8, 7/8 fall on the texels (clamped), a quarter and three
  // quarters of the way between them, and the clamped right edge.
  const float expected[] = {1.0f, 0.75f, 0.25f, 0.0f};
  // For the second pixel, u = 3/8 falls at 3/8 * 2 - 0.5 = 0.25 between the texel centres, a
  // sample of 0.25, which inverts to 0.75.
  for (int32_t x = 0; x < 4; ++x) EXPECT_NEAR(target->GetPixel(x, 0).r, expected[x], 1e-5f) << x;

  Graphics::Blit(target, target, nullptr);  // no material: a copy, read from a snapshot of itself
  EXPECT_NEAR(target->GetPixel(1, 0).r, 0.75f, 1e-5f);
  Graphics::Blit(source, target, material, 0);  // a pass without a function copies
  // The target held 1 here before, so 0 proves that the source's black was copied and not
  // inverted.
  EXPECT_NEAR(target->GetPixel(0, 0).r, 0.0f, 1e-5f);
}

// Writes the grey of each source pixel to the destination and counts its calls. The loop runs over
// the destination's size and needs a source at least as large.
class GreyEffect : public Extends<GreyEffect, Behaviour>, public ImageEffect {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<GreyEffect, Behaviour>("Test.GreyEffect").Build();
    return type;
  }
  void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
    std::span<Color> out = destination->MutablePixels();
    const std::span<const Color> in = source->Pixels();
    for (size_t i = 0; i < out.size(); ++i) {
      const float grey = in[i].Grayscale();
      out[i] = Color(grey, grey, grey, 1);
    }
    ++calls;
  }
  int calls = 0;
};

TEST_F(Render, ImageEffectsChainFromTheCamerasBackgroundIntoItsTarget) {
  Ref<Camera> camera = AddCamera("eye", {0, 0, 0});
  camera->targetTexture = MakeRef<RenderTexture>(8, 4);
  camera->backgroundColor = Color(1, 0, 0, 1);
  Ref<GreyEffect> first = camera->GetGameObject()->AddComponent<GreyEffect>();
  Ref<GreyEffect> second = camera->GetGameObject()->AddComponent<GreyEffect>();
  second->SetEnabled(false);
  loop->Step(0.016f);
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 0);
  // Red alone has a grey of 0.299. Green is checked because it is 0 in the plain background, so it
  // shows that the effect ran.
  EXPECT_NEAR(camera->targetTexture->GetPixel(3, 2).g, 0.299f, 1e-5f);

  DeviceFacts facts = Device::Facts();
  facts.supportsImageEffects = false;
  Device::SetFacts(facts);
  loop->Step(0.016f);
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(camera->targetTexture->GetPixel(3, 2), Color(1, 0, 0, 1));  // the camera's own image
}

TEST_F(Render, ScreenPointsCarrySignedDepthAndRaysLeaveTheNearPlane) {
  Ref<Camera> camera = AddCamera("eye", {0, 1, 0});  // a 64 x 32 screen
  camera->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), camera);
  // The point lies straight ahead at the camera's own height, so it falls on the screen centre,
  // and z is the distance of 10 units, not a value from 0 to 1.
  const Vector3 ahead = camera->WorldToScreenPoint({0, 1, 10});
  EXPECT_EQ(ahead, Vector3(32, 16, 10));
  // Seen from the camera the points are (1, 1, 5) and (1, 1, -5). Dividing by the negative depth
  // flips the offsets from the centre at 0.5, so callers must look at the sign of z.
  const Vector3 right = camera->WorldToViewportPoint({1, 2, 5});
  const Vector3 behind = camera->WorldToViewportPoint({1, 2, -5});
  EXPECT_FLOAT_EQ(behind.z, -5);
  EXPECT_NEAR(behind.x - 0.5f, -(right.x - 0.5f), 1e-5f);  // mirrored
  EXPECT_NEAR(behind.y - 0.5f, -(right.y - 0.5f), 1e-5f);
  EXPECT_NEAR(camera->ViewportToWorldPoint(right).x, 1, 1e-4f);

  const Ray ray = camera->ScreenPointToRay({32, 16, 0});
  // The ray starts on the near plane, 0.3 in front of the camera.
  EXPECT_EQ(ray.origin, Vector3(0, 1, 0.3f));
  EXPECT_EQ(ray.direction, Vector3::Forward());
  camera->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Render, CullingGroupsReportVisibilityChangesFromTheirSharedSpheres) {
  Ref<Camera> camera = AddCamera("eye", {0, 0, 0});
  // The group reads this array live: the test later writes new positions into it without handing
  // it over again.
  auto spheres = MakeRef<BoundingSphereArray>(3);
  spheres->spheres[0] = {{0, 0, 10}, 1};
  spheres->spheres[1] = {{0, 0, -10}, 1};
  spheres->spheres[2] = {{0, 0, -0.5f}, 1};  // behind, but reaching past the near plane
  auto group = MakeRef<CullingGroup>();
  group->targetCamera = camera;
  group->SetBoundingSpheres(spheres);
  group->SetBoundingSphereCount(5);  // more than the array holds: clamped
  std::vector<std::string> heard;
  group->onStateChanged =
      Delegate<void(const CullingGroupEvent&)>::FromCallable([&](const CullingGroupEvent& e) {
        heard.push_back(ToText(e.index) + (e.HasBecomeVisible() ? "+" : "-"));
      });
  loop->Step(0.016f);
  // In the first step the spheres in view are reported, and sphere 1, out of view from the start,
  // is not. Sphere 2 counts as in view, as it reaches z = -0.5 + 1 = 0.5, past the near plane at
  // 0.3.
  EXPECT_EQ(heard, (std::vector<std::string>{"0+", "2+"}));
  spheres->spheres[0].position = {0, 0, -10};
  spheres->spheres[1].position = {0, 0, 10};
  heard.clear();
  loop->Step(0.016f);
  EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_TRUE(group->IsVisible(1));
  std::array<int32_t, 4> indices{};
  EXPECT_EQ(group->QueryIndices(true, indices), 2);
  group->Release();
  spheres->spheres[1].position = {0, 0, -10};
  heard.clear();
  loop->Step(0.016f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(Render, CommandBuffersProjectorsAndLevelsOfDetailShapeTheList) {
  auto material = MakeRef<Material>(lit);
  auto shadow = MakeRef<Material>(rim);
  Ref<MeshRenderer> near = AddCube("near", {0, 0, 5}, {material});
  Ref<MeshRenderer> far = AddCube("far", {0, 0, 5}, {material});
  Ref<LODGroup> lod = GameObject::Create("lod")->AddComponent<LODGroup>();
  lod->GetTransform()->SetPosition({0, 0, 5});
  // Both levels stand in the same place and the group picks one. Taking the first number as the
  // share of the view's height filled by size 2, distance 5 gives 2 / 5.77 = 0.35, above 0.3, so
  // near is drawn; distance 105 gives 2 / 121 = 0.017, so far is drawn.
  lod->SetLODs({LOD{0.3f, 0, {near}}, LOD{0.01f, 0, {far}}});
  lod->size = 2;

  Ref<Camera> camera = AddCamera("eye", {0, 0, 0});
  auto buffer = MakeRef<CommandBuffer>();
  // The buffer names its renderer directly, so far is drawn from here even while the group has
  // chosen near.
  buffer->DrawRenderer(far, shadow);
  camera->AddCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
  Ref<Projector> projector = GameObject::Create("projector")->AddComponent<Projector>();
  projector->material = shadow;
  projector->orthographic = true;
  projector->GetTransform()->SetPosition({0, 0, 4});

  loop->Step(0.016f);
  std::vector<DrawSource> order;
  for (const DrawRecord& record : Graphics::FrameDraws()) order.push_back(record.source);
  EXPECT_EQ(order, (std::vector<DrawSource>{DrawSource::Renderer, DrawSource::Projector,
                                            DrawSource::CommandBuffer}));
  EXPECT_EQ(Graphics::FrameDraws()[0].renderer, near);  // close up, the detailed level

  camera->GetTransform()->SetPosition({0, 0, -100});
  camera->RemoveAllCommandBuffers();
  projector->SetEnabled(false);
  loop->Step(0.016f);
  ASSERT_EQ(Graphics::FrameDraws().size(), 1u);
  EXPECT_EQ(Graphics::FrameDraws()[0].renderer, far);
}

TEST_F(Render, CombiningAppliesMatricesLightmapOffsetsAndBoneOffsets) {
  Ref<Mesh> part = Cube();
  // All second UVs are (1, 1), so the results show the scale and offset plainly: 1 * 0.5 + 0 = 0.5
  // for the first part and 1 * 0.5 + 0.5 = 1 for the second.
  part->SetUVs(1, std::vector<Vector2>(8, Vector2(1, 1)));
  part->SetBoneWeights(std::vector<BoneWeight>(8, BoneWeight{1, 0, 0, 0, 1, 0, 0, 0}));
  part->SetBindposes({Matrix4x4::Identity(), Matrix4x4::Identity()});
  CombineInstance a{part, 0, Matrix4x4::Translate({10, 0, 0}), {0.5f, 0.5f, 0, 0}};
  CombineInstance b{part, 0, Matrix4x4::Scale({2, 2, 2}), {0.5f, 0.5f, 0.5f, 0.5f}};
  auto combined = MakeRef<Mesh>("combined");
  const CombineInstance parts[] = {a, b};
  combined->CombineMeshes(parts, true, true, true);
  EXPECT_EQ(combined->VertexCount(), 16);
  EXPECT_EQ(combined->SubMeshCount(), 1);
  // Corner 0 is at -0.5: moved by 10 it gives x = 9.5, and doubled in the second part it gives -1.
  EXPECT_EQ(combined->Vertices()[0], Vector3(9.5f, -0.5f, -0.5f));
  EXPECT_EQ(combined->Vertices()[8], Vector3(-1, -1, -1));
  EXPECT_EQ(combined->GetUVs(1)[0], Vector2(0.5f, 0.5f));
  EXPECT_EQ(combined->GetUVs(1)[8], Vector2(1, 1));
  EXPECT_EQ(combined->BoneWeights()[8].boneIndex0, 3);  // after the first part's two bind poses
  EXPECT_EQ(combined->Bindposes().size(), 4u);
  // Indices of the second part are raised by the 8 vertices before it, just as its bone 1 becomes
  // 1 + 2 = 3.
  EXPECT_EQ(combined->GetTriangles(0)[6], 8u);

  combined->CombineMeshes(parts, false, false);
  EXPECT_EQ(combined->SubMeshCount(), 2);
  EXPECT_EQ(combined->Vertices()[0], Vector3(-0.5f, -0.5f, -0.5f));
  combined->CombineMeshes({});
  EXPECT_EQ(combined->VertexCount(), 0);

  // Uploading with true gives up the readable data: counts can still be asked for, but reading
  // vertices throws, and so does combining, since the parts refer to this same mesh.
  part->UploadMeshData(true);
  EXPECT_EQ(part->VertexCount(), 8);
  EXPECT_EQ(part->GetIndexCount(0), 6);
  EXPECT_THROW(part->Vertices(), InvalidOperationError);
  EXPECT_THROW(combined->CombineMeshes(parts), ArgumentError);
}

TEST_F(Render, LargeMeshesTakeThirtyTwoBitIndicesAndLightmapsAreCopiedInAndOut) {
  auto mesh = MakeRef<Mesh>();
  mesh->SetVertices(std::vector<Vector3>(70000));
  // Index 69999 does not fit into 16 bits, whose largest value is 65535, so the format has to be
  // widened before the triangles are set. It cannot be narrowed again while such an index is in
  // use.
  EXPECT_THROW(mesh->SetTriangles({0, 1, 69999}, 0), ArgumentError);
  mesh->SetIndexFormat(IndexFormat::UInt32);
  mesh->SetTriangles({0, 1, 69999}, 0);
  EXPECT_EQ(mesh->GetTriangles(0)[2], 69999u);
  EXPECT_THROW(mesh->SetIndexFormat(IndexFormat::UInt16), ArgumentError);

  auto map = MakeRef<Texture2D>(2, 2);
  std::vector<LightmapData> maps{{map, nullptr, nullptr}};
  LightmapSettings::SetLightmaps(maps);
  // Emptying the caller's lists, before and after reading, must leave the stored lightmaps
  // untouched.
  maps.clear();
  std::vector<LightmapData> read = LightmapSettings::Lightmaps();
  ASSERT_EQ(read.size(), 1u);
  read.clear();
  EXPECT_EQ(LightmapSettings::Lightmaps()[0].lightmapColor, map);
}

TEST_F(Render, EachAreaRegistersItsTypesOnceUnderTheirFullNames) {
  // The second round shows that registering the same types again does not fail.
  for (int round = 0; round < 2; ++round) {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterTimelineTypes();
    RegisterNavigationTypes();
  }
  for (const char* name : {"Engine.Material", "Engine.Camera", "Engine.MeshRenderer", "Engine.QualityLevel",
                           "Engine.BoxCollider", "Engine.RaycastHit", "Engine.PlayableDirector",
                           "Engine.NavMeshData", "Engine.Resolution"}) {
    EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
  }
  EXPECT_NE(AssetLoaders::Find(Material::StaticType()), nullptr);
}

}  // namespace
}  // namespace quillon::engine::testing
