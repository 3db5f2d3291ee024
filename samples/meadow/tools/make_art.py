#!/usr/bin/env python3
"""Makes the meadow's art and sound: low-poly meshes as JSON with vertex colours, and short tunes as WAV.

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


def avatar_parts():
    """The parts an avatar is assembled from; each part's origin is its joint."""
    parts = {
        "body.mesh": ([0, 0.35, 0], [0.5, 0.7, 0.3], [1, 1, 1, 1]),
        "head.mesh": ([0, 0.18, 0], [0.34, 0.34, 0.34], [0.96, 0.80, 0.66, 1]),
        "limb.mesh": ([0, -0.3, 0], [0.16, 0.6, 0.16], [1, 1, 1, 1]),
        "bullet.mesh": ([0, 0, 0], [0.2, 0.2, 0.2], [1, 0.9, 0.4, 1]),
    }
    for name, (center, size, color) in parts.items():
        mesh = MeshBuilder()
        mesh.box(center, size, color)
        mesh.write(ART / name)
    # Eyes: two dark squares on the face, so that the facing shows.
    mesh = MeshBuilder()
    for x in (-0.08, 0.08):
        mesh.box([x, 0.22, 0.171], [0.06, 0.06, 0.01], [0.1, 0.1, 0.15, 1])
    mesh.write(ART / "eyes.mesh")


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


def templates():
    """The avatar as a body with head, arms and legs, each part at its joint, and one template a prop."""
    head = part(4, "Head", "head.mesh", "skin.mat", (0, 0.7, 0), [part(5, "Eyes", "eyes.mesh", "skin.mat", (0, 0, 0))])
    arms = [part(6, "ArmL", "limb.mesh", "shirt-blue.mat", (-0.34, 0.66, 0)),
            part(7, "ArmR", "limb.mesh", "shirt-blue.mat", (0.34, 0.66, 0))]
    # What a zap hits: a box from the feet to the top of the head.
    hit_box = {"type": "Engine.BoxCollider", "fields": {"size": {"x": 0.6, "y": 1.6, "z": 0.5}}}
    body = part(3, "Body", "body.mesh", "shirt-blue.mat", (0, 0.8, 0), [head] + arms, more=[hit_box])
    legs = [part(8, "LegL", "limb.mesh", "trousers.mat", (-0.13, 0.8, 0), scale=(1.2, 1.34, 1.2)),
            part(9, "LegR", "limb.mesh", "trousers.mat", (0.13, 0.8, 0), scale=(1.2, 1.34, 1.2))]
    write_template("avatar.prefab", {"id": 1, "name": "Avatar", "children": [body] + legs})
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
    avatar_parts()
    templates()
    music()
    zap()


if __name__ == "__main__":
    main()
