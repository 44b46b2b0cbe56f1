// An arena with a floor, the kit's player and a rules component that records what the kit reports.
#pragma once

#include <vector>

#include "EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/fpskit/EnemyAI.h"
#include "platform/fpskit/GameRules.h"
#include "platform/fpskit/KitRigs.h"
#include "platform/fpskit/PlayerCharacter.h"
#include "platform/fpskit/WeaponCarrier.h"

// Loads a playable arena and keeps a record of what the kit reports while a test runs it frame by
// frame. The rules live in the scene as a component, so the kit calls them and the test reads
// their counters back from the same object. Each Arena call creates new rules, and its lookups
// dereference what they find, so it must run before any of them.
class RecordingRules final : public engine::Component, public fpskit::GameRules {
public:
    std::vector<bool> deaths;
    int playerDeaths = 0;
    int shots = 0;
    bool armor = false;

    void EnemyDied(fpskit::EnemyAI&, bool headShot) override { deaths.push_back(headShot); }
    void PlayerDied(fpskit::PlayerCharacter&) override { ++playerDeaths; }
    void ShotFired(fpskit::Weapon&) override { ++shots; }
    // The katana in slot 9 gets stats but no ownership, so a test must call Owned(true) before
    // selecting it. The pistol is owned before SelectFirstWeapon, which otherwise falls back to
    // the unarmed slot.
    void SetUpWeapons(fpskit::WeaponCarrier& carrier) override {
        fpskit::Weapon& pistol = carrier.Slot(2);
        pistol.Owned(true);
        pistol.ReserveAmmo(25);
        pistol.Stats({"M1911", fpskit::WeaponKind::Firearm, 75, 100, 0.1f, 10, "", "", ""});
        fpskit::Weapon& grenade = carrier.Slot(10);
        grenade.Owned(true);
        grenade.ReserveAmmo(3);
        grenade.Stats({"Frag", fpskit::WeaponKind::Grenade, 200, 250, 0.5f, 1, "", "", ""});
        carrier.Slot(9).Stats({"Katana", fpskit::WeaponKind::Melee, 100, 2, 0.75f, 0, "", "", ""});
        carrier.FirstWeapon(2);
        carrier.SelectFirstWeapon();
    }
    void SetUpArmor(fpskit::PlayerCharacter& player) override {
        player.ArmorOwned(armor);
        player.ArmorPoints(armor ? player.HitPoints() / 2 : 0);
    }
    // A hit is never split: with 100 armor, 120 damage leaves armor at -20 and hit points
    // untouched, and the next 60 comes wholly off the hit points.
    void DamagePlayer(fpskit::PlayerCharacter& player, float amount) override {
        if (player.ArmorOwned() && player.ArmorPoints() > 0) player.ArmorPoints(player.ArmorPoints() - amount);
        else player.HitPoints(player.HitPoints() - amount);
    }
};

class KitFixture : public EngineFixture {
protected:
    // Player at the origin looking along +z; walls and soldiers are added by the test's own recipe.
    engine::Scene& Arena(const std::function<void(engine::Scene&)>& extra = {}, bool armor = false) {
        engine::Scene& scene = LoadScene("arena", [&](engine::Scene& s) {
            s.CreateObject("Rules").AddComponent<RecordingRules>().armor = armor;
            // Centred at -0.5 and 1 high, the floor has its top at y = 0, where the player stands.
            fpskit::BuildBlock(s, "Floor", {0, -0.5f, 0}, {80, 1, 80});
            fpskit::BuildPlayer(s, {0, 0, 0});
            if (extra) extra(s);
        });
        Frames(2);
        return scene;
    }
    RecordingRules& Rules() { return *engine->Scenes().activeScene()->FindObjectOfType<RecordingRules>(); }
    fpskit::PlayerCharacter& Player() { return *engine->Scenes().activeScene()->FindObjectOfType<fpskit::PlayerCharacter>(); }
    fpskit::WeaponCarrier& Carrier() { return *engine->Scenes().activeScene()->FindObjectOfType<fpskit::WeaponCarrier>(); }
    // Fires until a shot leaves the weapon, waiting out cool-downs and reloads.
    bool FireOnce(int maxFrames = 200) {
        // The trigger is tried before a frame passes, so a ready weapon fires without time moving
        // on.
        for (int i = 0; i < maxFrames; ++i) {
            if (Carrier().Fire()) return true;
            Frames(1);
        }
        return false;
    }
};
