// Forward renderer for the world: lit instanced meshes with procedural surface patterns, then the sky behind them.
#include "platform/backend/sdl/render/SceneRenderer.h"

#include <GLES3/gl3.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>

#include "platform/backend/sdl/render/MeshLibrary.h"
#include "platform/engine/render/Model.h"

namespace engine::sdl {

namespace {

// How sharp the sun's disc is in the sky and how strong the glossy highlight on surfaces.
constexpr float kSunSharpness = 900.0f;
constexpr float kSpecularStrength = 0.18f;
// Small things before the ground: it covers half the screen and would otherwise be shaded under them.
constexpr MeshKind kDrawOrder[] = {MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Box, MeshKind::Plane};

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
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSharpness;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(vRay);
    vec3 color;
    if (ray.y >= 0.0) {
        color = mix(uSkyHorizon, uSkyTop, pow(ray.y, 0.55));
    } else {
        color = mix(uSkyHorizon, uGround, clamp(-ray.y * 6.0, 0.0, 1.0));
    }
    float sun = pow(max(dot(ray, -uSunDirection), 0.0), uSunSharpness);
    fragColor = vec4(color + uSunColor * sun, 1.0);
}
)";

constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
layout(location = 9) in vec4 aPartColor;
layout(location = 10) in vec4 aPartMaterial;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vSurface;
out vec3 vNormal;
out vec3 vSurfaceNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 linear = mat3(aModel);
    // Patterns follow the object in metres, so they neither swim when it moves nor stretch when it is scaled.
    vec3 scale = vec3(length(linear[0]), length(linear[1]), length(linear[2]));
    vSurface = aPosition * scale;
    vSurfaceNormal = aNormal;
    vNormal = normalize(transpose(inverse(linear)) * aNormal);
    vWorld = world.xyz;
    vUv = aUv;
    // A model's part keeps its own colour unless it is one the instance tints (a uniform, a paint job).
    vColor = vec4(aPartColor.rgb * mix(vec3(1.0), aColor.rgb, aPartMaterial.z), aPartColor.a * aColor.a);
    vParams = vec4(aPartMaterial.x >= 0.0 ? aPartMaterial.x : aParams.x, max(aParams.y, aPartMaterial.y), aParams.zw);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vSurface;
in vec3 vNormal;
in vec3 vSurfaceNormal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uSpecular;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float valueNoise(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

// Nudged inwards along the normal so a face lying exactly on a cell border picks one cell.
vec3 cellPoint() {
    return vSurface - vSurfaceNormal * 0.01;
}

float patternShade(int pattern) {
    if (pattern == 1) {
        vec3 cell = floor(cellPoint());
        return mod(cell.x + cell.y + cell.z, 2.0) < 0.5 ? 1.0 : 0.72;
    }
    if (pattern == 2) {
        // One smooth octave and a cheap fine grain: the ground covers half the screen, so its cost counts.
        return 0.7 + 0.45 * (0.8 * valueNoise(vSurface * 2.0) + 0.2 * hash(floor(vSurface * 7.0)));
    }
    if (pattern == 3) {
        return fract(vSurface.y * 2.0) < 0.5 ? 1.0 : 0.78;
    }
    if (pattern == 4) {
        vec3 edge = abs(fract(cellPoint()) - 0.5);
        vec3 line = step(vec3(0.47), edge) * (1.0 - abs(vSurfaceNormal));
        return max(line.x, max(line.y, line.z)) > 0.5 ? 0.6 : 1.0;
    }
    if (pattern == 5) {
        // Half-metre bricks in quarter-metre courses, every other course shifted by half a brick.
        vec3 p = cellPoint() * vec3(2.0, 4.0, 2.0);
        float course = floor(p.y);
        vec3 n = abs(vSurfaceNormal);
        float along = (n.x > n.z ? p.z : p.x) + mod(course, 2.0) * 0.5;
        bool mortar = fract(p.y) < 0.08 || fract(along) < 0.05;
        return mortar ? 0.55 : 0.9 + 0.1 * hash(vec3(floor(along), course, 0.0));
    }
    return 1.0;
}

void main() {
    vec3 normal = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 base = vColor.rgb * patternShade(int(vParams.x + 0.5));
    float diffuse = max(dot(normal, toLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float highlight = pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 32.0) * uSpecular * step(0.0, diffuse);
    vec3 lit = base * (ambient + uLightColor * diffuse) + uLightColor * highlight;
    vec3 color = mix(lit, vColor.rgb, clamp(vParams.y, 0.0, 1.0));
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001),
                      0.0, 1.0);
    fragColor = vec4(mix(color, uFogColor, fog), 1.0);
}
)";

void SetVec3(const ShaderProgram& shader, const char* name, const glm::vec3& value) {
    glUniform3fv(shader.Uniform(name), 1, glm::value_ptr(value));
}

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create(MeshLibrary& meshes, std::string& error) {
    auto sky = ShaderProgram::Build(kSkyVertex, kSkyFragment, error);
    if (!sky) {
        return nullptr;
    }
    auto lit = ShaderProgram::Build(kLitVertex, kLitFragment, error);
    if (!lit) {
        return nullptr;
    }
    return std::make_unique<SceneRenderer>(Token{}, meshes, std::move(sky), std::move(lit));
}

