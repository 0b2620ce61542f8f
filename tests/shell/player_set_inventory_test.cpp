/*
 * Dresses a soldier model from the stored rows or from a received code, and compares the look of
 * its renderers as text. A code has two digits for each of six parts, in the order uniform,
 * goggles, head, helmet, mask, hood; a pair is a row in the part's material lists, or 99 for a
 * part that is off. The model dresses itself from the store when its construction ends, so rows
 * must be stored before Make. It then builds its own code in uniformStream, which SetByStream does
 * not touch.
 */
#include "shell/player_set_inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/engine/renderer.h"
#include "platform/engine/world.h"
#include "platform/store/secure_prefs.h"
#include "shell/constante_moje.h"
#include "shell/game_store.h"
#include "tests/shell/outfit_model_fixture.h"

namespace {

// Row 12 is the last valid one, so 13 is the smallest number a code can be refused for.
constexpr int ROWS = 13;  // rows 0 to 12 in every list

class PlayerSetInventoryTest : public ::testing::Test {
protected:
    PlayerSetInventoryTest() : device(Settings()), scope(device) { GameStore::Init(); }

    static DeviceSettings Settings() {
        DeviceSettings s;
        s.name = "outfit";
        return s;
    }

    // A player model with every part and list, created after the keys were stored.
    PlayerSetInventory& Make() {
        // The component is added before its parts and lists exist and needs them to dress. Filling
        // them before EndConstruction makes that work, and the tests can read the look without
        // running a frame.
        World::Current().BeginConstruction();
        auto model = GameObject::Create("Player");
        Transform* t = &model->GetTransform();
        outfit = model->AddComponent<PlayerSetInventory>();
        OutfitModelFixture::Fill(*outfit, t, ROWS);
        World::Current().EndConstruction();
        return *outfit;
    }

    // Writes the material names in slot order, each followed by a space, with "?" for an empty
    // slot and "off:" in front when the part is hidden. A hidden part still lists its materials,
    // so "off:hood-1 " shows that it kept its piece.
    static std::string Look(const Ref<GameObject>& part) {
        std::string look = part->ActiveSelf() ? "" : "off:";
        for (const Ref<Material>& m : part->GetComponent<Renderer>()->materials) {
            look += (m ? m->GetName() : std::string("?")) + " ";
        }
        return look;
    }
    // Everything a player sees of the model.
    std::string Look() const {
        std::string look;
        for (const Ref<GameObject>& part :
             {outfit->body, outfit->props, outfit->googles, outfit->head, outfit->helmetTop,
              outfit->helmetLight, outfit->helmetBottom, outfit->hood}) {
            look += part->GetName() + "=" + Look(part) + "| ";
        }
        return look;
    }

    // The rows go in the order of OutfitCode::PARTS, which is also the order of the pairs in a
    // code.
    static void StoreRows(const OutfitCode::Rows& rows) {
        for (size_t i = 0; i < OutfitCode::PART_COUNT; ++i)
            SecurePrefs::SetInt(OutfitCode::PARTS[i].key, rows[i]);
        SecurePrefs::Save();
    }

    Device device;
    // Declared after the device, so it is destroyed first and never outlives the device it makes
    // current.
    DeviceScope scope;
    PlayerSetInventory* outfit = nullptr;
};

}  // namespace

TEST_F(PlayerSetInventoryTest, FirstDressingStoresRowOneForEveryPartAndBuildsTheDefaultCode) {
    PlayerSetInventory& o = Make();
    for (const char* key : {"UniformKey", "GooglKey", "HeadKey", "HelmetKey", "MaskKey", "HoodKey"}) {
        // The fallback of -1 keeps a missing key from passing as row 1.
        EXPECT_EQ(SecurePrefs::GetInt(key, -1), 1) << key;
    }
    EXPECT_FALSE(device.Store().HasPendingChanges());
    EXPECT_EQ(o.uniformStream, "010101010101");
    EXPECT_EQ(Look(o.body), "body-1 arms-1 ");
    EXPECT_EQ(Look(o.props), "magazines-1 props-1 ");
    EXPECT_EQ(Look(o.helmetLight), "helmet-1 ");
}

