#include "models/ItemPictures.h"

#include <array>
#include <string>

#include "models/HandModels.h"
#include "models/SupplyModels.h"
#include "models/WeaponLooks.h"
#include "platform/engine/render/ModelBuilder.h"
#include "platform/engine/render/ModelCache.h"
#include "platform/engine/render/ModelPictures.h"

namespace models {
namespace {

using Pose = engine::ModelPictures::Pose;

// Guns lie muzzle to the right, turned a little towards the viewer so their thickness shows.
constexpr Pose kGunPose{72, 12, 0};
// Blades lie point to the right like the guns, shown nearly flat so the edge reads.
constexpr Pose kBladePose{80, 8, 0};
constexpr Pose kBowPose{100, 8, 0};
constexpr Pose kGrenadePose{30, 14, 0};
constexpr Pose kShieldPose{200, 10, 0};
constexpr Pose kSupplyPose{-28, 16, 0};

constexpr int kUnarmed = 0;

// The catalogue in order: each weapon's pose.
constexpr std::array<Pose, 15> kWeaponPoses{{
    {}, kBladePose, kGunPose, kGunPose, kGunPose, kGunPose, kGunPose, kGunPose, kBowPose, kBladePose,
    kGrenadePose, kGrenadePose, kGrenadePose, kShieldPose, kGunPose,
}};
// Two fists up in a guard, seen from a little to the side of their knuckles.
constexpr Pose kFistPose{200, 12, 0};
constexpr float kFistsApart = 0.1f;

std::shared_ptr<const engine::Model> FistModel() {
    return engine::ModelCache::Shared("picture.fist", [] {
        engine::ModelBuilder builder;
        BuildFist(builder, engine::Place({kFistsApart * 0.5f, 0, 0}), false);
        BuildFist(builder, engine::Place({-kFistsApart * 0.5f, 0.01f, -0.02f}), true);
        return builder.Build("picture.fist");
    });
}

}  // namespace

void RegisterItemPictures() {
    engine::ModelPictures::Register("weapon_" + std::to_string(kUnarmed), FistModel, kFistPose);
    for (int32_t id = kUnarmed + 1; id < static_cast<int32_t>(kWeaponPoses.size()); ++id) {
        engine::ModelPictures::Register("weapon_" + std::to_string(id), [id] { return WeaponModelOf(id); },
                                        kWeaponPoses[static_cast<size_t>(id)]);
    }
    engine::ModelPictures::Register(kArmorPicture, ArmorVestModel, kSupplyPose);
    engine::ModelPictures::Register(kHealthKitPicture, HealthKitModel, kSupplyPose);
    engine::ModelPictures::Register(kAmmoBoxPicture, AmmoBoxModel, kSupplyPose);
}

}  // namespace models
