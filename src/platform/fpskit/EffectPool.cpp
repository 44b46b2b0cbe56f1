// The pools are made at the scene's first shot; each piece is a hidden object with one mesh renderer,
// shown, moved and faded here and hidden again at the end of its short life.
#include "platform/fpskit/EffectPool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/physics/RaycastHit.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GraphicsQuality.h"
#include "platform/engine/render/MeshRenderer.h"

namespace fpskit {

namespace {

using engine::Color;
using engine::Vec3;

// Acts only on pieces with Motion::Fall, which are the impact sparks and the casings.
constexpr float kEffectGravity = 9.8f;
// Sparks: a quick spray off the surface.
constexpr int kSparksPerImpact = 5;
constexpr float kSparkSpeed = 4.5f;
constexpr float kSparkLife = 0.22f;
constexpr float kSparkSize = 0.07f;
const Color kSparkColor{1.0f, 0.78f, 0.35f, 1};
// Dust and blood: a puff that swells and thins out.
constexpr float kDustLife = 0.7f;
const Color kDustColor{0.62f, 0.57f, 0.48f, 0.7f};
constexpr float kBloodLife = 0.45f;
const Color kBloodColor{0.55f, 0.04f, 0.03f, 0.9f};
// Holes stay a while, then fade; they sit a hair off the wall so they never flicker into it.
constexpr float kHoleLife = 20.0f;
// Counted back from the end of the hole's life, so a shorter-lived hole still fades over its last
// two seconds.
constexpr float kHoleFade = 2.0f;
constexpr float kHoleSize = 0.11f;
constexpr float kHoleLift = 0.012f;
const Color kHoleColor{0.2f, 0.18f, 0.16f, 1};
// Tracers: a glowing streak flying the path of the bullet.
constexpr float kTracerSpeed = 260.0f;
// Also the shortest shot that gets a tracer at all.
constexpr float kTracerLength = 3.0f;
constexpr float kTracerWidth = 0.025f;
const Color kTracerColor{1.0f, 0.85f, 0.5f, 0.9f};
// Casings: brass, thrown up and right, tumbling, resting a moment on the floor.
constexpr float kCasingLife = 1.6f;
constexpr float kCasingBounce = 0.35f;
// Both the length of the ray cast down for a floor and the depth assumed when it finds none.
constexpr float kCasingFloorSearch = 4.0f;
// The x size doubles as the height above the floor at which a casing bounces.
const Vec3 kCasingSize{0.012f, 0.032f, 0.012f};
const Color kCasingColor{0.78f, 0.6f, 0.26f, 1};
// Explosions.
constexpr float kFlashLife = 0.18f;
// The blast lights the yard out to this many times its radius, a little brighter than the sun.
constexpr float kFlashLightReach = 2.0f;
constexpr float kFlashLightIntensity = 1.8f;
constexpr float kFireballLife = 0.45f;
constexpr int kFireballPuffs = 4;
constexpr int kSmokePuffs = 8;
constexpr float kSmokeLife = 2.6f;
const Color kFireColor{1.0f, 0.6f, 0.22f, 1};
const Color kSmokeColor{0.28f, 0.27f, 0.26f, 0.75f};

// The turn that takes `from` onto `to` (both unit length).
engine::Quat Turning(Vec3 from, Vec3 to) {
    const float cosine = glm::dot(from, to);
    // Nearly parallel vectors have a cross product close to zero, which cannot be normalized into
    // an axis, so this case and the opposite one are handled apart.
    if (cosine > 0.9999f) return engine::Quat(1, 0, 0, 0);
    if (cosine < -0.9999f) {
        // For a half turn any axis at right angles to `from` will do; X is crossed in unless
        // `from` lies close to X itself, and then Y is.
        const Vec3 axis = std::abs(from.x) < 0.9f ? glm::normalize(glm::cross(from, Vec3(1, 0, 0)))
                                                  : glm::normalize(glm::cross(from, Vec3(0, 1, 0)));
        return glm::angleAxis(3.14159265f, axis);
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(glm::cross(from, to)));
}


// Unit length for any usable vector; one too short to have a direction becomes straight up instead
// of a division by zero.
Vec3 SafeNormal(Vec3 normal) {
    const float length = glm::length(normal);
    return length > 1e-4f ? normal / length : Vec3(0, 1, 0);
}

}  // namespace

EffectPool& EffectPool::Of(engine::Scene& scene) {
    EffectPool& pool = scene.System<EffectPool>();
    // MakePools does nothing while `scene` is null, so callers get the pool through here before
    // asking for an effect.
    pool.scene = &scene;
    return pool;
}

float EffectPool::Range(float low, float high) {
    // The effects' own sequence: looks must not shift the game's random numbers, which replays rely on.
    scatter_ = scatter_ * 1664525u + 1013904223u;
    // The multiply above wraps at 32 bits. Its top 24 bits, which a float holds exactly, become a
    // share from 0 to just under 1: a share of 0.5 in Range(0.8, 1.2) gives 1.0.
    return low + (high - low) * static_cast<float>(scatter_ >> 8) / 16777216.0f;
}

Vec3 EffectPool::Direction() {
    const Vec3 raw{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    return glm::length(raw) > 1e-3f ? glm::normalize(raw) : Vec3(0, 1, 0);
}

// Integer division rounds down but never below one piece: 8 becomes 5 on Medium and 2 on Low,
// while 2 becomes 1 on both.
int EffectPool::AtQuality(int full) {
    switch (engine::GraphicsSettings::Quality()) {
        case engine::GraphicsQuality::Low: return std::max(1, full / 3);
        case engine::GraphicsQuality::Medium: return std::max(1, (full * 2) / 3);
        case engine::GraphicsQuality::High: break;
    }
    return full;
}

// Each effect calls this first; after the first success it returns at once. With no scene `made_`
// stays false, and the effects then check it and give up.
void EffectPool::MakePools() {
    if (made_ || !scene) return;
    made_ = true;
    engine::GameObject& holder = scene->CreateObject("Effects");
    holder_ = &holder;
    const auto fill = [&](Pool& pool, int count, const char* name, engine::MeshKind mesh, engine::SurfacePattern pattern,
                          engine::BlendMode blend, float emission) {
        // Sized once and never grown, so the Piece references handed out by Take stay valid.
        pool.pieces.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = scene->CreateObject(name + std::to_string(i), holder);
            auto& look = object.AddComponent<engine::MeshRenderer>();
            look.mesh = mesh;
            look.pattern = pattern;
            look.blend = blend;
            look.emission = emission;
            look.castShadows = false;
            look.enabled(false);
            Piece& piece = pool.pieces[static_cast<size_t>(i)];
            piece.object = &object;
            piece.look = &look;
        }
    };
    using engine::BlendMode;
    using engine::MeshKind;
    using engine::SurfacePattern;
    fill(sparks_, kSparks, "Spark", MeshKind::Plane, SurfacePattern::Puff, BlendMode::Additive, 1);
    fill(puffs_, kPuffs, "Puff", MeshKind::Plane, SurfacePattern::Puff, BlendMode::Alpha, 0.35f);
    fill(holes_, kHoles, "BulletHole", MeshKind::Plane, SurfacePattern::Hole, BlendMode::Alpha, 0);
    fill(tracers_, kTracers, "Tracer", MeshKind::Box, SurfacePattern::None, BlendMode::Additive, 1);
    fill(casings_, kCasings, "Casing", MeshKind::Cylinder, SurfacePattern::None, BlendMode::Opaque, 0);
    fill(flashes_, kFlashes, "BlastFlash", MeshKind::Plane, SurfacePattern::Flash, BlendMode::Additive, 1);
    for (Piece& flash : flashes_.pieces) {
        flash.look->lightRadius = kFlashLightReach;
        flash.look->lightIntensity = kFlashLightIntensity;
    }
}

// Walks the pool as a ring and takes the next piece even if it is still showing, cutting that
// effect short. With impacts alone at five sparks each, the tenth takes sparks 45 to 47, then 0
// and 1. The pool must not be empty, or the index and the remainder fail.
EffectPool::Piece& EffectPool::Take(Pool& pool) {
    Piece& piece = pool.pieces[pool.next];
    pool.next = (pool.next + 1) % pool.pieces.size();
    // Keeps only the object and its renderer; spin, facing, age and the rest go back to their
    // defaults, so nothing carries over from the last use.
    piece = Piece{piece.object, piece.look};
    return piece;
}

// The piece stays inactive, so a caller can still set facing, spin or length before Show places it
// for the first time.
EffectPool::Piece& EffectPool::Prepare(Pool& pool, const Launch& launch) {
    Piece& piece = Take(pool);
    piece.position = launch.position;
    piece.velocity = launch.velocity;
    piece.life = launch.life;
    piece.startSize = launch.startSize;
    piece.endSize = launch.endSize;
    piece.color = launch.color;
    piece.motion = launch.motion;
    return piece;
}

void EffectPool::Spawn(Pool& pool, const Launch& launch) { Show(Prepare(pool, launch)); }

void EffectPool::Show(Piece& piece) {
    piece.active = true;
    if (piece.look) {
        piece.look->color = piece.color;
        piece.look->enabled(true);
    }
    // Placed at once, because otherwise the piece would sit where its last use ended until the
    // next BeforeUpdate. With no camera the eye is put one step along `facing`, so a billboard
    // turns that way.
    const engine::Camera* camera = engine::Camera::main();
    Place(piece, camera ? camera->transform().position() : piece.position + piece.facing);
}

void EffectPool::Impact(Vec3 point, Vec3 normal, bool flesh) {
    MakePools();
    if (!made_ || sparks_.pieces.empty()) return;
    normal = SafeNormal(normal);
    if (flesh) {
        // Flesh gets two puffs on High and one below that, and returns before any sparks, dust or
        // hole.
        for (int i = 0; i < AtQuality(2); ++i) {
            Spawn(puffs_, {point + normal * 0.05f, (normal + Direction() * 0.5f) * 0.6f, kBloodLife, 0.12f, 0.45f, kBloodColor});
        }
        return;
    }
    for (int i = 0; i < AtQuality(kSparksPerImpact); ++i) {
        // Braced lists are worked out left to right, so the scatter's numbers come in their usual order.
        Spawn(sparks_, {point + normal * 0.02f, glm::normalize(normal + Direction() * 0.8f) * kSparkSpeed * Range(0.5f, 1.0f),
                        kSparkLife * Range(0.6f, 1.0f), kSparkSize, kSparkSize * 0.3f, kSparkColor, Motion::Fall});
    }
    Spawn(puffs_, {point + normal * 0.08f, normal * 0.5f + Vec3(0, 0.25f, 0), kDustLife, 0.15f, 0.7f, kDustColor});

    // Between 0.088 and 0.132 across; start and end size are equal, so the hole never grows.
    const float holeSize = kHoleSize * Range(0.8f, 1.2f);
    // AtQuality(3) is 3 only on High, so on Medium and Low a hole lasts 10 seconds instead of 20.
    Piece& hole = Prepare(holes_, {point + normal * kHoleLift, Vec3(0), AtQuality(3) < 3 ? kHoleLife * 0.5f : kHoleLife,
                                   holeSize, holeSize, kHoleColor, Motion::Fixed});
    hole.facing = normal;
    hole.billboard = false;
    // A random turn about the wall's normal, up to a full circle, so neighbouring holes do not
    // look alike.
    hole.spin = Range(0.0f, 6.28f);
    Show(hole);
}

void EffectPool::Tracer(Vec3 from, Vec3 to) {
    MakePools();
    if (!made_ || tracers_.pieces.empty()) return;
    const float distance = glm::distance(from, to);
    // This also keeps the division below away from zero when both points coincide.
    if (distance < kTracerLength) return;
    const Vec3 along = (to - from) / distance;
    // The life is the time the head needs to come within half a streak of `to`: over 27.5 units it
    // flies 26 at 260 a second, which is 0.1 seconds.
    Piece& tracer = Prepare(tracers_, {from, along * kTracerSpeed, (distance - kTracerLength * 0.5f) / kTracerSpeed,
                                       kTracerWidth, kTracerWidth, kTracerColor, Motion::Streak});
    tracer.end = to;
    tracer.facing = along;
    tracer.length = kTracerLength;
    tracer.billboard = false;
    Show(tracer);
}

void EffectPool::Casing(Vec3 from, Vec3 right) {
    MakePools();
    if (!made_ || casings_.pieces.empty() || engine::GraphicsSettings::Quality() == engine::GraphicsQuality::Low) return;
    Piece& casing = Prepare(casings_, {from, SafeNormal(right) * Range(1.6f, 2.4f) + Vec3(0, Range(1.4f, 2.2f), 0), kCasingLife,
                                       1, 1, kCasingColor, Motion::Fall});
    // Radians per second of tumble; Place turns them into degrees.
    casing.spin = Range(10.0f, 18.0f);
    casing.billboard = false;
    // The floor it lands on: found once, so the casing need not ask the physics every frame.
    casing.end = from - Vec3(0, kCasingFloorSearch, 0);
    if (scene) {
        engine::RaycastHit hit;
        engine::RaycastOptions options;
        options.maxDistance = kCasingFloorSearch;
        // On a miss `end` stays four units below the start and serves as the floor.
        if (scene->System<engine::PhysicsWorld>().Raycast(from, Vec3(0, -1, 0), hit, options)) casing.end = hit.point;
    }
    Show(casing);
}

void EffectPool::Explosion(Vec3 centre, float radius) {
    MakePools();
    if (!made_ || flashes_.pieces.empty()) return;
    // Placed a little above the centre and kept still while it swells: a radius of 5 grows from
    // 4.5 to 7 across.
    Piece& flash = Prepare(flashes_, {centre + Vec3(0, 0.3f, 0), Vec3(0), kFlashLife, radius * 0.9f, radius * 1.4f, kFireColor,
                                      Motion::Fixed});
    // Set for each blast, since Take leaves the renderer's light as the last one had it. A radius
    // of 5 lights out to 10, and a radius under 1 still lights out to 2.
    flash.look->lightRadius = std::max(radius * kFlashLightReach, kFlashLightReach);
    Show(flash);
    // The fireball borrows the spark pool, but with sizes taken from the radius and the default
    // Drift motion, so these pieces do not fall. High gets four, Medium two and Low one.
    for (int i = 0; i < AtQuality(kFireballPuffs); ++i) {
        Spawn(sparks_, {centre + Direction() * radius * 0.15f + Vec3(0, 0.4f, 0), Direction() * 1.5f + Vec3(0, 1.2f, 0),
                        kFireballLife * Range(0.7f, 1.0f), radius * 0.4f, radius * 0.9f, kFireColor});
    }
    // Smoke shares the puff pool with dust and blood, so a blast can take over puffs that are
    // still showing.
    for (int i = 0; i < AtQuality(kSmokePuffs); ++i) {
        Spawn(puffs_, {centre + Direction() * radius * 0.2f + Vec3(0, 0.5f, 0), Direction() * 0.6f + Vec3(0, 0.9f, 0),
                       kSmokeLife * Range(0.7f, 1.0f), radius * 0.35f, radius * 1.1f, kSmokeColor});
    }
}

void EffectPool::BeforeUpdate(float deltaTime) {
    // With no time passing, as in a pause, the pieces stay frozen in place and do not age.
    if (!made_ || deltaTime <= 0) return;
    const engine::Camera* camera = engine::Camera::main();
    // Without a camera billboards turn towards the world's origin.
    const Vec3 eye = camera ? camera->transform().position() : Vec3(0);
    for (Pool* pool : {&sparks_, &puffs_, &holes_, &tracers_, &casings_, &flashes_}) {
        for (Piece& piece : pool->pieces) {
            if (piece.active) Advance(piece, deltaTime, eye);
        }
    }
}

int EffectPool::Showing() const {
    int showing = 0;
    for (const Pool* pool : {&sparks_, &puffs_, &holes_, &tracers_, &casings_, &flashes_}) {
        showing += static_cast<int>(std::count_if(pool->pieces.begin(), pool->pieces.end(), [](const Piece& p) { return p.active; }));
    }
    return showing;
}

void EffectPool::Advance(Piece& piece, float deltaTime, Vec3 eye) {
    piece.age += deltaTime;
    // Tested before any movement, so past this point `life` is greater than `age` and the division
    // for `share` is sound.
    if (piece.age >= piece.life || !piece.look) {
        piece.active = false;
        if (piece.look) piece.look->enabled(false);
        return;
    }
    switch (piece.motion) {
        case Motion::Drift:
            piece.position += piece.velocity * deltaTime;
            // Drag takes 1.5 times the frame's time off the speed: a 0.1 second frame keeps 85%.
            // The floor of zero stops a very long frame from throwing the piece backwards.
            piece.velocity *= std::max(0.0f, 1.0f - deltaTime * 1.5f);
            break;
        case Motion::Fall:
            piece.velocity.y -= kEffectGravity * deltaTime;
            piece.position += piece.velocity * deltaTime;
            // A casing bounces off the floor and comes to rest.
            if (piece.look->mesh == engine::MeshKind::Cylinder && piece.position.y < piece.end.y + kCasingSize.x) {
                piece.position.y = piece.end.y + kCasingSize.x;
                // Falling at 4 it leaves the floor at 1.4, with half its sideways speed. Sparks
                // fall too, but the mesh test above leaves them out, so they pass through floors.
                piece.velocity = Vec3(piece.velocity.x * 0.5f, std::abs(piece.velocity.y) * kCasingBounce, piece.velocity.z * 0.5f);
                piece.spin *= 0.5f;
            }
            break;
        case Motion::Streak: piece.position += piece.velocity * deltaTime; break;
        case Motion::Fixed: break;
    }
    const float share = piece.age / piece.life;
    Color color = piece.color;
    if (piece.look->pattern == engine::SurfacePattern::Hole) {
        // Full strength until two seconds are left, then a straight fade: half strength with one
        // second to go.
        color.a *= std::clamp((piece.life - piece.age) / kHoleFade, 0.0f, 1.0f);
    } else if (piece.look->blend != engine::BlendMode::Opaque) {
        // Slow at first and quick at the end: three quarters of the alpha remains at half life.
        // Opaque casings skip this and simply vanish.
        color.a *= 1.0f - share * share;
    }
    // Worked out afresh from the launch colour each frame, so the fading never multiplies up.
    piece.look->color = color;
    Place(piece, eye);
}

void EffectPool::Place(Piece& piece, Vec3 eye) {
    engine::Transform& transform = piece.object->transform();
    // A piece with no life counts as just launched instead of dividing by zero.
    const float share = piece.life > 0 ? std::clamp(piece.age / piece.life, 0.0f, 1.0f) : 0.0f;
    const float size = piece.startSize + (piece.endSize - piece.startSize) * share;
    if (piece.motion == Motion::Streak) {
        // The streak's head runs ahead of its tail along the shot; its life ends as the head arrives. Its tail
        // never trails back past the muzzle: fresh from the gun, that would be behind the shooter's eye.
        const Vec3 head = piece.position;
        // The distance flown so far, up to the full length: 1.3 units after 0.005 seconds, and all
        // 3 after about 0.012.
        const float shown = std::min(piece.length, glm::length(piece.velocity) * piece.age);
        const Vec3 tail = head - piece.facing * shown;
        // The box is centred on its position, so it goes midway between head and tail, with its
        // long z side turned along the shot.
        transform.position((head + tail) * 0.5f);
        transform.rotation(Turning(Vec3(0, 0, 1), piece.facing));
        transform.localScale(Vec3(size, size, shown));
        return;
    }
    if (piece.look->mesh == engine::MeshKind::Cylinder) {
        transform.position(piece.position);
        transform.rotation(engine::EulerDegrees(piece.age * piece.spin * 57.3f, piece.age * piece.spin * 23.0f, 0));
        // Casings ignore the start and end sizes and keep these fixed proportions.
        transform.localScale(kCasingSize);
        return;
    }
    // SafeNormal covers an eye exactly at the piece, where there is no direction to face.
    const Vec3 facing = piece.billboard ? SafeNormal(eye - piece.position) : piece.facing;
    transform.position(piece.position);
    // The plane's normal is its own Y axis: the right-hand factor spins it about that axis first,
    // then the left one tips the normal onto `facing`. In the other order the spin would swing the
    // plane away from it.
    transform.rotation(Turning(Vec3(0, 1, 0), facing) * glm::angleAxis(piece.spin, Vec3(0, 1, 0)));
    transform.localScale(Vec3(size, 1, size));
}

}  // namespace fpskit