TEST_F(PlayerSetInventoryTest, StoredRowsDressTheModelAndMakeItsCode) {
    struct Case {
        OutfitCode::Rows stored;
        const char* code;
        std::vector<std::string> hidden;
    };
    for (const Case& c :
         {Case{{1, 99, 3, 12, 1, 99}, "019903120199", {"Googles", "Hood"}},
          Case{{1, 99, 1, 1, 1, 99}, "019901010199", {"Googles", "Hood"}},
          Case{{0, 2, 12, 99, 99, 7}, "000212999907", {"HelmetTop", "HelmetLight", "HelmetBottom"}},
          Case{{5, 1, 99, 1, 1, 1}, "050199010101", {}}}) {  // a stored 99 changes nothing on the head
        SCOPED_TRACE(c.code);
        StoreRows(c.stored);
        PlayerSetInventory& o = Make();
        // The code repeats the stored rows, padded to two digits: 0, 2, 12, 99, 99, 7 becomes
        // 000212999907. There the helmet's 99 hides its top and light, and the mask's 99 hides the
        // helmet's bottom.
        EXPECT_EQ(o.uniformStream, c.code);
        for (const Ref<GameObject>& part : {o.googles, o.helmetTop, o.helmetLight, o.helmetBottom, o.hood}) {
            const bool hidden =
                std::find(c.hidden.begin(), c.hidden.end(), part->GetName()) != c.hidden.end();
            EXPECT_EQ(part->ActiveSelf(), !hidden) << part->GetName();
        }
        // The uniform row picks from two lists at once, body and arms. Row 0 is a real row, not an
        // absence.
        EXPECT_EQ(Look(o.body),
                  "body-" + std::to_string(c.stored[0]) + " arms-" + std::to_string(c.stored[0]) + " ");
        // The old model goes before the next case stores its rows and builds another.
        World::Current().Destroy(&o.GetGameObject());
        device.Step();
    }
}

TEST_F(PlayerSetInventoryTest, AReceivedCodeDressesARemoteModel) {
    PlayerSetInventory& o = Make();
    // Reads as 01 99 03 12 01 99: goggles and hood off, head 3, helmet top and light 12, and the
    // mask pair's 1 on the helmet bottom.
    ASSERT_TRUE(o.SetByStream("019903120199"));
    EXPECT_EQ(Look(o.googles), "off:googles-1 ");
    EXPECT_EQ(Look(o.head), "head-3 ");
    EXPECT_EQ(Look(o.helmetTop), "helmet-12 ");
    EXPECT_EQ(Look(o.helmetLight), "helmet-12 ");
    EXPECT_EQ(Look(o.helmetBottom), "helmet-1 ");
    EXPECT_EQ(Look(o.hood), "off:hood-1 ");
    EXPECT_EQ(o.helmetTopStream, 12);
    EXPECT_EQ(o.googlesString, "99");
    ASSERT_TRUE(o.SetByStream("020202020202"));
    EXPECT_TRUE(o.googles->ActiveSelf()) << "a part switched on again is shown";
    EXPECT_EQ(Look(o.googles), "googles-2 ");
    EXPECT_EQ(o.uniformStream, "010101010101") << "applying a code does not rebuild the own code";
}

