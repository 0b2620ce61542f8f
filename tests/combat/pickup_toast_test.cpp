// A pickup's toast: the first-person player sees the message and the icon; anyone else taking it shows
// nothing.

#include "combat/pickup_toast.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/find_player_class.h"
#include "combat/framework_additions.h"
#include "combat/info_text.h"
#include "platform/fps/hx_body_animator.h"
#include "platform/fps/hx_fp_player_event_handler.h"
#include "platform/fps/hx_item_pickup.h"
#include "platform/fps/hx_item_type.h"
#include "platform/fps/hx_player_event_handler.h"
#include "tests/combat/hud_fixture.h"

namespace {
// Runs four pickups through one table, building for each a toast, a player with a body, and a
// Rifle pickup, then calling PickupToast::Show on the body's transform. Two things on the player
// decide the outcome: which event handler it carries and whether FindPlayerClass marks it REMOTE.
// Show's return value must agree with what the toast displays, so the same expected string serves
// for both. Setup comes first, between BeginConstruction and EndConstruction, and one frame runs
// before Show is called.
class PickupToastTest : public HudTest {};
}  // namespace

TEST_F(PickupToastTest, OnlyTheFirstPersonPlayerSeesTheMessageAndTheIcon) {
    struct Case {
        const char* name;
        bool firstPerson;
        bool markedRemote;  // the copy of a remote player, on the same first-person handler
        int amount;
        std::string shown;  // empty: the toast stays hidden
    };
    // The first two rows differ in the amount: 1 gives the article and the singular, 30 the number
    // and the plural. The last two keep the amount at 1 and change who takes the pickup.
    const Case cases[] = {
        {"one", true, false, 1, "Picked up a Rifle."},
        {"several", true, false, 30, "Picked up 30 Rifles."},
        {"a remote player's copy", false, false, 1, ""},
        {"a remote player's copy on the first-person handler", true, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device for each row, so no toast or player from an earlier row is left to be
        // found.
        NewDevice();
        World::Current().BeginConstruction();
        Ref<GameObject> toastObject = GameObject::Create("PickupInfo");
        World::Current().CreateObject("PickupText", &toastObject->GetTransform())->AddComponent<Text>();
        World::Current().CreateObject("PickupImage", &toastObject->GetTransform())->AddComponent<Image>();
        InfoText* toast = toastObject->AddComponent<InfoText>();
        Ref<GameObject> player = GameObject::Create("Player");
        if (c.firstPerson) {
            player->AddComponent<hx_FPPlayerEventHandler>();
        } else {
            player->AddComponent<hx_PlayerEventHandler>();
        }
        Ref<GameObject> body = World::Current().CreateObject("Body", &player->GetTransform());
        // The mark goes on the player, while Show is handed the body, its child; the handler sits
        // on the parent too.
        if (c.markedRemote)
            player->AddComponent<FindPlayerClass>()->playerType = FindPlayerClass::PlayerTypes::REMOTE;
        body->AddComponent<hx_BodyAnimator>();  // tells the handler whether its player is the local one
        auto* type = World::Current().Assets().Create<hx_ItemType>("Rifle");
        type->Icon = "RifleIcon";
        auto* pickup = GameObject::Create("RiflePickup")->AddComponent<hx_ItemPickup>();
        pickup->ItemType = Ref<hx_ItemType>(type);
        FrameworkAdditions::Install();
        World::Current().EndConstruction();
        Step();

        EXPECT_EQ(PickupToast::Show(*pickup, body->GetTransform(), c.amount), !c.shown.empty());
        EXPECT_EQ(toast->textLabel->IsEnabled(), !c.shown.empty());
        // The wording and the sprite are compared for a shown toast; for a hidden one the disabled
        // label is enough.
        if (!c.shown.empty()) {
            EXPECT_EQ(toast->textLabel->text, c.shown);
            EXPECT_EQ(toast->imageLabel->sprite, "RifleIcon");
            EXPECT_TRUE(toast->imageLabel->IsEnabled());
        }
    }
}
