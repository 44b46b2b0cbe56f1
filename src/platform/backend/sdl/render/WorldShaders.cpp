// Shaders of the world. A pixel costs one surface read, two shadow reads and a handful of multiplies: a
// software rasteriser pays for every instruction on every pixel, so anything per-surface that does not
// change across a face (which picture, its scale, how much corner shade) is worked out per vertex.
#include "platform/backend/sdl/render/WorldShaders.h"

namespace engine::sdl {

namespace {

// Vertex indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so the draw takes three
// vertices and no buffers, and whatever lies off the screen is clipped. vRay is the far point
// minus the near point, each divided by its own w first. Its length varies, so the fragment stage
// normalises it. With z equal to w every pixel lands at depth 1.0: over a depth buffer cleared to
// 1.0 the comparison has to let equal values pass, or no sky shows.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    // The near and far planes are flat, so the view ray varies linearly across the screen and can be
    // worked out at the corners instead of at every pixel.
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane, so the depth test leaves only the pixels that nothing covers.
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
precision mediump sampler2DArray;
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform sampler2DArray uSurfaces;
uniform float uCloudLayer;
uniform vec2 uCloudOffset;
uniform float uCloudCover;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 color;
    float towardsSun = max(dot(ray, -uSunDirection), 0.0);
    // Powers by repeated squaring: cheaper than pow() on every pixel of the sky.
    float sun2 = towardsSun * towardsSun;
    float sun4 = sun2 * sun2;
    float sun8 = sun4 * sun4;
    float sun16 = sun8 * sun8;
    if (ray.y >= 0.0) {
        color = mix(uSkyHorizon, uSkyTop, sqrt(ray.y));
        // Clouds on a flat layer high above: far ones crowd towards the horizon and fade into its haze.
        vec2 onLayer = ray.xz / (ray.y + 0.08) * 0.18 + uCloudOffset;
        float cloud = texture(uSurfaces, vec3(onLayer, uCloudLayer)).a;
        cloud = clamp((cloud - (1.0 - uCloudCover) * 0.6) * 1.8, 0.0, 1.0) * smoothstep(0.0, 0.25, ray.y);
        vec3 cloudColor = mix(uSkyHorizon * 1.05, vec3(1.0), 0.55) + uSunColor * (sun4 * sun2) * 0.35;
        color = mix(color, cloudColor, cloud * 0.9);
    } else {
        color = mix(uSkyHorizon, uGround, clamp(-ray.y * 6.0, 0.0, 1.0));
    }
    // The sun's disc and the glow around it.
    float disc = sun16 * sun16;
    disc *= disc;
    disc *= disc;
    disc *= disc;
    color += uSunColor * (disc * disc + 0.25 * sun16 * sun8);
    fragColor = vec4(color, 1.0);
}
)";

// The cheapest sky: a dome around the eye coloured at its corners, with no clouds and no sun's disc, so
// each sky pixel costs no more than writing its colour. Its vertices come from their index alone.
constexpr const char* kDomeSkyVertexBody = R"(
uniform mat4 uViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vColor;
const int kSegments = DOME_SEGMENTS;
// Rings crowd towards the horizon, where the colour changes fastest.
const float kLatitudes[DOME_BANDS + 1] = float[](-90.0, -10.0, -3.0, 0.0, 1.5, 4.0, 8.0, 14.0, 22.0, 32.0, 45.0, 62.0, 90.0);
const ivec2 kCorners[6] = ivec2[](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
void main() {
    ivec2 corner = kCorners[gl_VertexID % 6];
    int quad = gl_VertexID / 6;
    float latitude = radians(kLatitudes[quad / kSegments + corner.y]);
    float longitude = float(quad % kSegments + corner.x) * (6.2831853 / float(kSegments));
    vec3 ray = vec3(cos(latitude) * cos(longitude), sin(latitude), cos(latitude) * sin(longitude));
    vec3 color = ray.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(ray.y))
                              : mix(uSkyHorizon, uGround, clamp(-ray.y * 6.0, 0.0, 1.0));
    // The glow around the sun, soft enough to be drawn from the dome's corners.
    float sun = max(dot(ray, -uSunDirection), 0.0);
    float sun2 = sun * sun;
    float sun4 = sun2 * sun2;
    float sun8 = sun4 * sun4;
    vColor = color + uSunColor * (0.3 * sun8 * sun8 * sun8);
    // A direction, not a point: the dome stays around the eye, on the far plane, where the depth test
    // leaves only the pixels that nothing covers.
    gl_Position = (uViewProjection * vec4(ray, 0.0)).xyww;
}
)";

