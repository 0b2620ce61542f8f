// A weapon model dressed from its stored configuration, its preview of skins and extras by the three extra
// groups, and the save; and the shop's preview set with its stored choice of the model shown.

#include "meta/configure_weapon_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "meta/weapon_set_inventory.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "tests/shell/current_device.h"

namespace {

constexpr int EXTRAS = 4;  // base sight, silencer, two optics
constexpr int SKINS = 2;

// Builds a weapon model and reads back what it wears. Keys a test wants the model to start from
// must be stored before Make, because Make ends with the step that starts the model.
class ConfigureWeaponScriptTest : public ::testing::Test {
protected:
    // A model of weapon n with its renderer, skins and extras, started.
    ConfigureWeaponScript* Make(int weaponNumber) {
        World& world = World::Current();
        // The model is put together inside one construction block, so its number, skins and extras
        // are all in place by the time it starts.
        world.BeginConstruction();
        auto model = GameObject::Create("Weapon" + std::to_string(weaponNumber));
        renderer = model->AddComponent<Renderer>();
        auto* script = model->AddComponent<ConfigureWeaponScript>();
        script->weaponNumber = weaponNumber;
        // A test may call Make several times; leftover materials would make SkinShown compare
        // against an earlier model's skins.
        skins.clear();
        for (int s = 0; s < SKINS; ++s) {
            skins.emplace_back(
                world.Assets().Create<Material>("Skin" + std::to_string(s) + "_" + model->GetName()));
            script->weaponSkinMaterial.push_back(skins.back());
        }
        for (int e = 0; e < EXTRAS; ++e) {
            auto extra = GameObject::Create("Extra" + std::to_string(e));
            extra->GetTransform().SetParent(&model->GetTransform());
            // This gives "1010", which differs from the "1000" expected without stored keys, so a
            // model that left its extras alone would fail.
            extra->SetActive(e % 2 == 0);  // as the editor left them: whatever the model then sets
            script->extraWeaponObjects.push_back(extra);
        }
        world.EndConstruction();
        device->Step();
        return script;
    }
    // Which extras are shown, one digit each: "1001".
    static std::string Shown(const ConfigureWeaponScript& script) {
        // The digit's position is the extra's index, so "0101" is the silencer with the second
        // optic.
        std::string shown;
        for (const Ref<GameObject>& extra : script.extraWeaponObjects)
            shown += extra->ActiveSelf() ? '1' : '0';
        return shown;
    }
    // Compares the material itself, not its name, and gives -1 when the renderer wears none of
    // this model's skins.
    int SkinShown() const {
        for (int s = 0; s < SKINS; ++s) {
            if (renderer->GetMaterial() == skins[static_cast<size_t>(s)]) return s;
        }
        return -1;
    }

    CurrentDevice device{"weapon"};
    // Belongs to the model of the latest Make; after a device reset, call Make again before
    // reading it.
    Renderer* renderer = nullptr;
    std::vector<Ref<Material>> skins;
};

}  // namespace

TEST_F(ConfigureWeaponScriptTest, WithNoStoredKeysAModelWearsSkinZeroAndOnlyItsBaseSight) {
    // These cover the three groups: weapon 1 shows one extra at a time, 3 and 16 combine a
    // silencer with a sight, and 4 takes no extras.
    for (int weapon : {1, 3, 4, 16}) {
        SCOPED_TRACE(weapon);
        device.Reset();
        ConfigureWeaponScript* script = Make(weapon);
        EXPECT_EQ(SkinShown(), 0);
        EXPECT_EQ(Shown(*script), "1000");
        EXPECT_EQ(script->extraNumber, 0);
        EXPECT_EQ(script->silencerOn, 0);
    }
}

