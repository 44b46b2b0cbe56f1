/*
 * Turns a catalogue id into the models and numbers that put a weapon in the player's hands, on its
 * own as an object, or on a soldier. A static table holds one row per id, with the build function,
 * the placement of weapon and hands, and the motion values. Lookups read a row, run its build
 * function into chosen builders, and share the results through the model cache under names made
 * from the id. Pieces that come out without triangles are handed on as null.
 */
#include "models/WeaponLooks.h"

#include <array>
#include <string>

#include "models/HandModels.h"
#include "models/WeaponParts.h"
#include "platform/engine/render/ModelCache.h"

namespace models {
namespace {

using engine::Place;
using engine::Vec3;
using fpskit::HeldAction;


// Which spent round the weapon throws out. HeldLookOf maps it to one shared model per kind, so the
// pistol and the rifles use the same case.
enum class Shell { None, Case, Shotgun };

// One hand's place on the weapon. A row that gives {} keeps used at false, and no hand is built
// for that side, as with the knife's left hand.
struct HandHold {
    bool used = false;
    Place place;
    HandShape shape = HandShape::Grip;
};

// How one weapon is built, held and moved.
struct WeaponSpec {
    // Runs several times per weapon, once for each piece and twice for the centred whole, so it
    // must build the same shape every time.
    void (*build)(const WeaponParts&);
    HeldAction action;
    Vec3 holdOffset;
    Vec3 holdTurn;
    Vec3 muzzle;
    Vec3 ejectPort;
    // How far the moving piece shifts; the filled rows all go towards -z, away from the muzzle,
    // such as -0.035 for the M1911's slide.
    Vec3 movingTravel;
    float kick;
    HandHold right;
    HandHold left;
    Shell shell;
};

// Stands in for a build function where there is nothing to hold. The builders stay empty, so
// OrNull turns each piece into null and only the fists remain.
void NoWeapon(const WeaponParts&) {}

// A quarter turn about x, for handles that run along z instead of standing upright: knife, katana
// and flashlight.
constexpr Vec3 kHandleAlongZ{-90, 0, 0};

// Indexed by catalogue id.
const std::array<WeaponSpec, 15>& Specs() {
    // Rows are filled by position, so their values must follow the field order of WeaponSpec, and
    // their own order is the id: row 0 is unarmed, row 3 the shotgun, row 14 the flashlight. A new
    // weapon needs the array size raised in both places. The table is built on the first call and
    // lives on, so references to its rows stay valid.
    static const std::array<WeaponSpec, 15> specs{{
        // Unarmed: two fists up.
        {NoWeapon, HeldAction::Swing, {-0.02f, -0.01f, 0.0f}, {0, 0, 0}, {}, {}, {}, 0.3f,
         {true, {{0, 0, 0}, {-10, 0, 0}}, HandShape::Fist}, {true, {{-0.3f, 0.02f, 0.05f}, {-10, 0, 0}}, HandShape::Fist}, Shell::None},
        // Knife
        {BuildKnife, HeldAction::Swing, {0.03f, 0.02f, 0.02f}, {-35, -12, -10}, {}, {}, {}, 0.3f,
         {true, {{0, 0.003f, -0.05f}, kHandleAlongZ}, HandShape::Grip}, {}, Shell::None},
        // M1911
        {BuildM1911, HeldAction::Slide, {-0.02f, 0.05f, 0.02f}, {0, -4, 0}, {0, 0.017f, 0.16f}, {0.016f, 0.03f, 0.03f},
         {0, 0, -0.035f}, 0.8f, {true, {{0.002f, -0.058f, -0.045f}, {12, 0, 0}}, HandShape::Grip},
         {true, {{-0.026f, -0.066f, -0.03f}, {12, 0, 0}}, HandShape::Support}, Shell::Case},
        // Shotgun
        {BuildShotgun, HeldAction::Pump, {0.0f, 0.03f, -0.1f}, {0, -2, 0}, {0, 0.038f, 0.79f}, {0.026f, 0.03f, 0.08f},
         {0, 0, -0.09f}, 1.6f, {true, {{0.002f, -0.045f, -0.03f}, {22, 0, 0}}, HandShape::Grip},
         {true, {{-0.004f, -0.005f, 0.34f}, {-45, 0, 0}}, HandShape::Support}, Shell::Shotgun},
        // MP5
        {BuildMp5, HeldAction::Bolt, {-0.01f, 0.035f, -0.03f}, {0, -2, 0}, {0, 0.036f, 0.34f}, {0.024f, 0.04f, 0.07f},
         {0, 0, -0.05f}, 0.6f, {true, {{0.002f, -0.05f, -0.025f}, {22, 0, 0}}, HandShape::Grip},
         {true, {{-0.004f, -0.006f, 0.19f}, {-45, 0, 0}}, HandShape::Support}, Shell::Case},
        // AK47
        {BuildAk47, HeldAction::Bolt, {0.0f, 0.03f, -0.09f}, {0, -2, 0}, {0, 0.03f, 0.56f}, {0.026f, 0.04f, 0.05f},
         {0, 0, -0.08f}, 1.1f, {true, {{0.002f, -0.05f, -0.025f}, {22, 0, 0}}, HandShape::Grip},
         {true, {{-0.004f, -0.004f, 0.27f}, {-45, 0, 0}}, HandShape::Support}, Shell::Case},
        // M4
        {BuildM4, HeldAction::Bolt, {0.0f, 0.025f, -0.08f}, {0, -2, 0}, {0, 0.036f, 0.54f}, {0.022f, 0.04f, 0.06f},
         {0, 0, -0.05f}, 0.9f, {true, {{0.002f, -0.055f, -0.025f}, {22, 0, 0}}, HandShape::Grip},
         {true, {{-0.004f, 0.008f, 0.27f}, {-45, 0, 0}}, HandShape::Support}, Shell::Case},
        // Sniper
        {BuildSniper, HeldAction::Bolt, {0.0f, 0.02f, -0.1f}, {0, -2, 0}, {0, 0.036f, 0.78f}, {0.025f, 0.04f, 0.03f},
         {0, 0, -0.07f}, 1.8f, {true, {{0.002f, -0.06f, -0.03f}, {22, 0, 0}}, HandShape::Grip},
         {true, {{-0.004f, -0.026f, 0.24f}, {-45, 0, 0}}, HandShape::Support}, Shell::Case},
        // Bow
        {BuildBow, HeldAction::Draw, {-0.2f, 0.08f, 0.45f}, {0, 6, -38}, {0, 0, 0.3f}, {}, {}, 0.3f,
         {}, {true, {{0, 0, 0}, {0, 0, 0}}, HandShape::Grip}, Shell::None},
        // Katana
        {BuildKatana, HeldAction::Swing, {0.04f, -0.02f, 0.04f}, {-42, -14, -6}, {}, {}, {}, 0.3f,
         {true, {{0, 0.016f, -0.05f}, kHandleAlongZ}, HandShape::Grip},
         {true, {{0, 0.016f, -0.15f}, kHandleAlongZ}, HandShape::Grip}, Shell::None},
        // The three grenades
        {BuildPineappleGrenade, HeldAction::Throw, {0.0f, 0.03f, 0.06f}, {0, -10, 0}, {}, {}, {}, 0.2f,
         {true, {{0.012f, 0.0f, -0.012f}, {0, 0, 0}}, HandShape::Grip}, {}, Shell::None},
        {BuildRoundGrenade, HeldAction::Throw, {0.03f, 0.015f, 0.08f}, {0, -22, 8}, {}, {}, {}, 0.2f,
         {true, {{0.014f, 0.0f, -0.014f}, {0, 0, 0}}, HandShape::Grip}, {}, Shell::None},
        {BuildCanisterGrenade, HeldAction::Throw, {0.0f, 0.03f, 0.06f}, {0, -10, 0}, {}, {}, {}, 0.2f,
         {true, {{0.01f, 0.0f, -0.01f}, {0, 0, 0}}, HandShape::Grip}, {}, Shell::None},
        // Shield
        {BuildShield, HeldAction::Swing, {-0.58f, -0.02f, 0.12f}, {0, 20, 0}, {}, {}, {}, 0.3f,
         {}, {true, {{0, -0.015f, 0.14f}, {0, 0, 0}}, HandShape::Grip}, Shell::None},
        // Flashlight
        {BuildFlashlight, HeldAction::Swing, {0.0f, 0.01f, 0.02f}, {0, -3, 0}, {0, 0, 0.12f}, {}, {}, 0.3f,
         {true, {{0, 0, -0.04f}, kHandleAlongZ}, HandShape::Grip}, {}, Shell::None},
    }};
    return specs;
}

// The name must be unique to what fill builds, since the cache shares models by it. The inner
// lambda refers to name and fill by reference and must not outlive this call.
std::shared_ptr<const engine::Model> Cached(const std::string& name, const std::function<void(engine::ModelBuilder&)>& fill,
                                           engine::ModelCache::Need need = engine::ModelCache::Need::Required) {
    return engine::ModelCache::Shared(name, [&] {
        engine::ModelBuilder builder;
        fill(builder);
        return builder.Build(name);
    }, need);
}

// Makes a model without triangles look the same as no model, so whoever uses the look has just
// null to test for.
std::shared_ptr<const engine::Model> OrNull(std::shared_ptr<const engine::Model> model) {
    return model && !model->Indices().empty() ? model : nullptr;
}

// Builds one of the weapon's three pieces: 0 body, 1 moving, 2 magazine. The id must already be in
// range, as HeldLookOf ensures. Only the body of a real weapon is marked Required; other pieces
// may rightly be empty, such as a grenade's moving part.
std::shared_ptr<const engine::Model> Piece(int32_t id, const char* piece, int which) {
    const WeaponSpec& spec = Specs()[static_cast<size_t>(id)];
    return OrNull(Cached("weapon." + std::to_string(id) + "." + piece, [&](engine::ModelBuilder& target) {
        engine::ModelBuilder spare;
        // The build function writes to all three builders whatever is asked for, so the two
        // unwanted pieces go into spare and are dropped with it.
        const WeaponParts parts{which == 0 ? target : spare, which == 1 ? target : spare, which == 2 ? target : spare};
        spec.build(parts);
    }, which == 0 && id > 0 ? engine::ModelCache::Need::Required : engine::ModelCache::Need::Optional));
}

}  // namespace

// An id outside 0 to 14 gives the default look. Id 0 is valid here and gives the two fists with a
// null body.
fpskit::HeldLook HeldLookOf(int32_t id) {
    fpskit::HeldLook look;
    if (id < 0 || id >= static_cast<int32_t>(Specs().size())) return look;
    const WeaponSpec& spec = Specs()[static_cast<size_t>(id)];
    look.body = Piece(id, "body", 0);
    look.moving = Piece(id, "moving", 1);
    look.magazine = Piece(id, "magazine", 2);
    look.hands = OrNull(Cached("weapon." + std::to_string(id) + ".hands", [&](engine::ModelBuilder& b) {
        if (spec.right.used) BuildHand(b, spec.right.place, false, spec.right.shape);
        if (spec.left.used) BuildHand(b, spec.left.place, true, spec.left.shape);
    }, engine::ModelCache::Need::Optional));
    if (spec.shell == Shell::Case) look.shell = Cached("shell.case", BuildCartridgeCase);
    if (spec.shell == Shell::Shotgun) look.shell = Cached("shell.shotgun", BuildShotgunShell);
    // A thrown weapon flies as the very model that was held, so nothing more is built.
    if (spec.action == HeldAction::Throw) look.projectile = look.body;
    // The bow's magazine piece is also an arrow, but shifted to its rest at (0.016, 0.02, -0.13).
    // The one that flies is built again about its own origin.
    if (spec.action == HeldAction::Draw) look.projectile = Cached("arrow", BuildArrow);
    look.action = spec.action;
    look.holdOffset = spec.holdOffset;
    look.holdTurn = spec.holdTurn;
    look.muzzle = spec.muzzle;
    look.ejectPort = spec.ejectPort;
    look.movingTravel = spec.movingTravel;
    look.kick = spec.kick;
    return look;
}

// The weapon in one piece and without hands, centred on its bounds. Id 0 is refused here, unlike
// in HeldLookOf, because bare fists have no weapon to show or measure.
std::shared_ptr<const engine::Model> WeaponModelOf(int32_t id) {
    if (id <= 0 || id >= static_cast<int32_t>(Specs().size())) return nullptr;
    const WeaponSpec& spec = Specs()[static_cast<size_t>(id)];
    return OrNull(Cached("weapon." + std::to_string(id) + ".whole", [&](engine::ModelBuilder& target) {
        // Built once off to the side to find its middle, then again around it.
        engine::ModelBuilder probe;
        // The same builder takes all three roles, so the bounds also cover the moving parts and
        // the magazine.
        spec.build({probe, probe, probe});
        const auto measured = probe.Build("probe");
        const Vec3 middle = (measured->BoundsMin() + measured->BoundsMax()) * 0.5f;
        // Moves the middle to the origin: a weapon reaching from z = -0.2 to 0.8 has its middle at
        // 0.3 and ends up from -0.5 to 0.5.
        target.Push({-middle});
        spec.build({target, target, target});
        target.Pop();
    }));
}

// Has its own cache name and build function, apart from the table, so changes to the AK47 row do
// not reach the soldiers' rifle.
std::shared_ptr<const engine::Model> SoldierRifle() { return OrNull(SharedInLevels("soldier.rifle", BuildAk47Distant)); }

}  // namespace models