// Only passes on the colour blended from the dome's corners, gradient and glow included. It
// declares no uniforms, so its mediump default cannot clash with the vertex stage's highp.
constexpr const char* kDomeSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

constexpr const char* kLitVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aPartColor;
layout(location = 10) in vec4 aPartMaterial;
uniform mat4 uViewProjection;
uniform float uTileMetres[LAYERS];
#if PER_PIXEL
uniform float uCornerWeight[LAYERS];
// Height of the bottom of the current mesh below its centre, in its own units.
uniform float uMeshBottom;
#else
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadeGain;
uniform vec2 uFogRange;
#endif
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
out vec2 vUv;
#if PER_PIXEL
out vec4 vColor;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vCorner;
flat out vec2 vSurface;
#else
// The colour times the light that reaches the vertex, and how far into the fog it is: the fewer values a
// pixel blends from its face's corners, the cheaper it is for a software rasteriser.
out vec4 vShade;
out float vFog;
flat out float vSurface;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 linear = mat3(aModel);
    // Pictures follow the object in metres, so they neither swim when it moves nor stretch when it is scaled.
    vec3 scale = vec3(length(linear[0]), length(linear[1]), length(linear[2]));
    vec3 metres = aPosition * scale;
    // A model's part may bring its own surface; the unit meshes take the instance's (-1).
    float surface = aPartMaterial.x >= 0.0 ? aPartMaterial.x : aParams.x;
    int layer = int(surface + 0.5);
    float tile = uTileMetres[layer];
    // Each face takes the picture along its own plane.
    vec3 facing = abs(aNormal);
    vec2 planar = facing.y > max(facing.x, facing.z) ? metres.xz
                : (facing.x > facing.z ? vec2(metres.z, -metres.y) : vec2(metres.x, -metres.y));
    vUv = tile > 0.0 ? planar / tile : aUv;
    // For a turn and a scale, the inverse transpose is the model itself with the normal divided by the
    // scale twice: no matrix inverse per vertex.
    vec3 normal = normalize(linear * (aNormal / max(scale * scale, vec3(1e-8))));
    // A model's part keeps its own colour unless it is one the instance tints (a uniform, a paint job).
    vec4 color = vec4(aPartColor.rgb * mix(vec3(1.0), aColor.rgb, aPartMaterial.z), aPartColor.a * aColor.a);
    float emission = clamp(max(aParams.y, aPartMaterial.y), 0.0, 1.0);
    gl_Position = uViewProjection * world;
#if PER_PIXEL
    // Walls darken towards their foot, where the light of the open sky does not reach.
    vCorner = vec2((aPosition.y - uMeshBottom) * scale.y, (1.0 - facing.y) * uCornerWeight[layer]);
    vColor = color;
    vNormal = normal;
    vWorld = world.xyz;
    vSurface = vec2(surface, emission);
