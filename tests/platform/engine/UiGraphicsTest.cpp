/*
 * Checks how UI graphics become meshes and how those meshes reach the draw list of a canvas. The
 * first tests call the ImageMesh builders and VertexHelper directly and judge the result by
 * covered area, vertex positions and UVs, with no engine loop. The later ones put graphics on an
 * overlay canvas, step the loop and read the draws and the rebuild count from the
 * CanvasUpdateRegistry. Changes made to a graphic are looked for only after the next step, because
 * meshes are rebuilt during the frame. Quads start at the lower left, so vertex 2 is the upper
 * right corner, and several checks depend on that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/MeshModifier.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"

namespace quillon::engine::testing {
namespace {

// Adds up half the absolute cross product of each triangle in x and y, so winding does not matter
// and z is ignored. A 10 x 10 quad gives 50 + 50 = 100. Overlapping triangles count twice, so a
// match with the expected area also speaks against overlaps. An empty mesh gives 0.
float MeshArea(const VertexHelper& mesh) {
  float area = 0;
  const auto& v = mesh.Vertices();
  const auto& idx = mesh.Indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vector3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

// One fill setting with the area it must cover. The meaning of origin depends on the method: an
// edge for some, a corner for others.
struct FillCase {
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
  float expectedArea;  // of a 100 x 100 rectangle
};

TEST(UiImageMesh, FilledMeshesCoverTheirShare) {
  using M = Image::FillMethod;
  // The radial areas follow from 45 degree wedges. From the centre of the square each eighth of a
  // turn covers 50 * 50 / 2 = 1250, so 0.625 of a turn gives 5 * 1250 = 6250. From the middle of
  // an edge, a quarter of the half turn is also 1250, and three quarters leave out one such wedge:
  // 10000 - 1250 = 8750. From a corner, half of the quarter turn ends on the diagonal, which gives
  // 5000.
  const std::vector<FillCase> cases = {
      {M::Horizontal, 0, 0.3f, true, 3000},   {M::Horizontal, 1, 0.3f, true, 3000},
      {M::Vertical, 1, 0.5f, true, 5000},     {M::Radial360, 0, 0.125f, true, 1250},
      {M::Radial360, 1, 0.625f, false, 6250}, {M::Radial360, 2, 1.0f, true, 10000},
      {M::Radial180, 0, 0.25f, true, 1250},   {M::Radial180, 3, 0.75f, false, 8750},
      {M::Radial90, 0, 0.5f, true, 5000},     {M::Radial90, 2, 1.0f, false, 10000},
      {M::Radial360, 0, 0.0f, true, 0},
  };
  for (const FillCase& c : cases) {
    VertexHelper mesh;
    ImageMesh::Filled(mesh, Rect(-50, -50, 100, 100), Vector4(0, 0, 1, 1), c.method, c.origin, c.amount,
                      c.clockwise, Color32(255, 255, 255, 255));
    EXPECT_NEAR(MeshArea(mesh), c.expectedArea, 0.5f)
        << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
  }
}

TEST(UiImageMesh, RadialFillStartsAtItsOriginAndTurnsTheAskedWay) {
  // A quarter of a full turn from the bottom, clockwise, covers the lower-left quarter.
  VertexHelper mesh;
  ImageMesh::Filled(mesh, Rect(0, 0, 100, 100), Vector4(0, 0, 1, 1), Image::FillMethod::Radial360, 0, 0.25f,
                    true, Color32(255, 255, 255, 255));
  for (const UIVertex& vertex : mesh.Vertices()) {
    EXPECT_LE(vertex.position.x, 50.0f + 1e-3f);
    EXPECT_LE(vertex.position.y, 50.0f + 1e-3f);
    // The fill must cut the texture along with the shape: as the UVs span 0 to 1 over 100 units,
    // each vertex samples the spot it would have in the full image.
    EXPECT_EQ(vertex.uv0, Vector2(vertex.position.x / 100, vertex.position.y / 100));
  }
}

TEST(UiImageMesh, SlicedKeepsBordersAndCanDropTheCentre) {
  VertexHelper mesh;
  const Vector4 outer(0, 0, 1, 1), inner(0.25f, 0.25f, 0.75f, 0.75f);
  ImageMesh::Sliced(mesh, Rect(0, 0, 200, 100), Vector4(10, 10, 10, 10), outer, inner, false,
                    Color32(255, 255, 255, 255));
  // A three by three grid without its centre leaves 8 quads, and they share no vertices. The
  // missing centre is 200 - 20 wide and 100 - 20 high.
  EXPECT_EQ(mesh.currentVertCount(), 8 * 4);
  EXPECT_NEAR(MeshArea(mesh), 200 * 100 - 180 * 80, 0.01f);
  // The corner quad keeps its border size and samples the outer-to-inner UVs.
  EXPECT_EQ(mesh.Vertices()[2].position, Vector3(10, 10, 0));
  EXPECT_EQ(mesh.Vertices()[2].uv0, Vector2(0.25f, 0.25f));

  // Borders wider than the rectangle shrink in proportion instead of overlapping.
  VertexHelper small;
  // The two borders need 20 where 10 is available, so each shrinks to 5. The four corners then
  // cover 4 * 25 = 100, where unshrunk ones would overlap and count 400.
  ImageMesh::Sliced(small, Rect(0, 0, 10, 10), Vector4(10, 10, 10, 10), outer, inner, true,
                    Color32(255, 255, 255, 255));
  EXPECT_NEAR(MeshArea(small), 100.0f, 0.01f);
}

TEST(UiImageMesh, TiledCountsStayWithinTheVertexLimitAndKeepProportions) {
  VertexHelper mesh;
  // 20000 x 1 tiles of one texel: far past the limit.
  ImageMesh::Tiled(mesh, Rect(0, 0, 20000, 1), Vector4(), Vector4(0, 0, 1, 1), Vector4(0, 0, 1, 1),
                   Vector2(1, 1), true, Color32(255, 255, 255, 255));
  // One quad for each tile would need 80000 vertices. The builder has to use fewer quads and still
  // cover the full area, so the count and the area are checked together.
  EXPECT_GT(mesh.currentVertCount(), 0);
  EXPECT_LE(mesh.currentVertCount(), VertexHelper::kMaxVertices);
  EXPECT_NEAR(MeshArea(mesh), 20000.0f, 0.5f);  // the whole rectangle is still covered

  VertexHelper empty;  // a sprite without an inner area has no tiles along that axis
  ImageMesh::Tiled(empty, Rect(0, 0, 100, 100), Vector4(), Vector4(0, 0, 1, 1), Vector4(0, 0, 1, 1),
                   Vector2(0, 10), true, Color32(255, 255, 255, 255));
  EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST(UiVertexHelper, TriangleStreamsRoundTripSixVerticesAQuad) {
  VertexHelper mesh;
  ImageMesh::Simple(mesh, Rect(0, 0, 10, 10), Vector4(0, 0, 1, 1), Color32(1, 2, 3, 4));
  std::vector<UIVertex> stream;
  // The stream holds three vertices for each triangle. The 4 shared vertices and 6 indices of a
  // quad therefore become 6 separate vertices.
  mesh.GetUIVertexStream(stream);
  ASSERT_EQ(stream.size(), 6u);
  // Changing the stream and not the mesh shows that the rebuilt helper takes its data from the
  // stream.
  stream[0].color = Color32(9, 9, 9, 9);
  VertexHelper rebuilt;
  rebuilt.AddUIVertexTriangleStream(stream);
  // Duplicates are not merged again, so the quad comes back with 6 vertices and valid positions 0
  // to 5.
  EXPECT_EQ(rebuilt.currentVertCount(), 6);
  EXPECT_EQ(rebuilt.currentIndexCount(), 6);
  UIVertex read;
  rebuilt.PopulateUIVertex(read, 0);
  EXPECT_EQ(read.color, Color32(9, 9, 9, 9));
  EXPECT_THROW(rebuilt.PopulateUIVertex(read, 6), IndexError);

  VertexHelper huge;  // over the limit: an empty mesh and an error
  // AddVert itself accepts vertices past the limit. The limit takes effect when the mesh is handed
  // over.
  for (int i = 0; i < VertexHelper::kMaxVertices + 1; ++i) huge.AddVert(Vector3(), Color32(), Vector2());
  UiMesh out;
  // Starting with old content shows that the failed fill clears the target and does not just leave
  // it alone.
  out.vertices.resize(3);
  huge.FillMesh(out);
  EXPECT_TRUE(out.vertices.empty());
}

TEST(UiVertexHelper, ARebuildInTheMeshesOwnStorageKeepsItsBuffers) {
  UiMesh mesh;
  VertexHelper first;
  ImageMesh::Simple(first, Rect(0, 0, 10, 10), Vector4(0, 0, 1, 1), Color32(1, 2, 3, 4));
  first.MoveToMesh(mesh);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  ASSERT_EQ(mesh.indices.size(), 6u);
  // The addresses are kept only to be compared after the second build. If the buffers come back
  // unchanged, the rebuild needed no new allocation.
  const UIVertex* vertices = mesh.vertices.data();
  const int32_t* indices = mesh.indices.data();

  VertexHelper again;
  again.TakeStorage(mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_EQ(again.currentVertCount(), 0);  // the storage comes without the old mesh
  // This quad needs the same 4 vertices and 6 indices as the first, so it fits the capacity
  // already there. A larger mesh could force a reallocation and change the addresses.
  ImageMesh::Simple(again, Rect(0, 0, 5, 5), Vector4(0, 0, 1, 1), Color32(5, 6, 7, 8));
  again.MoveToMesh(mesh);
  EXPECT_EQ(mesh.vertices.data(), vertices);
  EXPECT_EQ(mesh.indices.data(), indices);
  EXPECT_EQ(mesh.vertices[2].position, Vector3(5, 5, 0));
  EXPECT_EQ(mesh.vertices[0].color, Color32(5, 6, 7, 8));
  EXPECT_EQ(again.currentVertCount(), 0);

  VertexHelper huge;  // over the limit: an empty mesh and an error, as a copied fill gives
  huge.TakeStorage(mesh);
  for (int i = 0; i < VertexHelper::kMaxVertices + 1; ++i) huge.AddVert(Vector3(), Color32(), Vector2());
  huge.MoveToMesh(mesh);
  EXPECT_TRUE(mesh.vertices.empty());
  EXPECT_TRUE(mesh.indices.empty());
}

// A mesh effect that blackens each vertex and counts its runs. Both the colour in the draw list
// and the count then show whether and when it ran.
class Darken : public Extends<Darken, BaseMeshEffect> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Darken, BaseMeshEffect>("Test.Darken").Build();
    return type;
  }
  void ModifyMesh(VertexHelper& mesh) override {
    ++runs;
    UIVertex vertex;
    for (int i = 0; i < mesh.currentVertCount(); ++i) {
      // This fills a copy, so the change has no effect until SetUIVertex writes it back. Alpha is
      // kept, so only the colour channels turn black.
      mesh.PopulateUIVertex(vertex, i);
      vertex.color = Color32(0, 0, 0, vertex.color.a);
      mesh.SetUIVertex(vertex, i);
    }
  }
  int runs = 0;
};

// An overlay canvas on a screen of fixed size. The size is set before the canvas is created, so
// the pixel positions in these tests do not depend on an earlier setting.
class UiCanvasDraws : public EngineTest {
 protected:
  UiCanvasDraws() {
    Device::SetScreenSize(800, 600);
    canvasObject = GameObject::Create("canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  Ref<Image> AddImage(const std::string& name, Rect screenRect, const Ref<GameObject>& parent) {
    // Relies on Place giving the object an Image unless told otherwise.
    return Place(name, screenRect, parent)->GetComponent<Image>();
  }
  Ref<CanvasUpdateRegistry> Registry() { return CanvasUpdateRegistry::Instance(); }

  Ref<GameObject> canvasObject;
  Ref<Canvas> canvas;
};

TEST_F(UiCanvasDraws, OverlayGraphicsDrawInScreenPixelsInSiblingOrder) {
  Ref<Image> back = AddImage("back", Rect(10, 20, 100, 50), canvasObject);
  Ref<Image> front = AddImage("front", Rect(50, 40, 10, 10), canvasObject);
  front->setColor(Color::Red());
  loop->Step(0.016f);
  auto draws = Registry()->DrawList().CanvasDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].graphic.Get(), back.Get());
  EXPECT_EQ(draws[1].graphic.Get(), front.Get());
  // The rectangle starts at 10, 20 and is 100 by 50, so its opposite corner is at 110, 70 in
  // screen pixels.
  EXPECT_EQ(draws[0].vertices[0].position, Vector3(10, 20, 0));
  EXPECT_EQ(draws[0].vertices[2].position, Vector3(110, 70, 0));
  EXPECT_EQ(draws[1].vertices[0].color, Color32(255, 0, 0, 255));
  EXPECT_EQ(back->depth(), 0);
  EXPECT_EQ(front->depth(), 1);

  // A change of sibling order alone, with no change to either graphic, has to reorder the next
  // draw list.
  front->GetTransform()->SetAsFirstSibling();
  loop->Step(0.016f);
  EXPECT_EQ(Registry()->DrawList().CanvasDraws()[0].graphic.Get(), front.Get());
}

TEST_F(UiCanvasDraws, AnUnchangedCanvasRebuildsNoMeshAndEffectsRunAfterTheFill) {
  Ref<Image> image = AddImage("image", Rect(0, 0, 10, 10), canvasObject);
  Ref<Darken> effect = image->GetGameObject()->AddComponent<Darken>();
  loop->Step(0.016f);
  // The count is taken after the first build and compared as a difference, so the test does not
  // rely on where the counter starts.
  const uint64_t built = Registry()->MeshRebuilds();
  EXPECT_EQ(effect->runs, 1);
  EXPECT_EQ(Registry()->DrawList().CanvasDraws()[0].vertices[0].color, Color32(0, 0, 0, 255));
  loop->Step(0.016f);
  loop->Step(0.016f);
  EXPECT_EQ(Registry()->MeshRebuilds(), built);

  effect->SetEnabled(false);  // the graphic rebuilds without it
  loop->Step(0.016f);
  EXPECT_EQ(Registry()->MeshRebuilds(), built + 1);
  EXPECT_EQ(Registry()->DrawList().CanvasDraws()[0].vertices[0].color, Color32(255, 255, 255, 255));
}

// A graphic whose every fill dirties it again (until a thousand, so that a pass without a bound fails
// here rather than hangs).
class Restless : public Extends<Restless, Graphic> {
 public:
  static const TypeInfo& StaticType() {
    static const TypeInfo type = ClassBuilder<Restless, Graphic>("Test.Restless").Build();
    return type;
  }
  int fills = 0;

 protected:
  void OnPopulateMesh(VertexHelper& mesh) override {
    ++fills;
    Graphic::OnPopulateMesh(mesh);
    // This marks the graphic dirty while it is being filled, in the middle of the rebuild pass. A
    // pass that simply ran until nothing was dirty would go round until fills reaches 1000.
    if (fills < 1000) SetVerticesDirty();
  }
};

TEST_F(UiCanvasDraws, AGraphicThatKeepsDirtyingItselfWaitsForTheNextFrameAndTheFrameEnds) {
  Ref<Restless> restless =
      Place("restless", Rect(0, 0, 10, 10), canvasObject, false)->AddComponent<Restless>();
  Ref<Image> calm = AddImage("calm", Rect(20, 0, 10, 10), canvasObject);
  loop->Step(0.016f);
  const int firstFrame = restless->fills;
  EXPECT_GT(firstFrame, 1);
  // The pass may retry a graphic within the frame, but only a bounded number of times. The
  // well-behaved graphic beside it must still be drawn.
  EXPECT_LE(firstFrame, 16);
  ASSERT_EQ(Registry()->DrawList().CanvasDraws().size(), 2u);
  EXPECT_EQ(Registry()->DrawList().CanvasDraws()[1].graphic.Get(), calm.Get());
  loop->Step(0.016f);
  EXPECT_GT(restless->fills, firstFrame) << "carried over, not dropped";
  // The second frame may spend no more fills than the first, so work carried over does not pile up
  // from frame to frame.
  EXPECT_LE(restless->fills, 2 * firstFrame);
}

TEST_F(UiCanvasDraws, SortingOrderGroupAlphaAndMaskClipping) {
  Ref<GameObject> topObject = GameObject::Create("top canvas");
  Ref<Canvas> top = topObject->AddComponent<Canvas>();
  top->sortingOrder = 5;
  // Added before the panel images, so if creation order decided, it would draw first. Its canvas
  // has the higher sorting order, and that puts it last.
  Ref<Image> onTop = AddImage("on top", Rect(0, 0, 10, 10), topObject);
  Ref<GameObject> panel = AddImage("panel", Rect(100, 100, 50, 50), canvasObject)->GetGameObject();
  panel->AddComponent<RectMask2D>();
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // Larger than the panel, so the clip rectangle can only come from the mask and not from the
  // image itself.
  Ref<Image> inside = AddImage("inside", Rect(0, 0, 200, 200), panel);
  loop->Step(0.016f);
  auto draws = Registry()->DrawList().CanvasDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[2].graphic.Get(), onTop.Get());  // the higher sorting order draws last
  EXPECT_EQ(draws[1].graphic.Get(), inside.Get());
  // The group alpha is multiplied into the vertex colour: 255 * 0.5 = 127.5, rounded to 128. It
  // comes from the parent panel, not from the image.
  EXPECT_EQ(draws[1].vertices[0].color.a, 128);
  ASSERT_TRUE(draws[1].clipped);
  EXPECT_EQ(draws[1].clipRect, Rect(100, 100, 50, 50));

  inside->setMaskable(false);  // draws past the mask from the next rebuild on
  loop->Step(0.016f);
  EXPECT_FALSE(Registry()->DrawList().CanvasDraws()[1].clipped);
}

}  // namespace
}  // namespace quillon::engine::testing
