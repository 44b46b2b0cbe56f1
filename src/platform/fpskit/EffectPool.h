// What shots and blasts leave in the world for a moment: sparks and dust where a bullet strikes, bullet
// holes on walls, blood puffs on hits, tracers of automatic fire, ejected shell casings, and a grenade's
// flash, fireball and smoke. Every piece comes from a fixed pool made once per scene and is reused,
// oldest first, so firing never creates objects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace fpskit {

class EffectPool final : public engine::SceneSystem {
public:
    // Pieces per kind at the highest quality; lower qualities use fewer of each per event.
    static constexpr int kSparks = 48;
    static constexpr int kPuffs = 48;
    static constexpr int kHoles = 48;
    static constexpr int kTracers = 12;
    static constexpr int kCasings = 16;
    static constexpr int kFlashes = 4;

    static EffectPool& Of(engine::Scene& scene);

    // A bullet struck a surface here, facing `normal`: sparks and dust and a hole, or a blood puff on flesh.
    void Impact(engine::Vec3 point, engine::Vec3 normal, bool flesh);
    // A tracer streaking from the muzzle to where the shot ended.
    void Tracer(engine::Vec3 from, engine::Vec3 to);
    // A spent case thrown out of the weapon to the shooter's right.
    void Casing(engine::Vec3 from, engine::Vec3 right);
    // A grenade's blast: a flash that lights the yard, a fireball and rolling smoke.
    void Explosion(engine::Vec3 centre, float radius);

    void BeforeUpdate(float deltaTime) override;

    // How many pieces of the pool show now (for tests and the frame budget).
    int Showing() const;

    // Set by the scene system lookup.
    engine::Scene* scene = nullptr;

private:
    enum class Motion { Drift, Fall, Streak, Fixed };

    struct Piece {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::MeshRenderer> look;
        engine::Vec3 position{0};
        engine::Vec3 velocity{0};
        engine::Vec3 facing{0, 1, 0};
        engine::Vec3 end{0};
        float age = 0;
        float life = 0;
        float startSize = 0;
        float endSize = 0;
        float length = 0;
        float spin = 0;
        engine::Color color{};
        Motion motion = Motion::Drift;
        bool billboard = true;
        bool active = false;
    };

    struct Pool {
        std::vector<Piece> pieces;
        size_t next = 0;
    };

    // How a piece sets out: where, how fast, for how long, how it grows, its colour and its motion.
    struct Launch {
        engine::Vec3 position{0};
        engine::Vec3 velocity{0};
        float life = 0;
        float startSize = 0;
        float endSize = 0;
        engine::Color color{};
        Motion motion = Motion::Drift;
    };

    void MakePools();
    Piece& Take(Pool& pool);
    // The pool's oldest piece, set out as launched but not shown yet, for a caller to finish.
    Piece& Prepare(Pool& pool, const Launch& launch);
    // The pool's oldest piece, set out as launched and shown.
    void Spawn(Pool& pool, const Launch& launch);
    void Show(Piece& piece);
    void Advance(Piece& piece, float deltaTime, engine::Vec3 eye);
    void Place(Piece& piece, engine::Vec3 eye);
    // How many pieces an event of `full` pieces gets at the current quality.
    static int AtQuality(int full);
    float Range(float low, float high);
    engine::Vec3 Direction();

    uint32_t scatter_ = 12345u;
    bool made_ = false;
    engine::Ref<engine::GameObject> holder_;
    Pool sparks_;
    Pool puffs_;
    Pool holes_;
    Pool tracers_;
    Pool casings_;
    Pool flashes_;
};

}  // namespace fpskit
