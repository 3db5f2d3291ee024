/*
 * Runs Lua scripts against entities in a live scene and checks their distances, trigger reports
 * and collision records. Each test alternates chunks of Lua with stepped frames, because
 * destruction and physics reports are expected only after a step. The chunks share one Lua state:
 * what a later chunk needs is kept in a global, since locals end with their chunk. A registry is
 * created before the first entity, as the Entity helper registers only with an instance that
 * already exists.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/support/CoreTest.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

/// A headless engine with a main camera 10 units behind the origin looking along +z, the full custom
/// bind, and Lua helpers that make entities and step frames.
class EntityScripts : public testing::CoreTest {
 protected:
  EntityScripts() {
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    eye->AddComponent<engine::Camera>();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    // IsNull calls __eq by hand because Lua's own == never consults it when one side is nil, so a
    // destroyed object would not compare equal to nil.
    Run(R"lua(
      E = Engine
      V3 = E.Vector3.New
      function IsNull(object) return E.Object.__eq(object, nil) end
      -- An entity at x, y, z in the registry, with `script` bound as its table.
      function Entity(name, id, x, y, z, script)
        local go = E.GameObject.New(name)
        go.transform.position = V3(x, y, z)
        local entity = go:AddComponent(Quillon.EntityBehaviour)
        entity.ID = id
        if script then entity:BindScript(script) end
        if Quillon.GameBehaviour.instance then Quillon.GameBehaviour.instance:AddEntity(entity) end
        return entity
      end
    )lua");
  }
  ~EntityScripts() override { state.Close(); }

  void Run(const std::string& code) { state.DoString(code); }
  void Frames(int count, float seconds = 0.02f) {
    for (int i = 0; i < count; ++i) Step(seconds);
  }

  lua::State state;
};

// Entity b stands at (3, 4, 0) and a at the origin, so the square distance is 9 + 16 = 25, while
// the 2D forms leave out y and give 9 and 3. Once c takes over id 2 at x = 6, the 2D square is 36.
TEST_F(EntityScripts, TheRegistryMeasuresByIdAndSurvivesDestroyedEntries) {
  Run(R"lua(
    registry = E.GameObject.New("world"):AddComponent(Quillon.GameBehaviour)
    assert(Quillon.GameBehaviour.instance == registry, "the registry is the instance")
    local G = Quillon.GameBehaviour
    a = Entity("a", 1, 0, 0, 0)
    b = Entity("b", 2, 3, 4, 0)
    local sq, sq2, d2 = G.GetSquareDistance(1, 2), G.GetSquareDistance2D(1, 2), G.GetDistance2D(1, 2)
    assert(sq == 25 and sq2 == 9 and d2 == 3, sq .. " " .. sq2 .. " " .. d2)
    assert(G.GetSquareDistance(a.transform, b.transform) == 25)
    assert(G.GetDistance(1, 12345) == 0, "an unknown id measures 0")
    -- A second entity under the same id replaces the first; removing the id removes it.
    c = Entity("c", 2, 6, 0, 0)
    assert(G.GetSquareDistance2D(1, 2) == 36)
    registry:RemoveEntity(2)
    assert(G.GetDistance(1, 2) == 0)
    registry:AddEntity(b)
    d = Entity("d", 4, 0, 0, 8)
    -- A destroyed entity tells its script and lets go of it, as every script-bound component does.
    ended = 0
    bScript = {OnDestroy = function(self) ended = ended + 1 end}
    b:BindScript(bScript)
    E.Object.Destroy(b.gameObject)
  )lua");
  // The next chunk counts OnDestroy, so a frame must pass after Destroy. Registering b again
  // beforehand leaves a destroyed entry for UpdateDistance to meet.
  Frames(1);
  Run(R"lua(
    assert(ended == 1, "OnDestroy ran " .. ended .. " times")
    assert(bScript.behaviour == nil and bScript.gameObject == nil and bScript.transform == nil, "still bound")
    -- The destroyed entity is still registered; the others are measured all the same.
    registry:UpdateDistance(a.transform)
    assert(d.distanceSq == 64, d.distanceSq)
    assert(Quillon.EntityCamp.IntToEnum(9) == Quillon.EntityCamp.CAMP_FREE)
    -- A second registry takes over; destroying the first afterwards leaves the second in place.
    second = E.GameObject.New("world2"):AddComponent(Quillon.GameBehaviour)
    E.Object.Destroy(registry.gameObject)
  )lua");
  Frames(1);
  Run(R"lua(
    assert(Quillon.GameBehaviour.instance == second)
    assert(Quillon.GameBehaviour.GetDistance(1, 4) == 0, "the new registry is empty")
  )lua");
}

// The victim stands at x = 5, the rock at 10, and the shot starts at -5, clear of both. Heard
// sorts the notes before joining them, so the order of reports within one frame does not matter,
// and then empties the list for the next move.
TEST_F(EntityScripts, ContactsReachTheScriptsWithTheOtherEntitysId) {
  Run(R"lua(
    E.GameObject.New("world"):AddComponent(Quillon.GameBehaviour)
    heard = {}
    local function Note(tag) return function(self, other, id) heard[#heard + 1] = tag .. " " .. id end end
    -- The victim's hit box sits on a child that is inactive when the ids are handed out.
    victim = Entity("victim", 7, 5, 0, 0, {OnTriggerEnter = Note("victim<-"), OnTriggerExit = Note("victim->")})
    victim.gameObject.layer = 8
    local box = E.GameObject.New("hitbox")
    box.transform:SetParent(victim.transform, false)
    box:AddComponent(E.BoxCollider)
    box:SetActive(false)
    -- Colliders below a body report to the body's object.
    victim.gameObject:AddComponent(E.Rigidbody).isKinematic = true
    victim:updateEntityInfo()
    local info = box:GetComponent(Quillon.EntityInfo)
    assert(info.ID == 7 and box.layer == 8 and Quillon.EntityInfo.findEntityID(box) == 7)
    assert(Quillon.EntityInfo.findEntityID(victim.gameObject) == 0, "only objects with colliders are marked")
    box:SetActive(true)
    -- Something without an entity: contacts with it report id 0.
    E.GameObject.New("rock"):AddComponent(E.BoxCollider)
    E.GameObject.Find("rock").transform.position = V3(10, 0, 0)

    shot = Entity("shot", 3, -5, 0, 0, {
      OnTriggerEnter = Note("shot<-"),
      OnTriggerExit = function(self, other, id)
        heard[#heard + 1] = "shot-> " .. id
        -- Destroying the other side inside a report is safe; its own exit report still arrives.
        if id == 7 then E.Object.Destroy(victim.gameObject) end
      end,
    })
    body = shot.gameObject:AddComponent(E.Rigidbody)
    body.isKinematic = true
    shot.gameObject:AddComponent(E.SphereCollider).isTrigger = true
    shot:updateEntityInfo()
    function Heard()
      table.sort(heard)
      local text = table.concat(heard, ",")
      heard = {}
      return text
    end
  )lua");
  Frames(1);
  // Jumps over the victim at x = 5 straight to the rock. Only the rock's contact is expected, so
  // setting a position must not report what lies between.
  Run("shot.transform.position = V3(10, 0, 0)");
  Frames(1);
  Run(R"lua(
    local text = Heard()
    assert(text == "shot<- 0", text)
    shot.transform.position = V3(5, 0, 0)
  )lua");
  // Leaving the rock and entering the victim fall in the same frame. In the sorted text the exit
  // comes first because '-' has a lower character code than '<'.
  Frames(1);
  Run(R"lua(
    local text = Heard()
    assert(text == "shot-> 0,shot<- 7,victim<- 3", text)
    shot.transform.position = V3(-5, 0, 0)
  )lua");
  Frames(1);
  Run(R"lua(
    local text = Heard()
    assert(text == "shot-> 7,victim-> 3", text)
    assert(IsNull(victim))
  )lua");
  Frames(2);
}

// The floor's box is 1 high and centred at y = -0.5, so its top lies at 0. It has no Rigidbody,
// hence the null one in the record. The record is read only after the frames, so its contacts must
// outlive the callback.
TEST_F(EntityScripts, ACollisionRecordCarriesTheOtherSideAndItsContacts) {
  Run(R"lua(
    E.GameObject.New("world"):AddComponent(Quillon.GameBehaviour)
    local floor = Entity("floor", 9, 0, -0.5, 0)
    floor.gameObject:AddComponent(E.BoxCollider).size = V3(20, 1, 20)
    floor:updateEntityInfo()
    record = nil
    ball = Entity("ball", 5, 0, 2, 0, {
      OnCollisionEnter = function(self, collision, id) record = {collision, id} end,
    })
    ball.gameObject:AddComponent(E.SphereCollider)
    ball.gameObject:AddComponent(E.Rigidbody)
  )lua");
  // These frames make 1.2 s; even the full 2 units down to the floor take only about 0.64 s at a
  // gravity of 9.81.
  Frames(60);
  Run(R"lua(
    assert(record, "the ball never landed")
    local collision, id = record[1], record[2]
    assert(id == 9, id)
    assert(collision.gameObject.name == "floor" and IsNull(collision.rigidbody))
    assert(#collision.contacts > 0 and collision.contacts[1].normal.y > 0.9, tostring(collision.contacts[1].normal))
  )lua");
}

}  // namespace
}  // namespace quillon
