/*
 * Assembles the player, the soldier and plain blocks in code, each as a root object with its
 * components and, for the two figures, named children. BuildPlayer and BuildSoldier do all their
 * work between BeginBuild and EndBuild and share the muzzle flash helper. The child names are a
 * contract: HeldWeaponAnimator looks up the held parts by name, and a head shot is told by the
 * head part's name. Each builder returns the root.
 */
#include "platform/fpskit/KitRigs.h"

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/ColliderRig.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/fpskit/BodyPart.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/HeldWeaponAnimator.h"
#include "platform/fpskit/SoldierAnimator.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

namespace fpskit {

namespace {

constexpr float kPlayerHeight = 1.8f;
constexpr float kPlayerRadius = 0.35f;
constexpr float kPlayerEyeHeight = 1.65f;
// Head and limb figures are relative to the torso's 1.0, so a limb hit counts a fifth of a head
// hit.
constexpr float kHeadMultiplier = 3.0f;
constexpr float kLimbMultiplier = 0.6f;
constexpr float kMuzzleFlashSeconds = 0.05f;
// The middle of a standing soldier, and how far from it his body parts reach in any pose: a stride, a
// rifle raised, a crouch.
constexpr engine::Vec3 kSoldierMiddle{0, 0.9f, 0};
// Standing, the farthest body part corner is a little over 0.9 from the middle, which leaves room
// for limbs in motion. Larger or longer-limbed parts need a larger reach.
constexpr float kSoldierReach = 1.2f;
constexpr engine::Vec3 kHeldPosition{0.17f, -0.17f, 0.36f};
const engine::Color kSkin{0.85f, 0.67f, 0.52f, 1};
const engine::Color kFlash{1.0f, 0.85f, 0.35f, 1};

// A muzzle flash: a flame sprite facing along the barrel that glows and lights the surroundings for
// its moment.
engine::MeshRenderer& AddMuzzleFlash(engine::GameObject& flash, float size) {
    constexpr float kFlashLightRadius = 6.0f;
    constexpr float kFlashLightIntensity = 1.6f;
    flash.transform().localEulerAngles(engine::Vec3(90, 0, 0));
    auto& glow = flash.AddComponent<engine::MeshRenderer>();
    glow.mesh = engine::MeshKind::Plane;
    glow.pattern = engine::SurfacePattern::Flash;
    glow.blend = engine::BlendMode::Additive;
    glow.color = kFlash;
    // The plane lies in x and z before the turn above, so the size goes on those two axes.
    glow.meshScale = engine::Vec3(size, 1, size);
    glow.castShadows = false;
    glow.flashSeconds = kMuzzleFlashSeconds;
    glow.lightRadius = kFlashLightRadius;
    glow.lightIntensity = kFlashLightIntensity;
    // Returned so that the caller can adjust it; BuildPlayer marks its flash as part of the view
    // model.
    return glow;
}

engine::MeshRenderer& AddLook(engine::GameObject& object, engine::MeshKind mesh, engine::Color color, engine::Vec3 scale = engine::Vec3(1)) {
    auto& look = object.AddComponent<engine::MeshRenderer>();
    look.mesh = mesh;
    look.color = color;
    // Size is set on the renderer, not the transform, so children are not stretched: the flash
    // under the soldier's rifle keeps its own size and distance.
    look.meshScale = scale;
    return look;
}

// One body part: a box or sphere collider with its look, tagged like its body.
void AddPart(engine::Scene& scene, engine::GameObject& root, const char* name, engine::Vec3 at, engine::Vec3 size, engine::MeshKind mesh,
             engine::Color color, float multiplier) {
    engine::GameObject& part = scene.CreateObject(name, root);
    part.tag("Flesh");
    // Measured from the root, which stands at the figure's feet.
    part.transform().localPosition(at);
    if (mesh == engine::MeshKind::Sphere) {
        // Only the x size counts for a sphere: the head's 0.3 gives a radius of 0.15. Every other
        // mesh kind gets a box collider.
        part.AddComponent<engine::SphereCollider>().radius = size.x * 0.5f;
    } else {
        part.AddComponent<engine::BoxCollider>().size = size;
    }
    AddLook(part, mesh, color, size);
    part.AddComponent<BodyPart>().damageMultiplier = multiplier;
}

}  // namespace

// The position is where the feet go. With active false the player is built complete but switched
// off.
engine::GameObject& BuildPlayer(engine::Scene& scene, engine::Vec3 position, bool active) {
    scene.BeginBuild();
    engine::GameObject& root = scene.CreateObject("Player");
    root.tag("Player");
    root.transform().position(position);
    auto& controller = root.AddComponent<engine::CharacterController>();
    controller.radius = kPlayerRadius;
    controller.height = kPlayerHeight;
    // Half the height up, so that the controller's bottom rests on the root's origin.
    controller.center = engine::Vec3(0, kPlayerHeight / 2, 0);
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<PlayerCharacter>();
    root.AddComponent<WeaponCarrier>();

    engine::GameObject& eyes = scene.CreateObject("Eyes", root);
    eyes.tag("MainCamera");
    eyes.transform().localPosition(engine::Vec3(0, kPlayerEyeHeight, 0));
    eyes.AddComponent<engine::Camera>().fieldOfView = 65;
    eyes.AddComponent<engine::AudioListener>();

    // The weapon in hand sits low and to the right, clear of the view and the HUD's buttons; its parts get
    // their models from the weapon taken up.
    engine::GameObject& model = scene.CreateObject("ViewModel", eyes);
    // This object keeps the fixed hold. The animator moves only its child "Held", so the pose
    // offsets add to this position instead of replacing it.
    model.transform().localPosition(kHeldPosition);
    model.AddComponent<HeldWeaponAnimator>();
    engine::GameObject& held = scene.CreateObject("Held", model);
    // These names must match those HeldWeaponAnimator::Start searches for; a part under another
    // name would never be given a model.
    for (const char* part : {"Body", "Moving", "Magazine", "Hands", "Shell"}) {
        auto& look = scene.CreateObject(part, held).AddComponent<engine::MeshRenderer>();
        look.viewModel = true;
        look.castShadows = false;
        // Hidden until the animator's ShowLook gives the part a model.
        look.enabled(false);
    }
    engine::GameObject& flash = scene.CreateObject("MuzzleFlash", held);
    // Only a starting place: ShowLook and ShowFallback move the flash to the muzzle of the weapon
    // taken up.
    flash.transform().localPosition(engine::Vec3(0, 0.005f, 0.17f));
    AddMuzzleFlash(flash, 0.16f).viewModel = true;
    // Done before EndBuild, so an inactive player is already switched off when the build closes.
    if (!active) root.SetActive(false);
    scene.EndBuild();
    return root;
}

engine::GameObject& BuildSoldier(engine::Scene& scene, engine::Vec3 position, engine::Color uniform) {
    scene.BeginBuild();
    engine::GameObject& root = scene.CreateObject("Enemy");
    root.tag("Flesh");
    root.transform().position(position);
    auto& controller = root.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.85f;
    // Half of the 1.85 height, so as with the player the root's origin is at the feet.
    controller.center = engine::Vec3(0, 0.925f, 0);
    auto& voice = root.AddComponent<engine::AudioSource>();
    voice.spatialBlend = 1;
    root.AddComponent<EnemyAI>();
    root.AddComponent<SoldierAnimator>();
    // The body parts follow the figure's limbs: the world puts them in place only when a shot or a blast
    // comes near him.
    auto& rig = root.AddComponent<engine::ColliderRig>();
    // Centre and reach must together enclose all the body parts, or a shot could pass near a limb
    // without the parts being put in place.
    rig.centre = kSoldierMiddle;
    rig.reach = kSoldierReach;

    const engine::Color boots{0.2f, 0.17f, 0.12f, 1};
    // Uses the shared constant rather than a literal, since head shots depend on this exact name.
    // The head spans heights 1.47 to 1.77, just above the torso.
    AddPart(scene, root, BodyPart::kHeadName, {0, 1.62f, 0}, engine::Vec3(0.3f), engine::MeshKind::Sphere, kSkin, kHeadMultiplier);
    // Spans heights 0.85 to 1.45, meeting the legs, which end at 0.84.
    AddPart(scene, root, "Torso", {0, 1.15f, 0}, {0.5f, 0.6f, 0.3f}, engine::MeshKind::Box, uniform, 1.0f);
    AddPart(scene, root, "LegLeft", {-0.13f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}, engine::MeshKind::Box, boots, kLimbMultiplier);
    AddPart(scene, root, "LegRight", {0.13f, 0.42f, 0}, {0.2f, 0.84f, 0.22f}, engine::MeshKind::Box, boots, kLimbMultiplier);
    // The inner side lies at 0.34 - 0.075 = 0.265, just clear of the torso's side at 0.25.
    AddPart(scene, root, "ArmLeft", {-0.34f, 1.15f, 0.05f}, {0.15f, 0.6f, 0.15f}, engine::MeshKind::Box, uniform, kLimbMultiplier);
    AddPart(scene, root, "ArmRight", {0.34f, 1.15f, 0.05f}, {0.15f, 0.6f, 0.15f}, engine::MeshKind::Box, uniform, kLimbMultiplier);

    engine::GameObject& rifle = scene.CreateObject("Rifle", root);
    rifle.transform().localPosition(engine::Vec3(0.2f, 1.25f, 0.4f));
    // The rifle has a look but no collider or BodyPart, so it is no hit target of its own.
    AddLook(rifle, engine::MeshKind::Box, {0.12f, 0.12f, 0.12f, 1}, {0.07f, 0.1f, 0.7f});
    engine::GameObject& flash = scene.CreateObject("MuzzleFlash", rifle);
    // The barrel ends at half of 0.7, so the flash sits 0.05 in front of it.
    flash.transform().localPosition(engine::Vec3(0, 0, 0.4f));
    AddMuzzleFlash(flash, 0.45f);
    scene.EndBuild();
    return root;
}

// The position is the block's middle, not its base: a floor 1 thick with its top at height 0 needs
// a centre at -0.5. Collider and look take the same size, so what is seen is what blocks.
engine::GameObject& BuildBlock(engine::Scene& scene, const char* name, engine::Vec3 centre, engine::Vec3 size, engine::Color color) {
    engine::GameObject& block = scene.CreateObject(name);
    block.transform().position(centre);
    block.AddComponent<engine::BoxCollider>().size = size;
    auto& look = block.AddComponent<engine::MeshRenderer>();
    look.mesh = engine::MeshKind::Box;
    look.color = color;
    look.meshScale = size;
    look.pattern = engine::SurfacePattern::Noise;
    return block;
}

}  // namespace fpskit
