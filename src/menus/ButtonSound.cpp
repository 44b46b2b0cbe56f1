#include "menus/ButtonSound.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"

void ButtonSound::Awake() { source = GetComponent<engine::AudioSource>(); }

void ButtonSound::OnPointerClick(const engine::PointerEvent&) {
    // The click is heard through the scene's main camera; a scene without one stays silent.
    if (engine::Camera::main() == nullptr || !source) return;
    source->PlayOneShot(clip);
}
