#!/usr/bin/env python3
"""Makes the meadow's art and sound: low-poly meshes as JSON with vertex colours, the avatar's skinned
parts, clips and animator controller, and short tunes as WAV.

Run it from anywhere; it rewrites the files under ../bundles/meadow/. The output is the same every time,
so the committed files only change when this script does.
"""
import json
import math
import random
import struct
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "bundles" / "meadow"
ART = ROOT / "art.bundle"
SOUND = ROOT / "sound.bundle"


class MeshBuilder:
    """Collects flat-shaded triangles: each face gets its own three vertices and normal."""

    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def triangle(self, a, b, c, color, away=None):
        """One face; with `away` its normal points away from that point, turning the face if needed."""
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        n = [x / length for x in n]
        if away is not None:
            middle = [(a[i] + b[i] + c[i]) / 3 - away[i] for i in range(3)]
            if sum(n[i] * middle[i] for i in range(3)) < 0:
                b, c = c, b
                n = [-x for x in n]
        base = len(self.vertices)
        for p in (a, b, c):
            self.vertices.append(p)
            self.normals.append(n)
            self.colors.append(color)
        self.triangles += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, away=None):
        self.triangle(a, b, c, color, away)
        self.triangle(a, c, d, color, away)

    def box(self, center, size, color, top=None):
        x, y, z = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        p = [[x + sx * hx, y + sy * hy, z + sz * hz] for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # p index: sx*4 + sy*2 + sz with -1 -> 0 and 1 -> 1
        def at(sx, sy, sz):
            return p[sx * 4 + sy * 2 + sz]
        shade = lambda k: [color[0] * k, color[1] * k, color[2] * k, 1]
        self.quad(at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0), shade(0.95), center)  # -z
        self.quad(at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), at(0, 0, 1), shade(0.95), center)  # +z
        self.quad(at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0), shade(0.9), center)  # -x
        self.quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1), shade(0.9), center)  # +x
        self.quad(at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0), top or shade(1.0), center)  # +y
        self.quad(at(0, 0, 1), at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), shade(0.7), center)  # -y

    def write(self, path):
        def flat(rows):
            return [round(v, 4) for row in rows for v in row]
        document = {
            "vertices": flat(self.vertices),
            "normals": flat(self.normals),
            "colors": flat(self.colors),
            "triangles": self.triangles,
        }
        path.write_text(json.dumps(document, separators=(",", ":")) + "\n")


def ground(rng):
    """A 160 m square grid around the origin: flat in the middle, gently uneven and tinted further out,
    with a sandy path across it. Vertices are shared, so the normals come out smooth."""
    cells, size = 32, 5.0
    half = cells * size / 2
    vertices, colors, triangles = [], [], []
    for i in range(cells + 1):
        for j in range(cells + 1):
            flat = abs(i - cells / 2) < 6 and abs(j - cells / 2) < 6
            vertices.append([-half + i * size, 0.0 if flat else rng.uniform(-0.2, 0.2), -half + j * size])
            tint = rng.uniform(-0.05, 0.05)
            on_path = abs((i - cells / 2) - (j - cells / 2) * 0.3) < 0.8
            colors.append([0.66 + tint, 0.58 + tint, 0.40, 1] if on_path else [0.30 + tint, 0.55 + 2 * tint, 0.20, 1])
    for i in range(cells):
        for j in range(cells):
            a = i * (cells + 1) + j
            b, c, d = a + 1, a + cells + 2, a + cells + 1
            triangles += [a, b, c, a, c, d]
    document = {
        "vertices": [round(v, 3) for p in vertices for v in p],
        "colors": [round(v, 3) for p in colors for v in p],
        "triangles": triangles,
    }
    (ART / "ground.mesh").write_text(json.dumps(document, separators=(",", ":")) + "\n")


def tuft():
    """Five blades around the root, dark at the root and light at the tip. Their normals point up, so that
    grass takes the light the way the ground under it does, from whichever side it is seen."""
    vertices, colors, triangles = [], [], []
    for k in range(5):
        angle = k * 2 * math.pi / 5 + 0.3
        dx, dz = math.cos(angle), math.sin(angle)
        side = [-dz * 0.05, 0, dx * 0.05]
        root = [dx * 0.06, 0, dz * 0.06]
        tip = [dx * 0.22, 0.38 + 0.08 * (k % 2), dz * 0.22]
        base = len(vertices)
        vertices += [[root[0] - side[0], 0, root[2] - side[2]], [root[0] + side[0], 0, root[2] + side[2]], tip]
        colors += [[0.20, 0.42, 0.12, 1], [0.20, 0.42, 0.12, 1], [0.55, 0.80, 0.30, 1]]
        triangles += [base, base + 2, base + 1]
    document = {
        "vertices": [round(v, 3) for p in vertices for v in p],
        "normals": [v for _ in vertices for v in (0, 1, 0)],
        "colors": [v for c in colors for v in c],
        "triangles": triangles,
    }
    (ART / "tuft.mesh").write_text(json.dumps(document, separators=(",", ":")) + "\n")


