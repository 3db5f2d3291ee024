/*
 * Checks the extension methods that scripts call on transforms, components and game objects, the
 * transform map and file fields in web forms. Most checks are Lua asserts run in one state per
 * test, with globals carrying values from one chunk to the next. The loop is stepped only where
 * removal waits for the end of a frame. The web form test instead carries its result out of Lua
 * and has Python's standard mail parser read it, so the encoding is judged by separate code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/CoreTypes.h"
#include "platform/engine/frame/EngineLoop.h"
#include "platform/engine/web/WebForm.h"
#include "platform/lua/LuaDelegate.h"
#include "platform/lua/LuaTestSupport.h"
#include "platform/lua/Stack.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

// The system's extension methods as scripts call them on engine objects, and the transform map.
class EngineExtensions : public ::testing::Test {
 protected:
  EngineExtensions() {
    engine::RegisterCoreTypes();
    lua::DelegateDictionary::Clear();
    LuaCustomBind::Bind(state.Raw());
  }
  // The state is closed here, before any member is destroyed, so the loop is still alive when the
  // scripts' references to engine objects are dropped.
  ~EngineExtensions() override { state.Close(); }

  std::string Error(const std::string& code) { return lua::testing::ErrorOf(state, code); }

  // Reads a global string for use in C++. It pushes the global table and then the value and pops
  // both, so the Lua stack is left as it was found.
  std::string GlobalText(const char* name) {
    lua_State* L = state.Raw();
    lua::PushGlobalTable(L);
    lua::GetField(L, -1, name);
    std::string text = lua::Read<std::string>(L, -1);
    lua::Pop(L, 2);
    return text;
  }

  std::unique_ptr<engine::EngineLoop> loop = std::make_unique<engine::EngineLoop>();
  lua::State state;
};

TEST_F(EngineExtensions, TransformsTakeSingleCoordinatesAndGivePlainNumbers) {
  // Setting one coordinate leaves the others alone, and GetPosition returns three separate numbers
  // where t.position is a vector. FindChildRecursively searches by bare name at any depth, while
  // FindWithPath needs the full path, so "ring" alone finds nothing. DumpTransform gives one flat
  // table: the transform itself is under ".", and its descendants are under their bare names
  // however deep they lie.
  state.DoString(R"lua(
    local E = Engine
    local hero = E.GameObject.New("hero")
    local t = hero.transform
    t:SetPositionX(1)
    t:SetPosition(t:GetPositionX(), 2, 3)
    local x, y, z = t:GetPosition()
    assert(x == 1 and y == 2 and z == 3 and t.position.z == 3)
    t:SetYaw(90)
    assert(math.abs(t:GetYaw() - 90) < 1e-3)
    t:SetLocalTransform(E.Vector3.New(4, 5, 6), E.Vector3.New(0, 0, 0), E.Vector3.New(2, 2, 2))
    local sx = t:GetLocalScale()
    assert(sx == 2 and t:GetLocalPositionY() == 5)

    local hand = E.GameObject.New("hand")
    hand.transform:SetParent(t)
    local ring = E.GameObject.New("ring")
    ring.transform:SetParent(hand.transform)
    assert(t:FindChildRecursively("ring") == ring.transform and t:FindWithPath("hand/ring") == ring.transform)
    assert(t:FindWithPath("ring") == nil)
    local dump = t:DumpTransform()
    assert(dump["."] == t and dump.hand == hand.transform and dump.ring == ring.transform)
    -- The same name on the object is not registered: the extension belongs to the transform.
    assert(not pcall(function() hero:SetPositionX(1) end))
    assert(hero:FindChildRecursively("ring") == ring.transform)
  )lua");
  struct Case {
    const char* code;
    const char* expected;
  };
  // The rows leave out the argument, pass text that is no number and pass nil as the transform
  // itself. The last one uses a dot call so that nil takes the object's place.
  const Case cases[] = {
      {"Engine.GameObject.New('a').transform:SetPositionX()", "wrong number of arguments"},
      {"Engine.GameObject.New('a').transform:SetPositionX('far')", "number expected"},
      {"Engine.GameObject.New('a').transform.GetPosition(nil)", "Transform"},
  };
  for (const Case& c : cases) {
    std::string error = Error(c.code);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.code << "\n" << error;
  }
}

TEST_F(EngineExtensions, ComponentsAndObjectsReachTheirOwnExtensions) {
  // The recursive setters reach the child, whereas SetLayer on the component changes only its own
  // object: the root moves to layer 7 and the child stays at 4. GetOrAddComponent returns the
  // existing map, whether it is asked through the object or through the component. The globals are
  // needed again after the step.
  state.DoString(R"lua(
    local E, Q = Engine, Quillon
    root = E.GameObject.New("root")
    local child = E.GameObject.New("child")
    child.transform:SetParent(root.transform)
    root:SetLayerRecursively(4)
    root:SetTagRecursively("Deck")
    assert(child.layer == 4 and child.tag == "Deck")

    map = root:GetOrAddComponent(Q.TransformMap)
    assert(root:GetOrAddComponent(Q.TransformMap) == map and map:GetOrAddComponent(Q.TransformMap) == map)
    -- IsActive on a component subtype is the component base's, through the base chain.
    assert(rawget(Q.TransformMap, "IsActive") == nil and map:IsActive() and root:IsActive())
    map:SetActive(false)
    assert(not root.activeSelf and not map:IsActive() and not root:IsActive())
    map:SetActive(true)
    map:SetLayer(7)
    assert(root.layer == 7 and map:GetLayer() == 7 and child.layer == 4)

    -- The old component stays beside its replacement until the end of the frame.
    fresh = root:ReCreateComponent(Q.TransformMap)
    assert(fresh ~= map)
    root.transform:RemoveAllChildren()
    assert(root.transform.childCount == 1)
  )lua");
  // Ending the frame completes both removals: the child goes, and the old map goes, leaving only
  // its replacement.
  loop->Step(0.02f);
  state.DoString(R"lua(
    assert(root.transform.childCount == 0)
    assert(root:GetComponent(Quillon.TransformMap) == fresh)
    assert(#root:GetComponents(Quillon.TransformMap) == 1)
  )lua");
  EXPECT_NE(Error("root:GetOrAddComponent(nil)").find("a type is required"), std::string::npos);
}

TEST_F(EngineExtensions, TransformMapsGiveTheirPairsAsOneTable) {
  // An empty map gives an empty table, not nil. Each pair turns into one entry, with the key as
  // the field name and the transform as its value. Reading transformArray back gives a Lua table
  // counted from 1, so index 2 is the second pair, "head".
  state.DoString(R"lua(
    local E, Q = Engine, Quillon
    local holder = E.GameObject.New("holder")
    local map = holder:AddComponent(Q.TransformMap)
    assert(next(map:getTransformTable()) == nil and #map.transformArray == 0)
    local a, b = E.GameObject.New("a").transform, E.GameObject.New("b").transform
    local first, second = Q.TransformKeyValue.New(), Q.TransformKeyValue.New()
    first.key, first.trans = "hand", a
    second.key, second.trans = "head", b
    map.transformArray = {first, second}
    local table = map:getTransformTable()
    assert(table.hand == a and table.head == b)
    assert(map.transformArray[2].key == "head" and map.transformArray[2].trans == b)
    assert(not pcall(Q.TransformMap.getTransformTable, nil))
  )lua");
}

TEST_F(EngineExtensions, AFileBecomesABinaryFieldOfAWebForm) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "form-fields";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "shot.png").string();
  // The length is given because the data contains a zero byte, where a plain C string would end.
  // It counts 1 + 3 + 2 + 1 + 4 = 11 bytes, and binary mode keeps the line ending as written.
  std::ofstream(path, std::ios::binary) << std::string("\x89PNG\r\n\0body", 11);
  state.DoString("path = [[" + path + "]]");
  // The "raw" field gives neither a file name nor a type, to show what is used when they are left
  // out. The body and its content type become globals so that C++ can fetch them.
  state.DoString(R"lua(
    form = Engine.WebForm.New()
    form:AddField("user", "ann")
    form:AddFileField("shot", path, "shot.png", "image/png")
    form:AddFileField("raw", path)
    form:AddFileField("missing", path .. ".none", "x")  -- unreadable: the form stays as it was
    body, contentType = form.data, form.headers["Content-Type"]
  )lua");
  const std::string body = GlobalText("body");
  const std::string contentType = GlobalText("contentType");
  // The boundary stands in this header and the parser can't split the body without it, so the test
  // stops here if the header has another form.
  ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0u) << contentType;

  // Python's own multipart reader takes the body apart again.
  const std::string bodyPath = (folder / "body").string();
  std::ofstream(bodyPath, std::ios::binary) << body;
  // The body alone doesn't name its boundary, so the script puts the content type header in front
  // of it. It prints one line per part: field name, file name, content type and the payload in
  // hex, which keeps zero bytes and line endings visible.
  const std::string script =
      "import email.parser, email.policy, sys\n"
      "head = b'Content-Type: ' + sys.argv[1].encode() + b'\\r\\nMIME-Version: 1.0\\r\\n\\r\\n'\n"
      "m = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + open(sys.argv[2], "
      "'rb').read())\n"
      "for p in m.iter_parts():\n"
      "  d = p.get_payload(decode=True)\n"
      "  print(p.get_param('name', header='content-disposition'), p.get_filename(), p.get_content_type(),\n"
      "        d.hex())\n";
  const std::string scriptPath = (folder / "read_form.py").string();
  std::ofstream(scriptPath) << script;
  // The content type is quoted because it contains a semicolon, which the shell would take as the
  // end of the command.
  const std::string command = "python3 " + scriptPath + " '" + contentType + "' " + bodyPath;
  // The pointer closes the pipe however the test ends, including an early stop.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string parts;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) parts += buffer;
  const std::string png = "89504e470d0a00626f6479";
  // There are three lines for four added fields, since the unreadable file leaves none. The field
  // without a name or type comes back as None and application/octet-stream, and both files carry
  // all 11 bytes, 22 hex digits.
  EXPECT_EQ(parts,
            "user None text/plain 616e6e\n"
            "shot shot.png image/png " +
                png +
                "\n"
                "raw None application/octet-stream " +
                png + "\n");
}

}  // namespace
}  // namespace quillon
