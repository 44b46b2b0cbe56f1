#include "store/WeaponShowcase.h"

#include <algorithm>

#include "models/WeaponLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/MeshRenderer.h"
#include "store/ItemTab.h"

void WeaponShowcase::Update() {
    if (!turntable || (!tab && !supplies)) return;
    if (tab && tab->weaponNumber != shown_) {
        shown_ = tab->weaponNumber;
        Show(models::WeaponModelOf(shown_));
    }
    if (supplies && static_cast<int>(supplies->Shown()) != shownSupply_) {
        shownSupply_ = static_cast<int>(supplies->Shown());
        Show(supplies->ShownModel());
    }
    // Turns in real time, so it keeps turning while a window freezes the game.
    turn_ += kTurnDegreesPerSecond * engine::Time::unscaledDeltaTime();
    if (turn_ >= 360) turn_ -= 360;
    turntable->transform().localRotation(engine::EulerDegrees(0, turn_, 0) * engine::EulerDegrees(kTiltDegrees, 0, 0));
}

void WeaponShowcase::Show(const std::shared_ptr<const engine::Model>& model) {
    auto* look = turntable->GetComponent<engine::MeshRenderer>();
    if (!look) look = &turntable->AddComponent<engine::MeshRenderer>();
    look->model = model;
    look->enabled(static_cast<bool>(look->model));
    if (!look->model) return;
    const engine::Vec3 size = look->model->BoundsMax() - look->model->BoundsMin();
    const float longest = std::max({size.x, size.z, 1e-3f});
    const float scale = std::min(stageLength / longest, stageHeight / std::max(size.y, 1e-3f));
    look->meshScale = engine::Vec3(scale);
    // Models are built around their own handles (a grip, a vest's hem): centred, each turns in place in
    // the middle of the stage instead of swinging round or standing out of the picture.
    look->meshOffset = -scale * (look->model->BoundsMin() + look->model->BoundsMax()) * 0.5f;
}
