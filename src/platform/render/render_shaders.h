#pragma once
// GLSL ES 3.00 sources of the forward renderer. Engine layer only.

namespace sd::shaders {

// Meshes: per-object colour and optional texture, Lambert lighting from the main light and
// up to eight point lights plus ambient, then linear distance fog.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
void main() {
  vec4 w = uModel * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = uNormalMat * aNormal;
  vUV = aUV * uTiling;
  gl_Position = uViewProj * w;
}
)";

// Compiled once per variant, with a line of defines after the version line: TEXTURED
// multiplies the colour by the texture, LIT adds the main light and ambient, POINT_LIGHTS
// the point lights too, NEVER_DROPS leaves out the drop of almost clear fragments. A variant
// does only what its draw needs: a software rasteriser works through a branch on a uniform
// for every fragment. The point-light loop keeps the drop even where the colour is opaque:
// on llvmpipe the loop without it measured at 1.4 times the cost of a frame; without the
// loop, leaving the drop out saves a seventh.
inline constexpr const char* kMeshFragmentVersion = "#version 300 es\n";
inline constexpr const char* kMeshFragment = R"(precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPos[8];
uniform vec3 uPointColor[8];
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 base = uColor;
#ifdef TEXTURED
  base *= texture(uTex, vUV);
#endif
#ifndef NEVER_DROPS
  if (base.a < 0.004) discard;
#endif
  vec3 c = base.rgb;
#ifdef LIT
  vec3 n = normalize(vNormal);
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
#ifdef POINT_LIGHTS
  for (int i = 0; i < min(uPointCount, 8); ++i) {
    vec3 d = uPointPos[i].xyz - vWorld;
    float dist = length(d);
    float r = uPointPos[i].w;
    float att = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
  }
#endif
  c *= light;
#endif
  if (uFog == 1) {
    float dist = length(vWorld - uCamPos);
    float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    c = mix(uFogColor, c, f);
  }
  fragColor = vec4(c, base.a);
}
)";

// Depth only, ahead of the colour pass, with the mesh vertex shader: the same positions.
inline constexpr const char* kDepthFragment = R"(#version 300 es
precision highp float;
out vec4 fragColor;
void main() {
  fragColor = vec4(1.0);
}
)";

// Instanced quads: particles face the camera; blob shadows lie flat on the ground.
// Per instance: centre and size (xyz, w), colour, and velocity with a stretch (xyz, w):
// a stretched particle is a streak along its velocity, as long as its size plus its speed
// times the stretch, still turned to the camera about its length.
inline constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iVelStretch;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uCamPos;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec3 right = uRight * iPosSize.w;
  vec3 up = uUp * iPosSize.w;
  float speed = length(iVelStretch.xyz);
  if (iVelStretch.w > 0.0 && speed > 1e-4) {
    vec3 along = iVelStretch.xyz / speed;
    vec3 across = cross(along, normalize(uCamPos - iPosSize.xyz));
    if (dot(across, across) > 1e-8) {
      up = along * (iPosSize.w + speed * iVelStretch.w);
      right = normalize(across) * iPosSize.w;
    }
  }
  vec3 p = iPosSize.xyz + right * aCorner.x + up * aCorner.y;
  vWorld = p;
  vUV = aCorner + 0.5;
  vColor = iColor;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 300 es
precision highp float;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTex;
uniform int uUseTex;
uniform float uSoftFrom;
uniform vec3 uCamPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uUseTex == 1) {
    c *= texture(uTex, vUV);
  } else {
    float r = length(vUV - 0.5) * 2.0;
    c.a *= 1.0 - smoothstep(uSoftFrom, 1.0, r);
  }
  if (c.a < 0.004) discard;
  if (uFog == 1) {
    float dist = length(vWorld - uCamPos);
    float f = clamp((uFogRange.y - dist) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    c.rgb = mix(uFogColor, c.rgb, f);
  }
  fragColor = c;
}
)";

}  // namespace sd::shaders