def tree(rng, name, crown_color):
    """A six-sided trunk under a two-layer crown of cones."""
    mesh = MeshBuilder()
    sides = 6
    ring = lambda r, y, turn=0.0: [[math.cos(2 * math.pi * (s + turn) / sides) * r, y,
                                    math.sin(2 * math.pi * (s + turn) / sides) * r] for s in range(sides)]
    low, high = ring(0.22, 0, 0), ring(0.16, 1.6, 0)
    for s in range(sides):
        n = (s + 1) % sides
        mesh.quad(low[s], high[s], high[n], low[n], [0.42, 0.28, 0.16, 1], [0, 0.8, 0])
    for layer, (y, r, h) in enumerate(((1.2, 1.6, 2.0), (2.4, 1.1, 1.7))):
        base = ring(r, y, 0.5 * layer)
        apex = [0, y + h, 0]
        shade = 1.0 - 0.12 * layer
        for s in range(sides):
            n = (s + 1) % sides
            k = shade * rng.uniform(0.9, 1.05)
            mesh.triangle(base[s], apex, base[n], [crown_color[0] * k, crown_color[1] * k, crown_color[2] * k, 1],
                          [0, y, 0])
            mesh.triangle(base[n], [0, y, 0], base[s], [c * 0.6 for c in crown_color[:3]] + [1], [0, y + 1, 0])
    mesh.write(ART / name)


def rock(rng):
    mesh = MeshBuilder()
    mesh.box([0, 0.25, 0], [0.9, 0.5, 0.7], [0.55, 0.55, 0.58, 1], top=[0.62, 0.62, 0.64, 1])
    mesh.write(ART / "rock.mesh")


def bullet():
    mesh = MeshBuilder()
    mesh.box([0, 0, 0], [0.2, 0.2, 0.2], [1, 0.9, 0.4, 1])
    mesh.write(ART / "bullet.mesh")


# The avatar's skeleton: each bone's parent and its place relative to that parent, feet at the origin,
# facing +z. Every part is skinned to these bones, and every avatar has its own copy of them.
BONES = {
    "Hips": (None, (0, 0.8, 0)),
    "Spine": ("Hips", (0, 0.02, 0)),
    "Head": ("Spine", (0, 0.68, 0)),
    "ArmL": ("Spine", (-0.34, 0.64, 0)),
    "ArmR": ("Spine", (0.34, 0.64, 0)),
    "LegL": ("Hips", (-0.13, 0, 0)),
    "LegR": ("Hips", (0.13, 0, 0)),
}
SKIN = [0.96, 0.80, 0.66, 1]
HAIR = [0.36, 0.22, 0.12, 1]
SHIRTS = {"blue": [0.20, 0.42, 0.85, 1], "red": [0.85, 0.25, 0.22, 1]}
TROUSERS = [0.22, 0.22, 0.30, 1]
SHOES = [0.25, 0.16, 0.10, 1]


def bone_position(name):
    """Where a bone sits in the avatar's space, its parents' places added up."""
    parent, (x, y, z) = BONES[name]
    if parent is None:
        return [x, y, z]
    px, py, pz = bone_position(parent)
    return [px + x, py + y, pz + z]


class SkinnedMeshBuilder(MeshBuilder):
    """Boxes that each follow one bone of `bones`, written with the bones' bind poses."""

    def __init__(self, bones):
        super().__init__()
        self.bones, self.skin = bones, []

    def bone_box(self, bone, center, size, color):
        before = len(self.vertices)
        self.box(center, size, color)
        self.skin += [self.bones.index(bone)] * (len(self.vertices) - before)

    def write(self, path):
        super().write(path)
        document = json.loads(path.read_text())
        # A bind pose takes the mesh into its bone's space: here only the bone's place, undone.
        document["bindposes"] = [v for bone in self.bones for x, y, z in [bone_position(bone)]
                                 for v in (1, 0, 0, -x, 0, 1, 0, -y, 0, 0, 1, -z, 0, 0, 0, 1)]
        document["bones"] = [v for b in self.skin for v in (b, 0, 0, 0)]
        document["weights"] = [v for _ in self.skin for v in (1, 0, 0, 0)]
        path.write_text(json.dumps(document, separators=(",", ":")) + "\n")