#else
    // The sun and the sky's light, worked out at the corners of each face and blended across it.
    float sun = max(dot(normal, -uLightDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 light = mix(ambient + uLightColor * sun, vec3(1.0), emission);
    vShade = vec4(color.rgb * light * uShadeGain, color.a);
    // Linear in the depth along the view, so exact at every pixel of a face, even the plain's few huge ones.
    vFog = (gl_Position.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
    vSurface = surface;
#endif
#if SHADOWS
    vShadow = (uShadowMatrix * world).xyz;
#endif
}
)";

// Each input exists under the same switch as its output in kLitVertexBody, so the two must change
// together. The highp default matches the vertex stage, as GLSL ES demands of uniforms declared in
// both, such as uFogRange. vShadow is used without a division by w, so uShadowMatrix has to leave
// w at 1. With uShadowFade (0.2, 40) shadows are full up to 35 from the focus, 0.6 strong at 37
// and gone at 40. uShadeGain must not be zero: with no detail its inverse cancels the gain and
// leaves the plain colour.
constexpr const char* kLitFragmentBody = R"(
precision highp float;
precision mediump sampler2DArray;
in vec2 vUv;
#if PER_PIXEL
in vec4 vColor;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vCorner;
flat in vec2 vSurface;
#else
in vec4 vShade;
in float vFog;
flat in float vSurface;
#endif
#if SHADOWS
precision mediump sampler2DShadow;
in vec3 vShadow;
// The still casters' map and the moving casters' one, both seen from the same sun.
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uMovingShadowMap;
uniform vec3 uShadowFocus;
// 1 over the width of the band at the map's rim where shadows fade out, and the radius inside it.
uniform vec2 uShadowFade;
#endif
uniform sampler2DArray uSurfaces;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uSpecular;
uniform float uShadeGain;
// 0 draws surfaces in their plain colours (maps), 1 with their pictures.
uniform float uSurfaceDetail;
uniform float uCornerReach;
uniform vec3 uFlashPosition;
uniform vec3 uFlashColor;
uniform float uFlashRadius;
// 1 for light added over the picture: fog thins it out instead of painting fog over it.
uniform float uFogFades;
out vec4 fragColor;

#if PER_PIXEL
void main() {
    vec3 normal = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec4 surface = texture(uSurfaces, vec3(vUv, vSurface.x));
    surface.rgb = mix(vec3(1.0 / uShadeGain), surface.rgb, uSurfaceDetail);
    vec3 base = vColor.rgb * surface.rgb * uShadeGain;
    float sun = max(dot(normal, toLight), 0.0);
#if SHADOWS
    // Shadows fade out before the edge of the map instead of stopping at a line; per pixel, as one face
    // (the ground) may reach far beyond the map.
    float inside = clamp((uShadowFade.y - distance(vWorld.xz, uShadowFocus.xz)) * uShadowFade.x, 0.0, 1.0);
#if MOVING_SHADOWS
    float sunSees = min(texture(uShadowMap, vShadow), texture(uMovingShadowMap, vShadow));
#else
    float sunSees = texture(uShadowMap, vShadow);
#endif
    sun *= mix(1.0, sunSees, inside);
#endif
    float foot = 1.0 - clamp(vCorner.x / uCornerReach, 0.0, 1.0);
    float corner = 1.0 - vCorner.y * foot * foot;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5) * corner;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // The 32nd power of the highlight by squaring, cheaper than pow() on every pixel.
    float gloss = max(dot(normal, normalize(toLight + toEye)), 0.0);
    gloss *= gloss;
    gloss *= gloss;
    gloss *= gloss;
    gloss *= gloss;
    gloss *= gloss;
    float highlight = gloss * uSpecular * sun;
    vec3 light = ambient + uLightColor * sun;
    // The same for every pixel of a frame, so a frame without a flash skips its light altogether.
    if (uFlashRadius > 0.0) {
        vec3 toFlash = uFlashPosition - vWorld;
        float flashReach = max(1.0 - dot(toFlash, toFlash) / (uFlashRadius * uFlashRadius), 0.0);
        light += uFlashColor * (flashReach * flashReach * max(dot(normal, normalize(toFlash)), 0.0));
    }
    vec3 lit = base * light + uLightColor * highlight;
    vec3 color = mix(lit, base, clamp(vSurface.y, 0.0, 1.0));
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001),
                      0.0, 1.0);
    float alpha = vColor.a * surface.a * (1.0 - fog * uFogFades);
    fragColor = vec4(mix(color, uFogColor, fog * (1.0 - uFogFades)), alpha);
}
#else
// One picture read and the light the face's corners worked out: the cheapest lit pixel.
void main() {
    vec4 surface = texture(uSurfaces, vec3(vUv, vSurface));
    vec3 color = vShade.rgb * mix(vec3(1.0 / uShadeGain), surface.rgb, uSurfaceDetail);
    float fog = clamp(vFog, 0.0, 1.0);
    float alpha = vShade.a * surface.a * (1.0 - fog * uFogFades);
    fragColor = vec4(mix(color, uFogColor, fog * (1.0 - uFogFades)), alpha);
}
#endif
)";

