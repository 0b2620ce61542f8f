// The zoom toggle and the optic zoom: the optic of each weapon from its stored extra, the scoped view and
// the view without optics, the view back as the level started, and the field of view the zoom buttons move.

#include "combat/blur_when_zoom.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "combat/camera_controlled_zoom.h"
#include "combat/set_optics_script.h"
#include "combat/wheel_weapon_handler.h"
#include "platform/fps/hx_fp_camera.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_fp_weapon.h"
#include "platform/fps/hx_layer.h"
#include "platform/store/secure_prefs.h"
#include "tests/combat/hud_fixture.h"

namespace {

constexpr int BUILDINGS_BIT = 1 << hx_Layer::BUILDINGS;
constexpr int OPTIC_PICTURES = 4;

class ZoomTest : public HudTest {
protected:
    // The player with its 16 weapons (weapon `drawn` in hand) and cameras, the HUD's crosshair and scope
    // overlay, and the zoom toggle. The main camera starts with `mask`.
    void MakeLevel(int drawn, int mask = -1, bool withRig = true) {
        if (withRig) MakeRig();
        World::Current().BeginConstruction();
        Ref<GameObject> root = GameObject::Create("Player");
        player = root->AddComponent<hx_FPPlayerEventHandler>();
        main = &MakeMainCamera(&root->GetTransform());
        main->cullingMask = mask;
        main->fieldOfView = 60.0f;
        framework = main->GetGameObject().AddComponent<hx_FPCamera>();
        zoom = main->GetGameObject().AddComponent<CameraControlledZoom>();
        Ref<GameObject> weaponCamera = World::Current().CreateObject("WeaponCamera", &main->GetTransform());
        weaponCamera->SetTag("WeaponCamera");
        weaponView = weaponCamera->AddComponent<Camera>();
        Ref<GameObject> list = World::Current().CreateObject("Weapons", &main->GetTransform());
        handler = list->AddComponent<hx_FPWeaponHandler>();
        handler->StartWeapon = drawn;
        for (int k = 1; k <= 16; ++k)
            World::Current()
                .CreateObject("Weapon" + std::to_string(k), &list->GetTransform())
                ->AddComponent<hx_FPWeapon>();
        crosshair = GameObject::Create("Crosshair");
        overlay = GameObject::Create("ScopeOverlay");
        pictures = overlay->AddComponent<SetOpticsScript>();
        for (int optic = 1; optic <= OPTIC_PICTURES; ++optic)
            pictures->opticsObjects.push_back(
                World::Current().CreateObject("Optic" + std::to_string(optic), &overlay->GetTransform()));
        World::Current().EndConstruction();
        if (withRig) {
            button = &MakeButton<BlurWhenZoom>(
                "ZoomButton", &rig->GetTransform(),
                [this](BlurWhenZoom& z) {
                    z.crosshair = crosshair;
                    z.optics = overlay;
                },
                true);
        }
        Step(2);
    }

    // A tap of the toggle, and the frame its finger lifts.
    void Toggle() {
        Touch(*button).Tap();
        Step(2);
    }
    // The optic picture shown, 1-based; 0 when none is.
    int ShownPicture() const {
        for (size_t i = 0; i < pictures->opticsObjects.size(); ++i)
            if (pictures->opticsObjects[i]->ActiveSelf()) return static_cast<int>(i) + 1;
        return 0;
    }

    hx_FPPlayerEventHandler* player = nullptr;
    Camera* main = nullptr;
    Camera* weaponView = nullptr;
    hx_FPCamera* framework = nullptr;
    CameraControlledZoom* zoom = nullptr;
    hx_FPWeaponHandler* handler = nullptr;
    Ref<GameObject> crosshair;
    Ref<GameObject> overlay;
    SetOpticsScript* pictures = nullptr;
    BlurWhenZoom* button = nullptr;
};

}  // namespace