def avatar_parts():
    """The parts an avatar is dressed in, each a mesh skinned to the bones it follows: a head, a shirt in
    two colours, sleeves with hands in the same two, and legs."""
    head_y = bone_position("Head")[1]
    mesh = SkinnedMeshBuilder(["Head"])
    mesh.bone_box("Head", [0, head_y + 0.18, 0], [0.34, 0.34, 0.34], SKIN)
    mesh.bone_box("Head", [0, head_y + 0.37, -0.02], [0.37, 0.07, 0.38], HAIR)
    mesh.bone_box("Head", [0, head_y + 0.24, -0.18], [0.37, 0.28, 0.05], HAIR)
    for x in (-0.08, 0.08):  # eyes, so that the facing shows
        mesh.bone_box("Head", [x, head_y + 0.20, 0.172], [0.06, 0.07, 0.01], [0.1, 0.1, 0.15, 1])
    mesh.write(ART / "part-head.mesh")
    hips_y = bone_position("Hips")[1]
    for colour, shirt in SHIRTS.items():
        mesh = SkinnedMeshBuilder(["Spine"])
        mesh.bone_box("Spine", [0, hips_y + 0.39, 0], [0.5, 0.66, 0.3], shirt)
        mesh.bone_box("Spine", [0, hips_y + 0.04, 0], [0.52, 0.08, 0.32], SHOES)  # the belt
        mesh.write(ART / f"part-shirt-{colour}.mesh")
        mesh = SkinnedMeshBuilder(["ArmL", "ArmR"])
        for arm in ("ArmL", "ArmR"):
            x, y, _ = bone_position(arm)
            mesh.bone_box(arm, [x, y - 0.2, 0], [0.16, 0.44, 0.17], shirt)
            mesh.bone_box(arm, [x, y - 0.5, 0], [0.12, 0.16, 0.12], SKIN)
        mesh.write(ART / f"part-sleeves-{colour}.mesh")
    mesh = SkinnedMeshBuilder(["LegL", "LegR"])
    for leg in ("LegL", "LegR"):
        x, y, _ = bone_position(leg)
        mesh.bone_box(leg, [x, y - 0.37, 0], [0.19, 0.74, 0.2], TROUSERS)
        mesh.bone_box(leg, [x, 0.05, 0.03], [0.2, 0.1, 0.27], SHOES)
    mesh.write(ART / "part-legs.mesh")


def part(object_id, name, mesh, material, position, children=(), scale=None, more=()):
    """One object of a template that draws `mesh` with `material`, with `more` components after."""
    transform = {"position": dict(zip("xyz", position))}
    if scale:
        transform["scale"] = dict(zip("xyz", scale))
    made = {"id": object_id, "name": name, "transform": transform,
            "components": [{"type": "Engine.MeshFilter", "fields": {"sharedMesh": {"asset": mesh}}},
                           {"type": "Engine.MeshRenderer", "fields": {"sharedMaterials": [{"asset": material}]}},
                           *more]}
    if children:
        made["children"] = list(children)
    return made


def write_template(name, *objects):
    (ART / name).write_text(json.dumps({"objects": list(objects)}, indent=1) + "\n")


def skeleton(first_id):
    """The bones as template objects, ids from `first_id` in the order of BONES; answers the root and the
    id of each bone."""
    ids = {name: first_id + k for k, name in enumerate(BONES)}
    made = {name: {"id": ids[name], "name": name, "transform": {"position": dict(zip("xyz", place))}}
            for name, (parent, place) in BONES.items()}
    for name, (parent, _) in BONES.items():
        if parent is not None:
            made[parent].setdefault("children", []).append(made[name])
    return made["Hips"], ids


PARTS = {  # part asset: the mesh it draws and the bones it follows
    "head": ("part-head.mesh", ["Head"]),
    "shirt-blue": ("part-shirt-blue.mesh", ["Spine"]),
    "shirt-red": ("part-shirt-red.mesh", ["Spine"]),
    "sleeves-blue": ("part-sleeves-blue.mesh", ["ArmL", "ArmR"]),
    "sleeves-red": ("part-sleeves-red.mesh", ["ArmL", "ArmR"]),
    "legs": ("part-legs.mesh", ["LegL", "LegR"]),
}