// Locations 0 and 3 are those of the lit vertex stage, so the same mesh and instance buffers serve
// both passes. Position is worked out by the same product of matrices, which keeps a caster's
// depth in step with the surface drawn from it. The other attributes are ignored, colour and alpha
// among them, so a translucent instance drawn here writes depth like a solid one.
constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

// The empty main is needed: an ES program does not link without a fragment stage. Depth is written
// from gl_Position by the pipeline itself, and no colour output is declared.
constexpr const char* kDepthFragment = R"(#version 300 es
precision lowp float;
void main() {}
)";

// Builds the lines that both lit stages share. #version has to be the very first line of a GLSL ES
// source, so everything else is appended after this. All three switches are written out as 0 or 1,
// even when off, since GLSL ES treats an undefined name in #if as an error. PerPixelStillShadowed,
// for example, gives SHADOWS 1, MOVING_SHADOWS 0 and PER_PIXEL 1, while PerVertex gives three
// zeros.
std::string Header(LitShading shading) {
    // Tested by exclusion, so a mode added to the enum counts as per pixel unless it is ruled out
    // here too.
    const bool perPixel = shading != LitShading::PerVertex;
    const bool moving = shading == LitShading::PerPixelShadowed;
    // Moving shadows imply shadows: the fragment body tests MOVING_SHADOWS only inside its SHADOWS
    // block, and vShadow and both samplers exist only there.
    const bool shadows = moving || shading == LitShading::PerPixelStillShadowed;
    return std::string("#version 300 es\n#define SHADOWS ") + (shadows ? "1" : "0") + "\n#define MOVING_SHADOWS " +
           (moving ? "1" : "0") + "\n#define PER_PIXEL " + (perPixel ? "1" : "0") + "\n";
}

}  // namespace

// The functions that return a plain pointer hand out string literals, which live as long as the
// program and are not to be freed. Those that return std::string build a new text on each call, so
// the caller has to keep it alive while it uses its characters.
const char* WorldShaders::SkyVertex() { return kSkyVertex; }
const char* WorldShaders::SkyFragment() { return kSkyFragment; }

// The band count also fixes the length of kLatitudes in the shader: 12 bands need its 13 angles,
// so a new kDomeBands needs a new list or the shader will not compile. The segment count can
// change alone.
std::string WorldShaders::DomeSkyVertex() {
    // Six vertices make a quad and kDomeSegments quads make a band, from the bottom up. With 24
    // segments vertex 144 is quad 24, the first of the band that starts at -10 degrees, which is
    // the value DomeFirstSkyVertex() returns.
    return "#version 300 es\n#define DOME_SEGMENTS " + std::to_string(kDomeSegments) + "\n#define DOME_BANDS " +
           std::to_string(kDomeBands) + "\n" + kDomeSkyVertexBody;
}

const char* WorldShaders::DomeSkyFragment() { return kDomeSkyFragment; }

// LAYERS sizes uTileMetres and, per pixel, uCornerWeight, so it must be at least 1. The vertex
// stage indexes those arrays with the surface number, which therefore has to stay below `layers`,
// for instances and model parts alike.
std::string WorldShaders::LitVertex(int layers, LitShading shading) {
    // The define goes between the header and the body: after #version, which must come first, and
    // before the arrays that use it.
    return Header(shading) + "#define LAYERS " + std::to_string(layers) + "\n" + kLitVertexBody;
}

// Has to be given the same shading as the vertex stage it is linked with. A PerPixel fragment
// stage beside a PerVertex vertex stage would read vColor and vNormal, which nobody writes, and
// the link fails. No layer count is needed, as the picture is picked by a texture coordinate and
// not by an array index.
std::string WorldShaders::LitFragment(LitShading shading) { return Header(shading) + kLitFragmentBody; }

const char* WorldShaders::DepthVertex() { return kDepthVertex; }
const char* WorldShaders::DepthFragment() { return kDepthFragment; }

}  // namespace engine::sdl
