#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace engine::shaders {

// Scene meshes and ribbons: flat shading from screen-space derivatives, so every face reads as
// one colour whatever the mesh's normals (the low-poly look).
inline constexpr const char* kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in mat4 aModel;  // per instance, or constant for merged world positions
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uInflate;
out vec3 vWorld;
out vec3 vShadowCoord;  // in the shadow map: texture x and y, depth
void main() {
    vec4 world = aModel * vec4(aPos * (1.0 + uInflate), 1.0);
    vWorld = world.xyz;
    // The sun's projection is orthographic (w stays 1): no division.
    vShadowCoord = (uLightViewProj * world).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// Compiled once per kind of shading, with GLOW or UNLIT defined (neither: lit) and TEXTURED
// when the material has a texture, and SHADOW_GATHER where the driver gathers four texels in one
// lookup (see scene_programs.h): the source is these lines after a "#version" line and those
// defines.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vShadowCoord;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform float uTexScale;      // texture repeats per metre
uniform vec3 uSunDir;         // direction the light travels
uniform vec3 uSunColour;      // colour times intensity (black without a sun)
uniform int uShadows;
uniform sampler2D uShadowMap;  // depths as the sun sees them (see ShadowMap)
uniform vec3 uSkyTop;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform vec4 uGlowColour;     // "_Color"
uniform vec4 uGlowEmission;   // "_EmissionColor"
uniform float uGlowInner;     // "_GlowInner"
out vec4 fragColour;

float sunVisibility(vec3 n) {
    if (uShadows == 0) return 1.0;
    float depth = vShadowCoord.z - mix(0.0025, 0.0006, clamp(dot(n, -uSunDir), 0.0, 1.0));
    // The 2 x 2 texels around the point compared with its depth and blended by where it lies
    // between them, which softens the edge over a texel. Nearly every pixel on screen takes
    // this lookup, and each one is dear on a software rasteriser: the four come in one gather
    // where the driver has it. Off the map the border (the far depth) leaves the point lit.
    vec2 size = vec2(textureSize(uShadowMap, 0));
    vec2 t = vShadowCoord.xy * size - 0.5;
    vec2 f = fract(t);
#ifdef SHADOW_GATHER
    // x: (left, top), y: (right, top), z: (right, bottom), w: (left, bottom)
    vec4 lit = step(vec4(depth), textureGather(uShadowMap, vShadowCoord.xy));
#else
    vec2 c = (floor(t) + 0.5) / size;  // the centre of the bottom left one
    vec2 e = 1.0 / size;
    vec4 lit = step(vec4(depth), vec4(texture(uShadowMap, c + vec2(0.0, e.y)).r,
                                      texture(uShadowMap, c + e).r,
                                      texture(uShadowMap, c + vec2(e.x, 0.0)).r,
                                      texture(uShadowMap, c).r));
#endif
    return mix(mix(lit.w, lit.z, f.x), mix(lit.x, lit.y, f.x), f.y);
}

void main() {
    // Screen-right crossed with screen-up points away from the eye in left-handed axes.
    vec3 n = normalize(cross(dFdy(vWorld), dFdx(vWorld)));
    vec4 albedo = uColour;
#ifdef TEXTURED
    // Planar projection of the world position along the face's main axis: meshes carry no
    // texture coordinates, and a settled piece drawn merged with others maps as it did
    // when it was drawn on its own.
    vec3 a = abs(n);
    vec2 uv = a.y > a.x && a.y > a.z ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy);
    albedo.rgb *= texture(uTexture, uv * uTexScale).r;  // grey detail
#endif
    vec3 colour;
    float alpha = albedo.a;
#if defined(GLOW)
    float edge = pow(1.0 - abs(dot(n, normalize(uCameraPos - vWorld))), 2.0);
    colour = mix(uGlowColour.rgb, uGlowEmission.rgb, clamp(uGlowEmission.a, 0.0, 1.0) * 0.5)
             * (1.0 + uGlowEmission.a);
    alpha = clamp(uGlowColour.a * (0.5 + 1.5 * edge) + uGlowInner * 0.25, 0.0, 1.0);
#elif defined(UNLIT)
    colour = albedo.rgb;
#else
    vec3 ambient = mix(uGround, uSkyTop, n.y * 0.5 + 0.5) * 0.55;
    float diffuse = max(dot(n, -uSunDir), 0.0);
    // Faces turned from the sun get no sunlight to shadow: no shadow lookups for them.
    if (diffuse > 0.0) diffuse *= sunVisibility(n);
    colour = albedo.rgb * (ambient + uSunColour * diffuse) + uEmission;
#endif
    float d = length(uCameraPos - vWorld) * uFogDensity;
    float fog = 1.0 - exp(-d * d);
    fragColour = vec4(mix(colour, uFogColour, fog), alpha);
}
)";

// Shadow casters: their depth, also into the shadow map's colour texture.
inline constexpr const char* kDepthFragment = R"(#version 330 core
out float depth;
void main() {
    depth = gl_FragCoord.z;
}
)";

// A triangle covering the screen at the far plane, drawn after the scene with the depth test so
// only the pixels nothing covers are shaded; the fragment shader turns each into a view direction.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
out vec4 fragColour;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    // Below the horizon (past the edge of the world) the haze thins slowly into the ground's
    // colour, so the fogged distance and the sky behind it meet without a band.
    vec3 c = dir.y > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(dir.y, 0.6))
                         : mix(uSkyHorizon, uGround, clamp(-dir.y * 1.5, 0.0, 0.6));
    fragColour = vec4(c, 1.0);
}
)";

inline constexpr const char* kPointVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColour;
layout(location = 2) in float aSize;
uniform mat4 uViewProj;
uniform float uPixelsPerUnit;  // viewport height * projection[1][1] / 2
out vec4 vColour;
void main() {
    gl_Position = uViewProj * vec4(aPos, 1.0);
    gl_PointSize = max(aSize * uPixelsPerUnit / max(gl_Position.w, 0.01), 1.0);
    vColour = aColour;
}
)";

inline constexpr const char* kPointFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r = length(gl_PointCoord - vec2(0.5)) * 2.0;
    if (r > 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - r * r));
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Compiled once per kind of quad, after a "#version" line and UI_MODE defined as 0 (flat
// colour), 1 (font coverage) or 2 (sprite): a branch on a uniform would fetch the texture for
// flat quads too.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
#if UI_MODE == 1
    fragColour = vec4(vColour.rgb, vColour.a * texture(uTexture, vUv).r);
#elif UI_MODE == 2
    fragColour = vColour * texture(uTexture, vUv);
#else
    fragColour = vColour;
#endif
}
)";

}  // namespace engine::shaders