TEST_F(ZoomTest, EachScopedWeaponZoomsWithTheOpticItsStoredExtraNames) {
    struct Case {
        const char* name;
        int weapon;
        std::optional<int> extra;  // "Weapon"+n+"Extra"; none: absent
        int picture;               // the reticle shown; 0: none
        float narrowest, widest;
    };
    const Case cases[] = {
        {"absent", 3, std::nullopt, 1, 20, 50},
        {"none", 6, 0, 1, 20, 50},
        {"the silencer", 7, 1, 1, 20, 50},
        {"optic 2", 10, 2, 2, 15, 40},
        {"optic 3", 14, 3, 3, 8, 40},
        {"optic 4", 16, 4, 4, 1, 40},
        {"beyond the pictures", 3, 5, 0, 20, 50},
        {"weapon 12 whatever is stored", 12, 3, 1, 20, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDevice();
        if (c.extra) SecurePrefs::SetInt("Weapon" + std::to_string(c.weapon) + "Extra", *c.extra);
        MakeLevel(c.weapon);
        Toggle();
        EXPECT_TRUE(rig->GetSwitchState("Zoomed"));
        EXPECT_FALSE(rig->GetSwitchState("ZoomedNonOptics"));
        EXPECT_TRUE(overlay->ActiveSelf());
        EXPECT_EQ(ShownPicture(), c.picture);
        EXPECT_TRUE(zoom->isCameraZoomed);
        EXPECT_TRUE(framework->getCameraIsZoomed());
        EXPECT_FLOAT_EQ(zoom->maxZoom, c.narrowest);
        EXPECT_FLOAT_EQ(zoom->minZoom, c.widest);
    }
}

TEST_F(ZoomTest, ZoomOnAndOffForAScopedWeaponWeapon11AndWeapon4) {
    struct Case {
        int weapon;
        bool scoped, crosshairWhileZoomed;
    };
    // The level starts with its buildings hidden from the main camera: zoom off must keep them hidden.
    const int levelMask = ~BUILDINGS_BIT & 0xFFFF;
    for (const Case& c : {Case{3, true, false}, Case{11, false, true}, Case{4, false, false}}) {
        SCOPED_TRACE(c.weapon);
        NewDevice();
        MakeLevel(c.weapon, levelMask);
        Toggle();
        EXPECT_EQ(rig->GetSwitchState("Zoomed"), c.scoped);
        EXPECT_EQ(rig->GetSwitchState("ZoomedNonOptics"), !c.scoped);
        EXPECT_EQ(crosshair->ActiveSelf(), c.crosshairWhileZoomed);
        EXPECT_EQ(overlay->ActiveSelf(), c.scoped);
        EXPECT_EQ(weaponView->IsEnabled(), !c.scoped);
        EXPECT_EQ(main->cullingMask, c.scoped ? (levelMask & ~BUILDINGS_BIT) : levelMask);
        EXPECT_EQ(zoom->isCameraZoomed, c.scoped);

        Toggle();
        EXPECT_FALSE(rig->GetSwitchState("Zoomed"));
        EXPECT_FALSE(rig->GetSwitchState("ZoomedNonOptics"));
        EXPECT_TRUE(crosshair->ActiveSelf());
        EXPECT_FALSE(overlay->ActiveSelf());
        EXPECT_TRUE(weaponView->IsEnabled());
        EXPECT_EQ(main->cullingMask, levelMask);
        EXPECT_FALSE(zoom->isCameraZoomed);
        EXPECT_FALSE(framework->getCameraIsZoomed());
    }
}

TEST_F(ZoomTest, AToggleBeforeTheWeaponHandlerIsKnownOnlyFindsIt) {
    // The zoom button starts before the player's camera exists.
    MakeRig();
    button = &MakeButton<BlurWhenZoom>("ZoomButton", &rig->GetTransform(), {}, true);
    Step();
    EXPECT_FALSE(button->weaponHandler);
    MakeLevel(3, -1, false);
    Toggle();
    EXPECT_TRUE(button->weaponHandler);
    EXPECT_FALSE(rig->GetSwitchState("Zoomed"));
    Toggle();  // off
    Toggle();  // on again: now it zooms
    EXPECT_TRUE(rig->GetSwitchState("Zoomed"));
}

TEST_F(ZoomTest, TheZoomButtonsMoveTheFieldOfViewOnlyWhileTheOpticOwnsIt) {
    MakeLevel(10);
    SecurePrefs::SetInt("Weapon10Extra", 2);  // read at start: this level still has optic 1
    rig->PressButton("ZoomIn");
    Step(5);
    EXPECT_FLOAT_EQ(main->fieldOfView, 60.0f) << "no optic zoom yet";

    Toggle();
    EXPECT_FLOAT_EQ(zoom->maxZoom, 20.0f);
    const float before = main->fieldOfView;
    Step();
    EXPECT_LT(main->fieldOfView, before);
    EXPECT_FLOAT_EQ(framework->RenderingFieldOfView, main->fieldOfView) << "the framework camera follows";
    Step(600);
    EXPECT_NEAR(main->fieldOfView, 20.0f, 0.5f);

    // Both held: towards the narrow limit still.
    rig->PressButton("ZoomOut");
    Step(30);
    EXPECT_NEAR(main->fieldOfView, 20.0f, 0.5f);
    rig->ReleaseButton("ZoomIn");
    Step(600);
    EXPECT_NEAR(main->fieldOfView, 50.0f, 0.5f);

    // Neither held: it stays; zoom off hands the view back to the framework camera.
    rig->ReleaseButton("ZoomOut");
    Step(10);
    const float held = main->fieldOfView;
    Step(10);
    EXPECT_FLOAT_EQ(main->fieldOfView, held);
    Toggle();
    framework->setRenderingFieldOfView(60.0f);
    Step();
    EXPECT_FLOAT_EQ(main->fieldOfView, 60.0f);
}

TEST_F(ZoomTest, TheStoredOpticIsReadEvenWhenTheStoreWasNotOpenedYet) {
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("zelmo-zoom-" + std::to_string(::getpid()));
    std::filesystem::remove_all(profile);
    DeviceSettings settings;
    settings.name = "kept";
    settings.profileDir = profile;
    scope.reset();
    device = std::make_unique<Device>(settings);
    scope = std::make_unique<DeviceScope>(*device);
    GameStore::Init();
    SecurePrefs::SetInt("Weapon14Extra", 4);
    SecurePrefs::Save();
    // Restarted over the same profile: nothing opened its store before the level starts.
    scope.reset();
    device.reset();
    device = std::make_unique<Device>(settings);
    scope = std::make_unique<DeviceScope>(*device);
    ASSERT_FALSE(device->Store().IsInitialised());
    MakeLevel(14);
    Toggle();
    EXPECT_FLOAT_EQ(zoom->maxZoom, 1.0f);
    EXPECT_EQ(ShownPicture(), 4);
    scope.reset();
    device.reset();
    std::filesystem::remove_all(profile);
}
