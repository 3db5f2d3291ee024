#!/usr/bin/env python3
"""Makes the meadow's emblem: a picture drawn with Pillow as a paint tool would save it, and the template
that shows it in the corner of the screen, naming the picture by its asset path.

Run it from anywhere; it rewrites the files under ../bundles/meadow/emblem.bundle/.
"""
import json
from pathlib import Path

from PIL import Image, ImageDraw

BUNDLE = Path(__file__).resolve().parent.parent / "bundles" / "meadow" / "emblem.bundle"
SIZE = 64


def picture():
    """A low sun over a hill with one pine, on a round badge; outside the badge is see-through."""
    image = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    draw.ellipse((1, 1, SIZE - 2, SIZE - 2), fill=(120, 190, 240, 255))
    draw.ellipse((34, 12, 50, 28), fill=(255, 214, 90, 255))
    draw.pieslice((-12, 34, 76, 100), 180, 360, fill=(84, 170, 70, 255))
    draw.polygon([(22, 14), (12, 40), (32, 40)], fill=(40, 110, 60, 255))
    draw.rectangle((20, 40, 24, 46), fill=(110, 70, 40, 255))
    # The hill was drawn past the badge's rim: keep only what lies inside the circle.
    mask = Image.new("L", (SIZE, SIZE), 0)
    ImageDraw.Draw(mask).ellipse((1, 1, SIZE - 2, SIZE - 2), fill=255)
    badge = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    badge.paste(image, (0, 0), mask)
    ImageDraw.Draw(badge).ellipse((1, 1, SIZE - 2, SIZE - 2), outline=(255, 255, 255, 255), width=3)
    badge.save(BUNDLE / "emblem.png", optimize=False)


def template():
    emblem = {
        "id": 1,
        "name": "Emblem",
        "layer": 5,
        "components": [
            {"type": "Engine.UI.RectTransform", "id": 2,
             "fields": {"anchorMin": {"x": 1, "y": 1}, "anchorMax": {"x": 1, "y": 1},
                        "pivot": {"x": 0.5, "y": 0.5}, "anchoredPosition": {"x": -290, "y": -66},
                        "sizeDelta": {"x": SIZE, "y": SIZE}}},
            {"type": "Engine.UI.Image", "id": 3,
             "fields": {"sprite": {"asset": "meadow/emblem/emblem.png"}, "raycastTarget": False}},
        ],
    }
    (BUNDLE / "Emblem.prefab").write_text(json.dumps({"objects": [emblem]}, indent=1) + "\n")


if __name__ == "__main__":
    BUNDLE.mkdir(parents=True, exist_ok=True)
    picture()
    template()