TEST_F(ConfigureWeaponScriptTest, EachExtraGroupPreviewsByItsOwnRule) {
    struct Step {
        int extra;
        const char* shown;
        int extraNumber;
        int silencerOn;
    };
    struct Case {
        int weapon;
        std::vector<Step> steps;
    };
    // extraNumber follows the silencer only when no optic is on. Weapon 3 goes from the base sight
    // to extra 1, so it becomes 1; weapon 16 already has optic 3, so adding the silencer leaves it
    // at 3 and changes only silencerOn. In weapon 1 extra 1 is an ordinary extra: silencerOn stays
    // 0, and choosing 3 turns it off.
    const std::vector<Case> cases = {
        // The silencer combines with the base sight or an optic; the base hides it but keeps silencerOn.
        {3, {{1, "1100", 1, 1}, {2, "0110", 2, 1}, {0, "1000", 0, 1}}},
        {16, {{3, "0001", 3, 0}, {1, "0101", 3, 1}, {0, "1000", 0, 1}}},
        // One extra at a time; the base sight keeps its state unless it is the one chosen.
        {1, {{1, "1100", 1, 0}, {3, "1001", 3, 0}, {0, "1000", 0, 0}}},
        {2, {{2, "1010", 2, 0}}},
        // No extras: nothing changes.
        {4, {{1, "1000", 0, 0}, {2, "1000", 0, 0}}},
        {13, {{1, "1000", 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        device.Reset();
        ConfigureWeaponScript* script = Make(c.weapon);
        // The steps run on the same model without a restart, so each expectation builds on the
        // state the previous step left.
        for (const Step& step : c.steps) {
            SCOPED_TRACE("extra " + std::to_string(step.extra));
            // The second argument is the model's index from zero, one less than its weapon number.
            script->SetExtra(step.extra, c.weapon - 1);
            EXPECT_EQ(Shown(*script), step.shown);
            EXPECT_EQ(script->extraNumber, step.extraNumber);
            EXPECT_EQ(script->silencerOn, step.silencerOn);
        }
        EXPECT_FALSE(SecurePrefs::HasKey(script->weaponExtraKey)) << "a preview stores nothing";
    }
    device.Reset();
    // Weapon 17 has index 16, the first one past the range.
    ConfigureWeaponScript* outside = Make(17);
    outside->SetExtra(1, 16);
    EXPECT_EQ(Shown(*outside), "1000") << "a model index above 15 changes nothing";
}

TEST_F(ConfigureWeaponScriptTest, TheSaveStoresThePreviewIncludingASilencerTheBaseHid) {
    ConfigureWeaponScript* script = Make(3);
    script->SetSkin(1);
    // Silencer, then optic, then base sight: the last call hides the silencer and sets extraNumber
    // to 0 but leaves silencerOn at 1, which is why the save below writes Extra 0 beside Silencer
    // 1.
    script->SetExtra(1, 2);
    script->SetExtra(2, 2);
    script->SetExtra(0, 2);
    EXPECT_FALSE(SecurePrefs::HasKey("Weapon3Skin"));
    script->SaveWeaponConfiguration();
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Skin"), 1);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Extra"), 0);
    EXPECT_EQ(SecurePrefs::GetInt("Weapon3Silencer"), 1) << "kept as the preview left it";
    // The save must also flush the store, not just set the keys.
    EXPECT_FALSE(DevicePiece<PreferenceStore>()->HasPendingChanges());

    device.Reset();
    ConfigureWeaponScript* first = Make(1);
    // For weapon 1 this is stored as the chosen extra, not as a silencer.
    first->SetExtra(1, 0);
    first->SaveWeaponConfiguration();
    EXPECT_EQ(SecurePrefs::GetInt("Weapon1Extra"), 1);
    EXPECT_FALSE(SecurePrefs::HasKey("Weapon1Silencer")) << "weapons 1 and 2 keep no silencer key";
}

TEST_F(ConfigureWeaponScriptTest, AModelStartsDressedFromItsStoredKeys) {
    // Optic 3 and the silencer are stored under separate keys, and the start has to combine them
    // into "0101" with the base sight off.
    SecurePrefs::SetInt("Weapon6Skin", 1);
    SecurePrefs::SetInt("Weapon6Extra", 3);
    SecurePrefs::SetInt("Weapon6Silencer", 1);
    ConfigureWeaponScript* script = Make(6);
    EXPECT_EQ(SkinShown(), 1);
    EXPECT_EQ(Shown(*script), "0101");
    EXPECT_EQ(script->extraNumber, 3);
    EXPECT_EQ(script->silencerOn, 1);
}

TEST_F(ConfigureWeaponScriptTest, AStoredIndexTheModelDoesNotHaveFallsBackToZeroWithALogLine) {
    struct Case {
        std::optional<int> skin, extra;
        const char* logged;
    };
    // Valid skins are 0 to 1 and valid extras 0 to 3, so each index is tried once above and once
    // below its range. The other key stays absent, so only one fallback is at work in each case.
    for (const Case& c :
         {Case{7, std::nullopt, "stored skin 7"}, Case{-1, std::nullopt, "stored skin -1"},
          Case{std::nullopt, 9, "stored extra 9"}, Case{std::nullopt, -3, "stored extra -3"}}) {
        SCOPED_TRACE(c.logged);
        device.Reset();
        if (c.skin) SecurePrefs::SetInt("Weapon7Skin", *c.skin);
        if (c.extra) SecurePrefs::SetInt("Weapon7Extra", *c.extra);
        ConfigureWeaponScript* script = Make(7);
        EXPECT_EQ(SkinShown(), 0);
        EXPECT_EQ(script->skinNumber, 0);
        EXPECT_EQ(script->extraNumber, 0);
        EXPECT_EQ(Shown(*script), "1000");
        EXPECT_TRUE(device->Log().Contains(c.logged));
    }
}

TEST_F(ConfigureWeaponScriptTest, AShopRowOfASkinTheModelLacksChangesNothing) {
    ConfigureWeaponScript* script = Make(3);
    script->SetSkin(1);
    // SKINS is one past the last index. A refused preview keeps the current skin 1, unlike a bad
    // stored index, which falls back to 0.
    script->SetSkin(SKINS);
    EXPECT_EQ(script->skinNumber, 1);
    EXPECT_EQ(SkinShown(), 1);
    script->SetExtra(EXTRAS, 2);
    EXPECT_EQ(Shown(*script), "1000");
    EXPECT_TRUE(device->Log().Contains("has no extra 4"));
}

namespace {

class WeaponSetInventoryTest : public ::testing::Test {
protected:
    static constexpr int MODELS = 4;

    WeaponSetInventory* Make(int defaultModel) {
        World& world = World::Current();
        world.BeginConstruction();
        auto holder = GameObject::Create("WeaponInventory");
        holder->SetTag(WeaponSetInventory::TAG);
        auto* set = holder->AddComponent<WeaponSetInventory>();
        set->defWeaponSet = defaultModel;
        auto front = GameObject::Create("CameraFront");
        // No model stands at this point, so a model's position tells whether the set moved it to
        // the front.
        front->GetTransform().localPosition = Vector3(0.0f, 1.0f, 2.0f);
        set->cameraFrontPosition = &front->GetTransform();
        for (int i = 0; i < MODELS; ++i) {
            auto model = GameObject::Create("Model" + std::to_string(i));
            model->GetTransform().localPosition = Vector3(10.0f * static_cast<float>(i), 0.0f, 0.0f);
            // All models start hidden, so any that shows was switched on by the set.
            model->SetActive(false);
            set->weaponShopItems.push_back(model);
        }
        world.EndConstruction();
        device->Step();
        return set;
    }
    static std::string Shown(const WeaponSetInventory& set) {
        std::string shown;
        for (const Ref<GameObject>& model : set.weaponShopItems) shown += model->ActiveSelf() ? '1' : '0';
        return shown;
    }

    CurrentDevice device{"preview-set"};
};

}  // namespace

TEST_F(WeaponSetInventoryTest, TheFirstVisitStoresOneForTheDefaultAndZeroForTheOthers) {
    WeaponSetInventory* set = Make(2);
    EXPECT_EQ(Shown(*set), "0010");
    for (int i = 0; i < MODELS; ++i) {
        SCOPED_TRACE(i);
        // These keys count models from zero, while keys such as "Weapon3Skin" use the weapon
        // number, which starts at one.
        const std::string key = "WeaponShopKey" + std::to_string(i);
        ASSERT_TRUE(SecurePrefs::HasKey(key));
        EXPECT_EQ(SecurePrefs::GetInt(key), i == 2 ? 1 : 0);
    }
    EXPECT_FALSE(DevicePiece<PreferenceStore>()->HasPendingChanges());
    // Model 2 was placed at 10 * 2 = 20 along x, so this position means it was not moved to the
    // front.
    EXPECT_EQ(set->weaponShopItems[2]->GetTransform().Position(), Vector3(20.0f, 0.0f, 0.0f))
        << "the default shows where it stands";
}

TEST_F(WeaponSetInventoryTest, ALaterVisitShowsTheStoredModelAtTheFront) {
    SecurePrefs::SetInt("WeaponShopKey0", 0);
    SecurePrefs::SetInt("WeaponShopKey1", 1);
    SecurePrefs::SetInt("WeaponShopKey2", 0);
    // Only a stored 1 marks the model to show; 7 is neither 0 nor 1, and model 3 must stay hidden.
    SecurePrefs::SetInt("WeaponShopKey3", 7);
    WeaponSetInventory* set = Make(2);
    EXPECT_EQ(Shown(*set), "0100");
    // Model 1 was built at x = 10, so the stored choice has been moved to the front, unlike the
    // default on a first visit.
    EXPECT_EQ(set->weaponShopItems[1]->GetTransform().Position(), Vector3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(SecurePrefs::GetInt("WeaponShopKey2"), 0) << "the default is not stored again";
}
