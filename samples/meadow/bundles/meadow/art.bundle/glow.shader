{
  "name": "Meadow/Unlit Glow",
  "tags": {"RenderType": "Opaque"},
  "properties": [{"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]}]
}
