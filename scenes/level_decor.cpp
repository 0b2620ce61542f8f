/*
 * Places the decoration of the levels and waiting screens as objects with their components and
 * values set. AddLevelDecor runs the three private helpers; torches and spinners are added
 * separately by the builders that want them. No pointer is returned or kept, so later code has to
 * find these objects through the world.
 */
#include "scenes/level_decor.h"

#include "platform/engine/audio_source.h"
#include "platform/engine/light.h"
#include "platform/engine/renderer.h"
#include "platform/ui/canvas.h"
#include "scenes/ui_builder.h"
#include "shell/cosmetic_effects.h"
#include "shell/level_ladder.h"
#include "shell/level_sounds.h"
#include "shell/rank_widgets.h"

using namespace ui_builder;

namespace level_decor {
namespace {

void AddRankBar() {
    auto canvas = MakeObject("RankCanvas");
    canvas->AddComponent<Canvas>();
    Slider* bar = MakeSlider("RankBar", &canvas->GetTransform(), 0.0f, 1.0f, 0.0f);
    // The bar only displays progress: a control that is not interactable ignores touches, while
    // code can still set its value.
    bar->interactable = false;
    auto* rank = bar->GetGameObject().AddComponent<RankingBarScript>();
    // Entry l - 1 holds the picture name of level l, so level 3 has "Rank3" at index 2.
    for (int l = 1; l <= LevelLadder::LEVEL_COUNT; ++l) rank->rankPics.push_back("Rank" + std::to_string(l));
    rank->currentRankImage = &MakeImage("CurrentRankImage", &bar->GetTransform())->GetGameObject();
    rank->nextRankImage = &MakeImage("NextRankImage", &bar->GetTransform())->GetGameObject();
}

void AddSounds() {
    auto* clip = Asset<AudioClip>(LEVEL_MUSIC);
    // The component is given the clip's name, not the clip, so the asset has to exist under that
    // name.
    MakeObject("LevelMusic")->AddComponent<Musiclevel>()->menuMusic = clip->GetName();
    auto wind = MakeObject("AmbientWind");
    auto* source = wind->AddComponent<AudioSource>();
    source->clip = Asset<AudioClip>("Wind");
    source->loop = true;
    source->volume = 0.3f;
    wind->AddComponent<AmbientWindSoundScript>()->aSource = source;
}

void AddMovingProps() {
    MakeObject("AirConFan")->AddComponent<AirConFan>()->speed = 180.0f;
    MakeObject("Windmill")->AddComponent<rotate>();
    auto* lamp = MakeObject("HangingLamp")->AddComponent<RotationAnimation>();
    // Rises from 0 to 1 at the half and falls back to 0, so a repeated swing joins without a jump.
    lamp->rotationCurve = AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    auto water = MakeObject("Water");
    water->AddComponent<Renderer>()->SetMaterial(Asset<Material>("WaterMaterial"));
    auto* caustics = water->AddComponent<CausticsProjector>();
    // Appended in frame order: "Caustics1" is at index 0 and "Caustics4" at index 3.
    for (int frame = 1; frame <= 4; ++frame) {
        caustics->causticsTextures.emplace_back(Asset<Texture>("Caustics" + std::to_string(frame)));
    }
    MakeObject("SpawnSmoke")->AddComponent<SpawnDestroyDelay>();
}

}  // namespace

void AddLevelDecor() {
    AddSounds();
    AddRankBar();
    AddMovingProps();
}

void AddTorch() {
    auto torch = MakeObject("Torch");
    torch->AddComponent<Light>();
    torch->AddComponent<Lightflicker>();
}

void AddLoadingSpinners(Transform& parent, bool radial) {
    if (radial) {
        MakeObject("LoadingCircle", &parent)->AddComponent<RotateLoadingCircle>();
        return;
    }
    MakeObject("OuterRing", &parent)->AddComponent<RotatingCircle>();
    MakeObject("InnerRing", &parent)->AddComponent<RotatingCircle2>();
}

void AddConnectionSpinner(Transform& parent) {
    MakeObject("ConnectionSprite", &parent)->AddComponent<RotateConnectionSprite>();
}

}  // namespace level_decor