def wardrobe():
    """The source model of the parts: a skeleton with one skinned renderer a part, never shown itself, and
    one part asset a part that names its renderer there. All parts draw with the avatar material, so that
    an assembled avatar draws in one batch."""
    hips, ids = skeleton(10)
    parts = []
    for k, (name, (mesh, bones)) in enumerate(PARTS.items()):
        parts.append({"id": 30 + k, "name": name, "components": [{"type": "Engine.SkinnedMeshRenderer", "fields": {
            "sharedMesh": {"asset": mesh}, "bones": [{"ref": ids[b]} for b in bones], "rootBone": {"ref": ids["Hips"]},
            "sharedMaterials": [{"asset": "avatar.mat"}]}}]})
        joint = {"originalModel": {"asset": "avatar-parts.prefab"}, "jointName": name}
        (ART / f"{name}.joint").write_text(json.dumps(joint, indent=1) + "\n")
    write_template("avatar-parts.prefab", {"id": 1, "name": "AvatarParts", "active": False,
                                           "children": [hips] + parts})


def templates():
    """The avatar: a model with the skeleton, the animator and an empty skinned renderer that assembly
    fills from the parts; a hit box beside it. And one template a prop."""
    hips, ids = skeleton(10)
    skin = {"id": 4, "name": "Skin", "components": [
        {"type": "Engine.SkinnedMeshRenderer", "fields": {"rootBone": {"ref": ids["Hips"]}}}]}
    model = {"id": 2, "name": "Model", "children": [hips, skin], "components": [
        {"type": "Engine.Animator", "fields": {"runtimeAnimatorController": {"asset": "avatar.controller"}}},
        {"type": "Quillon.ModelAssemble", "fields": {
            "skinmeshNode": {"ref": 4}, "rootNode": {"ref": ids["Hips"]},
            "uniformMaterial": {"asset": "avatar.mat"}, "uniformShader": {"asset": "lit.shader"}}}]}
    # What a zap hits: a box from the feet to the top of the head.
    hit_box = {"id": 3, "name": "HitBox", "transform": {"position": {"x": 0, "y": 0.8, "z": 0}}, "components": [
        {"type": "Engine.BoxCollider", "fields": {"size": {"x": 0.6, "y": 1.6, "z": 0.5}}}]}
    write_template("avatar.prefab", {"id": 1, "name": "Avatar", "children": [model, hit_box]})
    wardrobe()
    for name, material in (("pine", "tree.mat"), ("birch", "tree.mat"), ("rock", "rock.mat"), ("tuft", "grass.mat"),
                           ("ground", "ground.mat")):
        write_template(name + ".prefab", part(1, name.capitalize(), name + ".mesh", material, (0, 0, 0)))
    # The bolt: a glowing cube whose trigger sphere, carried by a body that only its motion moves, reports
    # what it touches.
    write_template("bullet.prefab", part(1, "Bullet", "bullet.mesh", "bullet.mat", (0, 0, 0), more=[
        {"type": "Engine.SphereCollider", "fields": {"radius": 0.3, "isTrigger": True}},
        {"type": "Engine.Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]))
    # The aim: a line along the ground that the skill's indicator shapes, hidden until the skill is dragged.
    write_template("aim.prefab", {"id": 1, "name": "Aim", "active": False,
                                  "transform": {"position": {"x": 0, "y": 0.05, "z": 0}}, "components": [
        {"type": "Engine.MeshFilter"},
        {"type": "Engine.MeshRenderer", "fields": {"sharedMaterials": [{"asset": "aim.mat"}]}},
        {"type": "SkillIndicatorLine", "fields": {"Width": 0.5, "Length": 12}}]})



def write_clip(name, seconds, curves):
    """A looping clip of `seconds`: `curves` maps (bone path, property) to the values at even steps over
    one cycle, the first repeated at the end. Keys are flat, so that each value is a turning point."""
    document = {"curves": []}
    for (path, prop), values in curves.items():
        step = seconds / len(values)
        keys = [[round(k * step, 4), v] for k, v in enumerate(values)] + [[seconds, values[0]]]
        document["curves"].append({"path": path, "property": prop, "keys": keys})
    (ART / name).write_text(json.dumps(document, indent=1) + "\n")


def animations():
    """Idle breathes and lets the arms hang a little out; walk swings arms and legs against each other
    with a bob of the hips on every step. The controller walks while the player holds the stick or the
    avatar moves, and idles at rest."""
    hips_y = BONES["Hips"][1][1]
    write_clip("idle.anim", 2.4, {
        ("Hips/Spine", "localPosition.y"): [0.02, 0.035],
        ("Hips/Spine/ArmL", "localEulerAngles.z"): [-4, -7],
        ("Hips/Spine/ArmR", "localEulerAngles.z"): [4, 7],
        ("Hips/Spine/Head", "localEulerAngles.x"): [0, 3],
        ("Hips/LegL", "localEulerAngles.x"): [0, 0],
        ("Hips/LegR", "localEulerAngles.x"): [0, 0],
        ("Hips", "localPosition.y"): [hips_y, hips_y],
    })
    swing = 36
    write_clip("walk.anim", 0.56, {
        ("Hips/LegL", "localEulerAngles.x"): [-swing, swing],
        ("Hips/LegR", "localEulerAngles.x"): [swing, -swing],
        ("Hips/Spine/ArmL", "localEulerAngles.x"): [swing * 0.8, -swing * 0.8],
        ("Hips/Spine/ArmR", "localEulerAngles.x"): [-swing * 0.8, swing * 0.8],
        ("Hips/Spine/ArmL", "localEulerAngles.z"): [-3, -3],
        ("Hips/Spine/ArmR", "localEulerAngles.z"): [3, 3],
        ("Hips/Spine/Head", "localEulerAngles.x"): [2, 2],
        ("Hips", "localPosition.y"): [hips_y - 0.03, hips_y + 0.03, hips_y - 0.03, hips_y + 0.03],
        ("Hips/Spine", "localEulerAngles.y"): [-6, 6],
    })
    walking = [{"mode": "If", "parameter": "IsWalk"}]
    moving = [{"mode": "Greater", "parameter": "MoveSpeed", "threshold": 0.5}]
    resting = [{"mode": "IfNot", "parameter": "IsWalk"}, {"mode": "Less", "parameter": "MoveSpeed", "threshold": 0.5}]
    controller = {
        "parameters": [{"name": "MoveSpeed", "type": "Float"}, {"name": "DirZ", "type": "Float"},
                       {"name": "IsWalk", "type": "Bool"}, {"name": "IsDead", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "idle", "states": [
            {"name": "idle", "motion": {"asset": "idle.anim"}, "transitions": [
                {"destination": "walk", "duration": 0.08, "conditions": walking},
                {"destination": "walk", "duration": 0.08, "conditions": moving}]},
            {"name": "walk", "motion": {"asset": "walk.anim"}, "transitions": [
                {"destination": "idle", "duration": 0.4, "conditions": resting}]}]}],
    }
    (ART / "avatar.controller").write_text(json.dumps(controller, indent=1) + "\n")

def tone(samples, rate, start, seconds, frequency, volume, shape="sine"):
    count = int(seconds * rate)
    first = int(start * rate)
    for k in range(count):
        t = k / rate
        envelope = min(1.0, t * 40) * max(0.0, 1.0 - t / seconds) ** 1.5
        phase = 2 * math.pi * frequency * t
        value = math.sin(phase) if shape == "sine" else (1 if math.sin(phase) > 0 else -1) * 0.5
        if first + k < len(samples):
            samples[first + k] += value * envelope * volume


def write_wav(path, samples, rate):
    peak = max(1e-6, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak) * 32767
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(s * scale)) for s in samples))


def music():
    """Eight bars of a calm tune over a plucked bass, 8 seconds, looping."""
    rate, beat = 11025, 0.5
    samples = [0.0] * int(16 * beat * rate)
    melody = [72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 74, 71]
    bass = [48, 48, 53, 53, 48, 48, 43, 43]
    note = lambda m: 440.0 * 2 ** ((m - 69) / 12)
    for i, m in enumerate(melody):
        tone(samples, rate, i * beat, beat * 1.6, note(m), 0.35)
    for i, m in enumerate(bass):
        tone(samples, rate, i * beat * 2, beat * 2, note(m), 0.3)
    write_wav(SOUND / "meadow-theme.wav", samples, rate)


def zap():
    rate = 11025
    samples = [0.0] * int(0.25 * rate)
    for k in range(len(samples)):
        t = k / rate
        samples[k] = math.sin(2 * math.pi * (900 - 2400 * t) * t) * (1 - t / 0.25)
    write_wav(SOUND / "zap.wav", samples, rate)


def main():
    ART.mkdir(parents=True, exist_ok=True)
    SOUND.mkdir(parents=True, exist_ok=True)
    rng = random.Random(7)
    ground(rng)
    tuft()
    tree(rng, "pine.mesh", [0.16, 0.42, 0.20])
    tree(rng, "birch.mesh", [0.38, 0.60, 0.22])
    rock(rng)
    bullet()
    avatar_parts()
    templates()
    animations()
    music()
    zap()


if __name__ == "__main__":
    main()
