// The interactable's trigger: who may set it off and when it is not tried again.

#include "platform/fps/hx_interactable.h"

#include <gtest/gtest.h>

#include <string>

#include "fps_level_fixture.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"

namespace {

// Counts its tries, as a door of the game would open.
class Door : public hx_Interactable {
public:
    int tries = 0;
    bool TryInteract(hx_PlayerEventHandler& /*player*/) override {
        ++tries;
        return true;
    }
};

class InteractableTest : public FpsLevelTest {
protected:
    // The collider is a trigger, so the player can walk into the door instead of being stopped by
    // it. The type is set after the component is added but before a frame runs.
    Door* MakeDoor(hx_Interactable::InteractType type, const Vector3& at) {
        Ref<GameObject> object = GameObject::Create("door");
        object->GetTransform().SetPosition(at);
        object->AddComponent<BoxCollider>(Vector3(2.0f, 3.0f, 2.0f))->SetTrigger(true);
        Door* door = object->AddComponent<Door>();
        door->interactType = type;
        return door;
    }
};

TEST_F(InteractableTest, ATriggerInteractableIsTriedByARecipientWalkingIn) {
    struct Case {
        const char* name;
        hx_Interactable::InteractType type;
        const char* playerTag;
        int tries;
    };
    const Case cases[] = {
        {"trigger, player", hx_Interactable::InteractType::Trigger, "Player", 1},
        {"trigger, other tag", hx_Interactable::InteractType::Trigger, "Untagged", 0},
        {"normal, player", hx_Interactable::InteractType::Normal, "Player", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player, which the previous case walked forward, so it goes back to
        // the start before the new door is made 3 units ahead.
        player->Position.Set(Vector3(0.0f, fps_test_level::STANDING_HEIGHT, 0.0f));
        // A door that was tried stays in this value, as the check below shows, so it is emptied
        // for the next case.
        player->Interactable.Set(Ref<hx_Interactable>());
        player->GetGameObject().SetTag(c.playerTag);
        Door* door = MakeDoor(c.type, Vector3(0.0f, 1.5f, 3.0f));
        rig->SetAxis("Vertical", 1.0f);
        // The walk spans many frames, yet the expected count is 1: one entry into the trigger
        // makes one try.
        RunSeconds(1.0f);
        rig->SetAxis("Vertical", 0.0f);
        Run(1);
        EXPECT_EQ(door->tries, c.tries);
        EXPECT_EQ(player->Interactable.Get().Get(), c.tries > 0 ? door : nullptr);
        // Removed at once, since the next case puts its door in the same place.
        world().DestroyImmediate(&door->GetGameObject());
    }
}

}  // namespace