TEST_F(PlayerSetInventoryTest, TheSameCodeAgainDressesAgainWhateverChangedTheModelSince) {
    PlayerSetInventory& o = Make();
    ASSERT_TRUE(o.SetByStream("030303030303"));
    const std::string dressed = Look();
    ASSERT_TRUE(o.SetByStream("030303030303"));
    EXPECT_EQ(Look(), dressed) << "repeated, the code leaves the look as it is";

    // The plus turns each lambda into a plain function pointer, which gives both the same type for
    // the list.
    for (auto redress : {+[](PlayerSetInventory& m) { m.Dress(OutfitPart::Head, 1); },  // the look alone
                         +[](PlayerSetInventory& m) { m.HeadSet(); }}) {                // from the stored row
        redress(o);
        // The look has to have changed first, or finding it restored below would prove nothing.
        ASSERT_NE(Look(o.head), "head-3 ");
        ASSERT_TRUE(o.SetByStream("030303030303"));
        EXPECT_EQ(Look(), dressed);
    }

    // Only the fields are altered here, not the look. Applying the code must write both the text
    // and the number again.
    o.headString = "07";
    o.hoodStream = 7;
    ASSERT_TRUE(o.SetByStream("030303030303"));
    EXPECT_EQ(o.headString, "03");
    EXPECT_EQ(o.hoodStream, 3);
}

TEST_F(PlayerSetInventoryTest, ACodeThatCannotBeAppliedIsRefusedAndTheModelKeepsItsLook) {
    PlayerSetInventory& o = Make();
    // Row 3 differs from the default 1, so keeping the look cannot be confused with falling back
    // to the first dressing.
    ASSERT_TRUE(o.SetByStream("030303030303"));
    const std::string before = Look();
    for (const char* code : {"", "0303030303", "03030303030303", "03x303030303", "990303030303",
                             "039999030303", "130303030303", "030303031303", "03030303 303"}) {
        SCOPED_TRACE(code);
        device.Log().Clear();
        // A code is refused whole. In 039999030303 the goggles' 99 is valid and would hide them if
        // pairs were applied as they are read, but the head cannot be off. The uniform cannot be
        // off either.
        EXPECT_FALSE(o.SetByStream(code));
        EXPECT_EQ(Look(), before);
        EXPECT_EQ(o.bodyStream, 3);
        EXPECT_EQ(o.hoodString, "03");
        EXPECT_TRUE(device.Log().Contains("refused")) << code;
        EXPECT_FALSE(o.SetByStream(code));
        EXPECT_EQ(device.Log().Count("refused"), 1) << "the same bad code on every update is logged once";
    }
    // A bad code again after a good one is a new change of the code, and is said again.
    device.Log().Clear();
    EXPECT_FALSE(o.SetByStream("130303030303"));
    ASSERT_TRUE(o.SetByStream("030303030303"));
    EXPECT_FALSE(o.SetByStream("130303030303"));
    // Three calls and two messages: the good code in between makes the second refusal news again.
    EXPECT_EQ(device.Log().Count("refused"), 2);
}

TEST_F(PlayerSetInventoryTest, SettersRedressFromTheStoreButKeepTheCode) {
    PlayerSetInventory& o = Make();
    // The locked value hides the hood just as an off row does.
    SecurePrefs::SetInt(ConstanteMoje::OUTFITKEY_HOOD, ConstanteMoje::LOCKED_INVENTORY);
    SecurePrefs::SetInt(ConstanteMoje::OUTFITKEY_HEAD, 4);
    o.HoodSet();
    o.HeadSet();
    EXPECT_FALSE(o.hood->ActiveSelf());
    EXPECT_EQ(Look(o.head), "head-4 ");
    EXPECT_EQ(o.hoodString, "01") << "an off part keeps its piece";
    EXPECT_EQ(o.headString, "04");
    EXPECT_EQ(o.uniformStream, "010101010101");
    // Only this call rebuilds the code. It takes the head's new 04, while the hidden hood still
    // counts as 01.
    o.SetStringStream();
    EXPECT_EQ(o.uniformStream, "010104010101");
}

TEST_F(PlayerSetInventoryTest, AStoredRowOutsideTheListsLeavesThePartAsItIs) {
    StoreRows({40, 1, 1, 1, 1, 1});
    PlayerSetInventory& o = Make();
    // An empty look means the part is still switched on but never received a material.
    EXPECT_EQ(Look(o.body), "");
    EXPECT_EQ(o.bodyString, "99");
    EXPECT_TRUE(device.Log().Contains("the stored uniform row 40 is not in its material lists"));
}
