/*
 * Holds the GLSL texts for three programs: meshes, the sky and the UI. In each, the vertex stage's
 * `out` variables feed the fragment stage's `in` variables of the same name and type, so both
 * sides change together. Each text starts right after the opening parenthesis because GLSL ES
 * accepts #version only on the first line.
 */
#include "platform/desktop/GlShaders.h"

namespace quillon::desktop::GlShaders {

// The 64 in uBones repeats kMaxBones; change both together. A mat4 attribute fills four locations,
// so aInstance takes 6 to 9. vWorld is taken without dividing by w, so the four bone weights have
// to add up to 1.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aBoneIndices;
layout(location = 5) in vec4 aBoneWeights;
layout(location = 6) in mat4 aInstance;

uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform int uMode;  // 0 static, 1 skinned, 2 instanced
uniform mat4 uBones[64];
uniform vec4 uMainTexST;

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;

void main() {
  mat4 model = uMode == 2 ? aInstance : uModel;
  vec4 local = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  if (uMode == 1) {
    mat4 skin = uBones[int(aBoneIndices.x)] * aBoneWeights.x + uBones[int(aBoneIndices.y)] * aBoneWeights.y +
                uBones[int(aBoneIndices.z)] * aBoneWeights.z + uBones[int(aBoneIndices.w)] * aBoneWeights.w;
    local = skin * local;
    normal = mat3(skin) * normal;
  }
  vec4 world = model * local;
  vWorld = world.xyz;
  vNormal = mat3(model) * normal;
  vColor = aColor;
  vUv = aUv * uMainTexST.xy + uMainTexST.zw;
  gl_Position = uViewProjection * world;
}
)";

// uLightDirection is used as given and must have length 1. Linear fog with start 10 and end 50
// gives f 0.75 at distance 20, leaving three quarters of the surface colour; the 0.0001 floor
// avoids dividing by zero when start equals end.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;

uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uLit;
uniform float uCutoff;  // below 0: no alpha test
uniform vec3 uLightDirection;  // where the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uFogMode;  // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColor;
uniform vec3 uFogParams;  // density, start, end
uniform vec3 uEye;

out vec4 fragColor;

void main() {
  vec4 color = texture(uMainTex, vUv) * uColor * vColor;
  if (color.a < uCutoff) discard;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    float up = n.y;
    vec3 ambient = up >= 0.0 ? mix(uAmbientEquator, uAmbientSky, up) : mix(uAmbientEquator, uAmbientGround, -up);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    color.rgb *= ambient + uLightColor * diffuse;
  }
  if (uFogMode != 0) {
    float d = distance(vWorld, uEye);
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 0.0001);
    else if (uFogMode == 2) f = exp(-uFogParams.x * d);
    else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
    color.rgb = mix(uFogColor.rgb, color.rgb, clamp(f, 0.0, 1.0));
  }
  fragColor = color;
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give corners (-1, -1), (3, -1) and (-1, 3), one triangle
// over the whole screen. Its depth is 1, so a strict less-than test against a depth cleared to 1
// would reject it.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vDirection = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The square root makes the colour change fastest near the horizon: at y 0.25 the mix is already
// half way.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
  float y = normalize(vDirection).y;
  vec3 color = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, sqrt(-y));
  fragColor = vec4(color, 1.0);
}
)";

// vPlane carries the position from before the projection, so clipping is unaffected by the camera.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
out vec2 vPlane;
void main() {
  vColor = aColor;
  vUv = aUv;
  vPlane = aPosition.xy;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Pixels exactly on the clip edge are kept. Testing each pixel, unlike a scissor, also works for a
// canvas turned in the world.
const char* const kUiFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in vec2 vPlane;
uniform sampler2D uTexture;
uniform vec4 uClip;  // x and y minimum, x and y maximum, in the vertices' own plane
out vec4 fragColor;
void main() {
  if (vPlane.x < uClip.x || vPlane.y < uClip.y || vPlane.x > uClip.z || vPlane.y > uClip.w) discard;
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace quillon::desktop::GlShaders
