#!/usr/bin/env python3
"""Writes the meadow's screens as templates: the launch bundle's canvas and updater window, and the game's
HUD and name board. Screens are laid out for a 1280 x 720 landscape canvas; anchors keep them in place on
other sizes. Rerun it after changing a screen here; the output is the same every time.
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "bundles"


class Ids:
    def __init__(self):
        self.next = 0

    def __call__(self):
        self.next += 1
        return self.next


def rect(ids, anchor_min=(0.5, 0.5), anchor_max=None, position=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    anchor_max = anchor_max or anchor_min
    xy = lambda v: {"x": v[0], "y": v[1]}
    return {"type": "Engine.UI.RectTransform", "id": ids(),
            "fields": {"anchorMin": xy(anchor_min), "anchorMax": xy(anchor_max), "pivot": xy(pivot),
                       "anchoredPosition": xy(position), "sizeDelta": xy(size)}}


def stretch(ids):
    return rect(ids, (0, 0), (1, 1), size=(0, 0))


def color(r, g, b, a=1.0):
    return {"r": r, "g": g, "b": b, "a": a}


def image(ids, c, raycast=False):
    return {"type": "Engine.UI.Image", "id": ids(), "fields": {"color": c, "raycastTarget": raycast}}


def text(ids, words, size, c=color(1, 1, 1), anchor=4, kind="Engine.UI.Text"):
    return {"type": kind, "id": ids(),
            "fields": {"text": words, "fontSize": size, "alignment": anchor, "color": c, "raycastTarget": False,
                       "horizontalOverflow": 1, "verticalOverflow": 1}}


def node(ids, name, components, children=(), active=True):
    made = {"id": ids(), "name": name, "layer": 5, "components": components}
    if not active:
        made["active"] = False
    if children:
        made["children"] = list(children)
    return made


def write(path, root):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps({"objects": [root]}, indent=1) + "\n")


def canvas_root():
    ids = Ids()
    layer = lambda name: node(ids, name, [stretch(ids)], [node(ids, "layer", [stretch(ids)])])
    # The canvas over the screen, the raycaster that finds what a finger touches on it, and the event
    # system that hands the touches to the widgets.
    root = node(ids, "CanvasRoot", [{"type": "Engine.UI.Canvas", "id": ids(), "fields": {"renderMode": 0}},
                                    {"type": "Engine.UI.GraphicRaycaster", "id": ids()},
                                    {"type": "Engine.UI.EventSystem", "id": ids()}],
                [node(ids, "UICamera", []), node(ids, "top", [stretch(ids)]), layer("top3"), layer("mbox")])
    write(ROOT / "layout" / "launch.bundle" / "CanvasRoot.prefab", root)


def button(ids, name, words, position, active):
    return node(ids, name, [rect(ids, (0.5, 0), position=position, size=(220, 56)),
                            image(ids, color(0.93, 0.62, 0.22), True), {"type": "Engine.UI.Button", "id": ids()}],
                [node(ids, "label", [stretch(ids), text(ids, words, 24)])], active)


def updater():
    """The window the content update shows: a title, what it is doing, a bar and the version."""
    ids = Ids()
    fill = rect(ids, (0, 0), (0, 1), size=(0, 0))
    bar = node(ids, "progressBar", [rect(ids, (0.5, 0), position=(0, 150), size=(640, 18)),
                                    {"type": "Engine.UI.Slider", "id": ids(),
                                     "fields": {"minValue": 0, "maxValue": 1, "value": 0, "fillRect": {"ref": fill["id"]}}}],
               [node(ids, "background", [stretch(ids), image(ids, color(0.05, 0.12, 0.10, 0.9))]),
                node(ids, "fillArea", [stretch(ids)], [node(ids, "fill", [fill, image(ids, color(0.55, 0.85, 0.35))])])])
    root = node(ids, "Updater", [stretch(ids), image(ids, color(0.13, 0.30, 0.26))], [
        node(ids, "hills", [rect(ids, (0, 0), (1, 0), size=(0, 260), pivot=(0.5, 0)), image(ids, color(0.20, 0.45, 0.24))]),
        node(ids, "title", [rect(ids, (0.5, 0.5), position=(0, 110), size=(900, 120)),
                            text(ids, "Meadow", 96, color(0.97, 0.95, 0.82))]),
        node(ids, "subtitle", [rect(ids, (0.5, 0.5), position=(0, 30), size=(900, 40)),
                               text(ids, "a small Quillon game", 28, color(0.80, 0.90, 0.80))]),
        node(ids, "progressHintText", [rect(ids, (0.5, 0), position=(0, 195), size=(900, 40)), text(ids, "", 26)]),
        bar,
        node(ids, "labVersionText", [rect(ids, (1, 0), position=(-20, 20), size=(400, 30), pivot=(1, 0)),
                                     text(ids, "", 20, color(0.8, 0.9, 0.8), anchor=8)]),
        button(ids, "repairBtn", "Repair", (-130, 70), False),
        button(ids, "forceEnterBtn", "Play anyway", (130, 70), False),
    ])
    write(ROOT / "layout" / "launch.bundle" / "Updater.prefab", root)


def message_box():
    """The system's own box: a title, a text, OK and cancel side by side and a close button in the corner.
    The box shows cancel only when it offers a choice."""
    ids = Ids()
    box_button = lambda name, words, position, size, font: node(
        ids, name, [rect(ids, position=position, size=size), image(ids, color(0.93, 0.62, 0.22), True),
                    {"type": "Engine.UI.Button", "id": ids()}],
        [node(ids, "label", [stretch(ids), text(ids, words, font)])])
    root = node(ids, "MessageBoxOKCancel", [stretch(ids), image(ids, color(0, 0, 0, 0.55), True)], [
        node(ids, "panel", [rect(ids, size=(620, 300)), image(ids, color(0.16, 0.24, 0.22))]),
        node(ids, "title", [rect(ids, position=(0, 100), size=(500, 50)), text(ids, "", 32)]),
        node(ids, "content", [rect(ids, position=(0, 20), size=(580, 100)), text(ids, "", 24)]),
        box_button("ok", "OK", (-130, -95), (200, 56), 26),
        box_button("cancel", "Cancel", (130, -95), (200, 56), 26),
        box_button("closeButton", "X", (280, 120), (44, 44), 24),
    ])
    write(ROOT / "layout" / "launch.bundle" / "MessageBoxOKCancel.prefab", root)


def stick(ids):
    """The on-screen stick: drag the knob within the pad to walk."""
    knob = rect(ids, size=(110, 110))
    return node(ids, "stick", [rect(ids, (0, 0), position=(200, 190), size=(260, 260)),
                               image(ids, color(1, 1, 1, 0.18), True),
                               {"type": "Quillon.Joystick", "id": ids(),
                                "fields": {"MovementRange": 90, "sphereTransform": {"ref": knob["id"]}}}],
                [node(ids, "knob", [knob, image(ids, color(1, 1, 1, 0.55))])])


def skill_button(ids):
    """The skill: tap to zap the nearest, or drag to aim; the ring and knob show while held."""
    knob = rect(ids, size=(64, 64))
    pad = rect(ids, size=(250, 250))
    return node(ids, "skill", [rect(ids, (1, 0), position=(-180, 180), size=(150, 150)),
                               image(ids, color(0.95, 0.55, 0.18, 0.9), True),
                               {"type": "SkillJoystick", "id": ids(),
                                "fields": {"movementRange": 90, "sphereTransform": {"ref": knob["id"]},
                                           "keyboardTransform": {"ref": pad["id"]}}}],
                [node(ids, "label", [stretch(ids), text(ids, "ZAP", 34)]),
                 node(ids, "pad", [pad, image(ids, color(1, 1, 1, 0.15))],
                      [node(ids, "knob", [knob, image(ids, color(1, 0.85, 0.5, 0.8))])])])


def hit_label():
    """The number that rises from whoever a zap hits."""
    ids = Ids()
    root = node(ids, "HitLabel", [rect(ids, size=(200, 50)), text(ids, "", 36, color(1, 0.85, 0.3)),
                                  {"type": "Quillon.BloodLabelFollow", "id": ids(),
                                   "fields": {"life": 1.2, "speed": 60}}])
    write(ROOT / "meadow" / "ui.bundle" / "HitLabel.prefab", root)


def hud():
    """The game's screen: stick, skill button, chat line, content version, the time of day (a button that
    skips to the next), and a layer for name boards."""
    ids = Ids()
    root = node(ids, "Hud", [stretch(ids)], [
        node(ids, "boards", [stretch(ids)]),
        stick(ids),
        skill_button(ids),
        node(ids, "hit", [rect(ids, (0.5, 0.5), position=(0, 140), size=(600, 60)),
                          text(ids, "", 40, color(1, 0.9, 0.4))], active=True),
        node(ids, "chatBack", [rect(ids, (0, 1), position=(20, -40), size=(760, 50), pivot=(0, 1)),
                               image(ids, color(0, 0, 0, 0.35))],
             [node(ids, "chat", [rect(ids, (0, 0), (1, 1), position=(12, 0), size=(-24, 0)),
                                 text(ids, "", 24, anchor=3, kind="Quillon.SpriteText")])]),
        node(ids, "version", [rect(ids, (1, 1), position=(-16, -12), size=(420, 28), pivot=(1, 1)),
                              text(ids, "", 18, color(1, 1, 1, 0.85), anchor=2)]),
        node(ids, "clock", [rect(ids, (1, 1), position=(-16, -48), size=(170, 44), pivot=(1, 1)),
                            image(ids, color(0, 0, 0, 0.35), True), {"type": "Engine.UI.Button", "id": ids()}],
             [node(ids, "label", [stretch(ids), text(ids, "", 22)])]),
    ])
    write(ROOT / "meadow" / "ui.bundle" / "Hud.prefab", root)


def name_board():
    ids = Ids()
    root = node(ids, "NameBoard", [rect(ids, size=(260, 36)), {"type": "Quillon.TopboardFollow", "id": ids()}],
                [node(ids, "back", [rect(ids, size=(180, 34)), image(ids, color(0, 0, 0, 0.4))]),
                 node(ids, "name", [stretch(ids), text(ids, "", 22)])])
    write(ROOT / "meadow" / "ui.bundle" / "NameBoard.prefab", root)


if __name__ == "__main__":
    canvas_root()
    updater()
    message_box()
    hud()
    hit_label()
    name_board()
