/*
 * Builds a small object tree from layout text and checks that type names become components and
 * that their saved fields are filled in. The core, UI and widget types are registered before the
 * build, because the layout names its components by registered type name.
 */
#include <gtest/gtest.h>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/json/JsonReader.h"
#include "platform/engine/scene/HierarchyBuild.h"
#include "platform/engine/ui/UiTypes.h"
#include "ui/UiWidgetTypes.h"
#include "ui/boards/TopboardFollow.h"
#include "ui/widgets/ImagePro.h"

namespace quillon {
namespace {

using namespace engine;
using engine::testing::EngineTest;

class WidgetTypes : public EngineTest {};

// A layout file names the system's widgets and sets their saved fields, enums and references included.
TEST_F(WidgetTypes, LayoutFilesNameWidgetsAndTheirFields) {
  RegisterCoreTypes();
  RegisterUiTypes();
  RegisterUiWidgetTypes();
  RegisterUiWidgetTypes();  // a second call adds nothing
  // The panel refers to object 2 before that object appears in the text, as its child, so the
  // reference has to be resolved by id and not by reading order.
  JsonValue document = ParseJson(R"json({"objects": [
    {"id": 1, "name": "panel", "components": [
      {"type": "Quillon.UI.ImagePro", "fields": {"m_EnableCustomTile": true, "m_TileCenter": 1}},
      {"type": "Quillon.TopboardFollow", "fields": {"smooth": 3, "target": {"ref": 2}}}],
     "children": [{"id": 2, "name": "head"}]}]})json",
                                 "layout.json");
  HierarchyBuild build(document, "layout.json", nullptr);
  build.Finish(nullptr, false);
  Ref<GameObject> panel = build.Roots()[0];
  Ref<ImagePro> image = panel->GetComponent<ImagePro>();
  ASSERT_TRUE(image);
  EXPECT_TRUE(image->enableCustomTile());
  // The enum is saved as a number; 1 reads back as Stretch.
  EXPECT_EQ(image->tileCenter(), TiledExType::Stretch);
  Ref<TopboardFollow> board = panel->GetComponent<TopboardFollow>();
  ASSERT_TRUE(board);
  EXPECT_EQ(board->smooth, 3);
  // The id names an object, but the field receives that object's transform.
  EXPECT_EQ(board->target, panel->GetTransform()->GetChild(0));
}

}  // namespace
}  // namespace quillon