SceneRenderer::SceneRenderer(Token, MeshLibrary& meshes, std::unique_ptr<ShaderProgram> sky,
                             std::unique_ptr<ShaderProgram> lit)
    : meshes(meshes), skyShader(std::move(sky)), litShader(std::move(lit)) {
    glGenVertexArrays(1, &skyVertexArray);
}

SceneRenderer::~SceneRenderer() {
    glDeleteVertexArrays(1, &skyVertexArray);
}

void SceneRenderer::Render(const CameraView& camera, const LightSetup& light,
                           std::span<const DrawInstance> instances, const Viewport& target) {
    drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(light.skyHorizon.r, light.skyHorizon.g, light.skyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Near things first and the sky last: a software rasteriser pays for every shaded pixel, and the depth
    // test then skips the ones hidden behind what is already drawn.
    SortIntoBatches(instances, camera.position);
    DrawBatches(camera, light);
    DrawSky(camera, light);
    glBindVertexArray(0);
}

void SceneRenderer::RenderOver(const CameraView& camera, const LightSetup& light,
                               std::span<const DrawInstance> instances, const Viewport& target) {
    drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    SortIntoBatches(instances, camera.position);
    DrawBatches(camera, light);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const CameraView& camera, const LightSetup& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyShader->Use();
    const glm::mat4 inverse = glm::inverse(camera.projection * camera.view);
    glUniformMatrix4fv(skyShader->Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    SetVec3(*skyShader, "uSkyTop", light.skyTop);
    SetVec3(*skyShader, "uSkyHorizon", light.skyHorizon);
    SetVec3(*skyShader, "uGround", light.groundColor);
    SetVec3(*skyShader, "uSunDirection", glm::normalize(light.direction));
    SetVec3(*skyShader, "uSunColor", light.color);
    glUniform1f(skyShader->Uniform("uSunSharpness"), kSunSharpness);
    glBindVertexArray(skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::SortIntoBatches(std::span<const DrawInstance> instances, glm::vec3 eye) {
    const auto start = std::chrono::steady_clock::now();
    for (auto& batch : batches) {
        batch.clear();
    }
    for (auto& [id, batch] : modelBatches) {
        batch.instances.clear();
    }
    for (const DrawInstance& instance : instances) {
        const InstanceData data{instance.model, instance.color,
                                {static_cast<float>(instance.pattern), instance.emission, 0.0f, 0.0f}};
        if (instance.shape) {
            ModelBatch& batch = modelBatches[instance.shape->Id()];
            if (!batch.mesh) batch.mesh = &meshes.ModelMesh(*instance.shape);
            batch.instances.push_back(data);
            continue;
        }
        const auto kind = static_cast<size_t>(instance.mesh);
        if (kind >= batches.size()) {
            continue;
        }
        batches[kind].push_back(data);
    }
    const auto distance = [eye](const InstanceData& data) {
        const glm::vec3 offset = glm::vec3(data.model[3]) - eye;
        return glm::dot(offset, offset);
    };
    const auto nearestFirst = [&](const InstanceData& a, const InstanceData& b) { return distance(a) < distance(b); };
    for (auto& batch : batches) {
        std::sort(batch.begin(), batch.end(), nearestFirst);
    }
    for (auto& [id, batch] : modelBatches) {
        std::sort(batch.instances.begin(), batch.instances.end(), nearestFirst);
    }
    sortMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SceneRenderer::DrawBatches(const CameraView& camera, const LightSetup& light) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const glm::mat4 viewProjection = camera.projection * camera.view;
    // A left-handed view (the engine's cameras) mirrors the picture relative to the meshes' winding, which
    // shows as a positive determinant; front faces then turn clockwise on screen.
    glFrontFace(glm::determinant(viewProjection) > 0.0f ? GL_CW : GL_CCW);
    litShader->Use();
    glUniformMatrix4fv(litShader->Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(*litShader, "uLightDirection", glm::normalize(light.direction));
    SetVec3(*litShader, "uLightColor", light.color);
    SetVec3(*litShader, "uAmbientSky", light.ambientSky);
    SetVec3(*litShader, "uAmbientGround", light.ambientGround);
    SetVec3(*litShader, "uCameraPosition", camera.position);
    SetVec3(*litShader, "uFogColor", light.skyHorizon);
    glUniform2f(litShader->Uniform("uFogRange"), light.fogStart, light.fogEnd);
    glUniform1f(litShader->Uniform("uSpecular"), kSpecularStrength);
    // Models are the small detailed things (figures, weapons): drawn before the big primitives.
    for (const auto& [id, batch] : modelBatches) {
        DrawBatch(*batch.mesh, batch.instances);
    }
    for (const MeshKind kind : kDrawOrder) {
        DrawBatch(meshes.Mesh(kind), batches[static_cast<size_t>(kind)]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SceneRenderer::DrawBatch(const GpuMesh& mesh, const std::vector<InstanceData>& batch) {
    if (batch.empty()) {
        return;
    }
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    // Orphan last frame's storage so the driver never waits for the GPU to finish reading it.
    const auto bytes = static_cast<GLsizeiptr>(batch.size() * sizeof(InstanceData));
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, batch.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.size()));
    ++drawCalls;
}

}  // namespace engine::sdl
