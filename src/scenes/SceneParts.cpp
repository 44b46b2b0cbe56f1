#include "scenes/SceneParts.h"

#include "ads/AdController.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Camera.h"

namespace scenes {

engine::GameObject& MakeMainCamera(engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag("MainCamera");
    camera.transform().localPosition({0, 1.6f, -6});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::AudioListener>();
    return camera;
}

engine::GameObject& MakeMusic(engine::Scene& scene) {
    engine::GameObject& music = scene.CreateObject("bgMusic");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.clip = kMenuMusicClip;
    source.loop = true;
    source.playOnAwake = true;
    // The music switch alone governs the music; the sound switch is for effects.
    source.ignoreListenerVolume = true;
    // Silent until the screen has read the music switch.
    music.SetActive(false);
    return music;
}

engine::GameObject& MakeAdController(engine::Scene& scene) {
    engine::GameObject& ads = scene.CreateObject("AdController");
    ads.AddComponent<AdController>();
    return ads;
}

}  // namespace scenes
