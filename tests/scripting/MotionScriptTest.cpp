/*
 * Runs the motion, effect and marker components from Lua on a headless engine and compares them
 * with values worked out by hand. A test alternates scripts that set components up or assert on
 * them with runs of fixed frames, 0.02 s each, so 50 frames are one second. Objects are kept in
 * Lua globals from one script to the next, which is why later scripts depend on earlier ones. The
 * fixture's constructor defines the comparison helpers that the scripts share.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/support/CoreTest.h"
#include "platform/engine/device/Device.h"
#include "platform/engine/render/camera/Camera.h"
#include "platform/lua/State.h"
#include "scripting/binders/BinderGroups.h"

namespace quillon {
namespace {

/// A headless engine on an 800 × 600 screen with a main camera at the origin looking along +z, the full
/// custom bind and a Lua frame stepper.
class MotionScripts : public testing::CoreTest {
 protected:
  // The screen size and the tagged camera come first because the marker test relies on both. The
  // libraries are opened before the scripts need them: the helpers use math.
  MotionScripts() {
    engine::Device::SetScreenSize(800, 600);
    const Ref<engine::GameObject> eye = engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    state.OpenLibraries();
    LuaCustomBind::Bind(state.Raw());
    // Near falls back to 1e-4 when no tolerance is given. Zero counts as true in Lua, so passing 0
    // is kept and asks for an exact match. Finite works because NaN is unequal to itself.
    Run(R"lua(
      E = Engine
      V3 = E.Vector3.New
      function Near(a, b, tolerance) return math.abs(a - b) <= (tolerance or 1e-4) end
      function NearV(v, x, y, z, tolerance)
        return Near(v.x, x, tolerance) and Near(v.y, y, tolerance) and Near(v.z, z, tolerance)
      end
      function Finite(v) return v.x == v.x and v.y == v.y and v.z == v.z end
    )lua");
  }
  // Closes the state in the derived destructor, so the scripts' references are gone before the
  // base fixture is torn down.
  ~MotionScripts() override { state.Close(); }

  void Run(const std::string& code) { state.DoString(code); }
  void Frames(int count, float seconds = 0.02f) {
    for (int i = 0; i < count; ++i) Step(seconds);
  }

  lua::State state;
};

TEST_F(MotionScripts, AcceleratedMotionTurnsBackOrStopsAndHoldsItsFinalSpeed) {
  // Two movers start at speed 2 and lose 1 a second until 5 s; they differ only in whether they
  // may run backwards. The spin's startTime of 1.01 falls between frames 50 and 51, so the first
  // check sees no change.
  Run(R"lua(
    local function Mover(name, reverse)
      local go = E.GameObject.New(name)
      local action = go:AddComponent(ActionAccelerate)
      action.speed, action.accelerate, action.endTime = 2, -1, 5
      action.enableReverseMotion = reverse
      return action
    end
    back, stop = Mover("back", true), Mover("stop", false)
    spin = E.GameObject.New("spin"):AddComponent(AngleAccelerate)
    spin.speed, spin.accelerate, spin.startTime, spin.endTime = 90, 90, 1.01, 3
  )lua");
  Frames(50);  // 1 s
  // After 1 s the speed is 2 - 1 = 1 and the distance about 2 - 0.5 = 1.5; the bound of 1.4 allows
  // for adding it up frame by frame.
  Run(R"lua(
    assert(Near(spin.speed, 90), "no change before startTime: " .. spin.speed)
    assert(Near(back.speed, 1, 1e-3) and back.transform.position.z > 1.4, tostring(back.transform.position))
  )lua");
  Frames(250);  // to 6 s
  // The reversing mover ends at 2 - 5 = -3 and no longer changes after 5 s. The other reaches 0
  // after 2 s, having covered 2² / (2 × 1) = 2 units. The spin gains 90 × (3 - 1.01) = 179, giving
  // about 269.
  Run(R"lua(
    assert(Near(back.speed, -3, 0.03), "the speed reached at endTime is kept: " .. back.speed)
    assert(stop.speed == 0, "without reverse motion the speed stops at 0: " .. stop.speed)
    local held = stop.transform.position.z
    assert(Near(held, 2, 0.05), held)
    assert(Near(spin.speed, 270, 2), spin.speed)
  )lua");
  Frames(50);
  // Re-enabling is needed as well as a new speed, because the clock is already past endTime. The
  // third mover begins with speed 0 and reverse motion off, which must not be taken for a motion
  // that has already stopped.
  Run(R"lua(
    assert(stop.speed == 0 and Near(stop.transform.position.z, 2, 0.05), "a stopped motion stays stopped")
    -- Writing a speed starts it again; re-enabling restarts its clock.
    stop.speed = 1
    stop.enabled = false
    stop.enabled = true
    from = stop.transform.position.z
    rest = E.GameObject.New("rest"):AddComponent(ActionAccelerate)
    rest.accelerate, rest.endTime, rest.enableReverseMotion = 2, 1, false
  )lua");
  Frames(25);
  // In half a second the restarted mover covers about 0.5 - 0.125 = 0.375 units, and the one from
  // rest reaches 2 × 0.5 = 1.
  Run(R"lua(
    assert(stop.transform.position.z > from + 0.3, "moving again")
    assert(Near(rest.speed, 1, 1e-3), "starting from rest still accelerates: " .. rest.speed)
  )lua");
}

TEST_F(MotionScripts, ParabolasFollowTheirArcsAndEqualEndsStayPut) {
  // The component is disabled while its fields are set, so the flight begins on enabling with the
  // complete values. The one named still keeps its defaults, where origin and destination
  // coincide.
  Run(R"lua(
    local function Lob(name, destination)
      local lob = E.GameObject.New(name):AddComponent(ActionParabola)
      lob.enabled = false
      lob.origin, lob.destination = V3(0, 0, 0), destination
      lob.maxY, lob.moveSpeed, lob.minY = 5, 10, -100
      lob.enabled = true
      return lob
    end
    flat = Lob("flat", V3(10, 0, 0))
    steep = Lob("steep", V3(10, 10, 0))
    still = E.GameObject.New("still"):AddComponent(ActionParabola)
  )lua");
  Frames(25);
  // Half a second at speed 10 covers 5 units: the middle of the flat throw, at its peak of 5. On
  // the steep one, 5 units along the diagonal are 5 / √2 = 3.54 in x.
  Run(R"lua(
    assert(NearV(flat.transform.position, 5, 5, 0), tostring(flat.transform.position))
    assert(Near(steep.transform.position.x, 5 / math.sqrt(2), 1e-3), tostring(steep.transform.position))
  )lua");
  Frames(25);
  Run(R"lua(
    assert(NearV(flat.transform.position, 10, 0, 0), tostring(flat.transform.position))
  )lua");
  Frames(25);
  // The arc goes on past its destination. At 15 units the flat throw is 10 past its middle, so y =
  // 5 - 5 / 5² × 10² = -15. For the steep one the same formula with half length 7.07 gives about
  // -1.29, at x = 10.6. A path of no length must not divide its way to NaN.
  Run(R"lua(
    assert(NearV(flat.transform.position, 15, -15, 0, 1e-3), tostring(flat.transform.position))
    -- Apex 5 halfway along the 3D length, back to the start height at its end, not the destination's.
    local length = math.sqrt(200)
    local at = steep.transform.position
    assert(Near(at.x, 15 / length * 10, 1e-3) and Near(at.y, 5 - 5 / (length / 2) ^ 2 * (15 - length / 2) ^ 2, 1e-3),
           tostring(at))
    assert(Finite(still.transform.position) and NearV(still.transform.position, 0, 0, 0))
    flat:restart()
  )lua");
  Frames(1);
  // One frame at speed 10 is 0.2 units, so an x below 0.3 shows that the flight's clock was reset
  // too.
  Run("assert(flat.transform.position.x < 0.3, 'restart begins again at the origin')");
}

TEST_F(MotionScripts, ThrowsProgressBarsAndLasersHandleRestartsAndMissingLinks) {
  // Sets up the cases side by side: a throw, a two-second progress bar, one with no duration, and
  // a laser that has a start object but no end object yet.
  Run(R"lua(
    thrown = E.GameObject.New("thrown"):AddComponent(EffectParabola)
    thrown:Shoot(V3(0, 0, 6), 1.5)
    bar = E.GameObject.New("bar"):AddComponent(E.UI.Slider)
    progress = bar.gameObject:AddComponent(ActionProgressTo)
    assert(progress.scrollbar == bar, "the slider on the same object: " .. tostring(progress.scrollbar) .. " " .. tostring(bar))
    progress:progressTo(0, 1, 2)
    instant = E.GameObject.New("instant"):AddComponent(E.UI.Slider)
    jump = instant.gameObject:AddComponent(ActionProgressTo)
    jump:progressTo(0.2, 0.8, 0)
    local lineObject = E.GameObject.New("laser")
    line = lineObject:AddComponent(E.LineRenderer)
    laser = lineObject:AddComponent(LaserUpdate)
    from = E.GameObject.New("from")
    to = E.GameObject.New("to")
    to.transform.position = V3(3, 0, 4)
    laser.startTrans = from.transform
  )lua");
  Frames(50);
  // The bar is at 1 s of 2 s, and a frame is worth 0.01, so the tolerance of 0.011 covers one
  // frame either way. The beam runs one unit above its start object, hence y = 1.
  Run(R"lua(
    local p = thrown.transform.position
    assert(p.y > 2 and p.z > 3, "rising toward the target: " .. tostring(p))
    assert(Near(bar.value, 0.5, 0.011), "half way: " .. tostring(bar.value))
    assert(Near(instant.value, 0.8), "a zero span jumps to the end: " .. instant.value)
    -- Without an end object the beam keeps its last end point.
    assert(NearV(line:GetPosition(0), 0, 1, 0), tostring(line:GetPosition(0)))
    assert(NearV(line:GetPosition(1), 10, 1, 10), tostring(line:GetPosition(1)))
    laser.endTrans = to.transform
    -- A second throw restarts the flight from where the object is.
    thrown:Shoot(V3(0, 0, -6), 1)
  )lua");
  Frames(50);
  // The end object at (3, 0, 4) gives the beam's point (3, 1, 4), raised by the same unit. It is
  // then destroyed while still linked, and a throw with a zero second argument checks that the
  // position does not become NaN.
  Run(R"lua(
    local p = thrown.transform.position
    assert(Finite(p) and p.z < 0, "the second throw flies: " .. tostring(p))
    assert(Near(bar.value, 1), "the end value holds: " .. bar.value)
    assert(NearV(line:GetPosition(1), 3, 1, 4))
    E.Object.Destroy(to)
    thrown:Shoot(V3(1, 0, 1), 0)
  )lua");
  Frames(2);
  Run(R"lua(
    assert(NearV(line:GetPosition(1), 3, 1, 4), "a destroyed end keeps its point")
    assert(Finite(thrown.transform.position))
  )lua");
}

TEST_F(MotionScripts, ShakesDecayAroundTheirRestingPlaceAndNeverDrift) {
  // The offset from rest may be at most the intensity times the share of time left. After 25
  // frames, half of the 1 s, that is 0.5 × 0.5 = 0.25.
  Run(R"lua(
    prop = E.GameObject.New("prop")
    prop.transform.localPosition = V3(1, 2, 3)
    shake = prop:AddComponent(Quillon.ShakeEffect)
    shake.shakeTime, shake.intensity = 1, 0.5
    shake:Trigger()
  )lua");
  Frames(25);
  Run(R"lua(
    local offset = (prop.transform.localPosition - V3(1, 2, 3)):Magnitude()
    assert(offset <= 0.25 + 1e-5, offset)
    -- Retriggering restarts from the resting place, not the displaced one.
    shake:Trigger()
  )lua");
  // 51 frames are 1.02 s, just past the full second counted from the second Trigger.
  Frames(51);
  // Tolerance 0 asks for the exact resting place. Even a small error per shake would add up over
  // repeated triggers.
  Run(R"lua(
    assert(NearV(prop.transform.localPosition, 1, 2, 3, 0), tostring(prop.transform.localPosition))
    shake:Trigger()
  )lua");
  Frames(5);
  Run(R"lua(
    -- Disabling mid-shake puts the object back; enabling shakes again from there.
    shake.enabled = false
    assert(NearV(prop.transform.localPosition, 1, 2, 3, 0), tostring(prop.transform.localPosition))
    shake.enabled = true
    shake:Stop()
  )lua");
  Frames(1);
  // Stop must also restore the place exactly. A shakeTime of 0 has no span to decay over, and the
  // object has to stay where it is.
  Run(R"lua(
    assert(NearV(prop.transform.localPosition, 1, 2, 3, 0))
    zero = E.GameObject.New("zero"):AddComponent(Quillon.ShakeEffect)
    zero.shakeTime = 0
    zero:Trigger()
  )lua");
  Frames(2);
  Run(R"lua(
    assert(Finite(zero.transform.localPosition) and NearV(zero.transform.localPosition, 0, 0, 0, 0))
    target = E.GameObject.New("target")
    target.transform.position = V3(1, 0, 1)
    target.transform.localScale = V3(2, 2, 2)
    shield = E.GameObject.New("shield"):AddComponent(Quillon.ShieldFollow)
    shield.target, shield.distance = target.transform, 2
  )lua");
  Frames(1);
  // The shield sits 2 units from its target along +z, from z = 1 to z = 3, and takes over the
  // target's scale. With the target destroyed, the next frames must run without an error.
  Run(R"lua(
    assert(NearV(shield.transform.position, 1, 0, 3) and NearV(shield.transform.localScale, 2, 2, 2))
    E.Object.Destroy(target)
  )lua");
  Frames(2);
  Run(R"lua(
    burst = E.GameObject.New("burst"):AddComponent(ParticleSystemAutoDestroy)
    burst.forceDestroyDelay = 1
  )lua");
  Frames(45);
  // 45 frames are 0.9 s, short of the 1 s delay, and ten more make 1.1 s. __eq is called directly
  // because Lua's == never consults a metamethod when one side is nil, so it could not report a
  // destroyed object.
  Run("assert(not E.Object.__eq(burst, nil), 'still playing')");
  Frames(10);
  Run("assert(E.Object.__eq(burst, nil), 'gone after its delay')");
}

TEST_F(MotionScripts, MarkersPointAtTargetsOutOfViewAndLabelsReportOnce) {
  // RaycastWithScreen pulls a point outside the view back to the edge along the line to the
  // centre, where the edge is at 0.5. (1, 0.5) is halved to (0.5, 0.25), while (0.2, 0.1) is
  // inside and stays. The origin has no direction and stays at 0. The canvas has the screen's
  // size, so its edges lie at 400 and 300 units.
  Run(R"lua(
    local T = Quillon.TargetIndicator
    for _, case in ipairs({{1, 0.5, 0.5, 0.25}, {0.2, 0.1, 0.2, 0.1}, {1, 1, 0.5, 0.5}, {-2, -2, -0.5, -0.5},
                           {0, 3, 0, 0.5}, {0, 0, 0, 0}}) do
      local v = T.RaycastWithScreen(case[1], case[2])
      assert(Near(v.x, case[3]) and Near(v.y, case[4]), case[1] .. "," .. case[2] .. " -> " .. tostring(v))
    end
    local canvas = E.GameObject.New("canvas")
    canvas:AddComponent(E.UI.Canvas)
    local area = canvas:GetComponent(E.UI.RectTransform) or canvas:AddComponent(E.UI.RectTransform)
    area.sizeDelta = E.Vector2.New(800, 600)
    local arrow = E.GameObject.New("arrow")
    arrow.transform:SetParent(canvas.transform, false)
    marker = arrow:AddComponent(E.UI.RectTransform)
    target = E.GameObject.New("target")
    target.transform.position = V3(0, 0, 10)
    indicator = E.GameObject.New("indicator"):AddComponent(T)
    indicator.uiTarget = marker
    indicator.lookTarget = target.transform
  )lua");
  Frames(1);
  Run(R"lua(
    assert(indicator.camera ~= nil, "the main camera is taken")
    assert(not marker.gameObject.activeSelf, "a target ahead hides the marker " .. tostring(indicator.screenPoint))
    -- Far to the right: the marker sits on the right edge, pointing right.
    target.transform.position = V3(100, 0, 10)
  )lua");
  Frames(1);
  // The marker's rotation is counted from pointing right, so 0 degrees belongs to the right edge
  // at x = 400.
  Run(R"lua(
    assert(marker.gameObject.activeSelf)
    assert(Near(marker.anchoredPosition.x, 400, 0.01) and Near(marker.anchoredPosition.y, 0, 0.01),
           tostring(marker.anchoredPosition))
    assert(Near(marker.transform.localEulerAngles.z, 0, 1e-3))
    -- Straight behind the camera: its mirrored point is mid-view, yet the target is not in view. Without
    -- an observer the camera's own position is the reference; behind is "down" on the marker's ellipse.
    target.transform.position = V3(0, 0, -10)
  )lua");
  Frames(1);
  // Down is 270 degrees, and the marker sits at the bottom edge, half of 600 below the centre.
  Run(R"lua(
    assert(marker.gameObject.activeSelf, "a target behind the camera is not in view")
    local p = marker.anchoredPosition
    assert(Near(p.x, 0, 0.01) and Near(p.y, -300, 0.01), tostring(p))
    assert(Near(marker.transform.localEulerAngles.z, 270, 1e-2), marker.transform.localEulerAngles.z)
    E.Object.Destroy(target)
  )lua");
  Frames(2);  // a missing target does nothing
  // The two callbacks add 1 and 10, so the total tells which of them ran and how often.
  Run(R"lua(
    local holder = E.GameObject.New("label")
    holder.transform:SetParent(E.GameObject.Find("canvas").transform, false)
    holder:AddComponent(E.UI.RectTransform)
    label = holder:AddComponent(Quillon.BloodLabelFollow)
    label.worldPosition = V3(0, 0, 10)
    calls = 0
    -- The callback is taken before it runs: one set inside it is kept and runs at the next frame, since
    -- the label is still expired; each runs once.
    label:setFinishCallback(function()
      calls = calls + 1
      label:setFinishCallback(function() calls = calls + 10 end)
    end)
  )lua");
  // Takes the height while the label is still rising, half a second in, so that the later
  // difference covers a known start.
  Frames(25);
  Run("startY = label.transform.position.y");
  Frames(40);
  // 40 frames are 0.8 s, or 4 units at 5 a second. A rise below 3 therefore means that the label
  // stopped moving before those frames were over.
  Run(R"lua(
    assert(calls == 11, calls)
    local rise = label.transform.position.y - startY
    assert(rise > 2 and rise < 3, "about 5 units a second: " .. rise)
    label.enabled = false
    label.enabled = true
  )lua");
  // Long enough for the label to expire a second time after re-enabling. The total stays at 11
  // because a callback is dropped once it has run.
  Frames(60);
  Run("assert(calls == 11, 'a re-enabled label needs its callback set again: ' .. calls)");
}

}  // namespace
}  // namespace quillon
