#pragma once
// An item lying in the level: a trigger that gives its item (Amount of them: units for ammunition, units
// loaded for a weapon) to the inventory above whatever enters it with a recipient tag. On success it is
// depleted: it plays its sound, hides its renderer, tells the recipient in the success message and raises
// "TransmitPickup"; its respawner, when it has one, puts it away and brings it back, and it raises
// "TransmitPickupRespawn" whenever it becomes enabled. Only the authority gives on touch; the other peers
// give when the master's relay replays the pickup (TryGiveTo). The messages take {0} the article, {1} the
// name, {2} the full name, {3} the description and {4} the amount.

#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/behaviour.h"
#include "platform/fps/hx_item_type.h"

class hx_Respawner;

class hx_ItemPickup : public Behaviour {
public:
    struct MessageFormats {
        std::string SuccessSingle = "Picked up {0} {1}.";
        std::string SuccessMultiple = "Picked up {4} {1}s.";
        std::string FailSingle = "Can't pick up {0} {1} right now.";
        std::string FailMultiple = "Can't pick up {4} {1}s right now.";
    };

    Ref<hx_ItemType> ItemType;
    int Amount = 1;
    int ID = 0;  // set by the pickup registry from the position, the same on every peer
    std::vector<std::string> RecipientTags{"Player"};
    MessageFormats Messages;
    Ref<AudioClip> PickupSound;
    Ref<AudioClip> PickupFailSound;
    bool soundOn = true;  // taken from the game manager's sound setting when created

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    // Gives the item to the inventory above `recipient`; success or failure runs its step.
    virtual bool TryGiveTo(Transform& recipient);
    // The pickup was taken: `amount` is how many the recipient got.
    virtual void OnSuccess(Transform& recipient, int amount);
    // The recipient could not take it: the failure sound and message, once per touch.
    virtual void OnFail(Transform& recipient);
    // How the recipient is told of a success: the HUD text message "HUDText"; the game shows a toast.
    virtual void ShowSuccess(Transform& recipient, int amount);

    // What a pickup that could not be given leaves in its place: decided by the authority's give, and
    // repeated on the other peers by the match's relay of "TransmitPickupFallback". Nothing here; the
    // game's weapon pickups leave ammunition.
    virtual void LeaveFallback() {}

    bool IsDepleted() const { return m_Depleted; }
    hx_Respawner* Respawner() const;
    // The message with the item's texts put in.
    std::string Format(const std::string& format, int amount) const;

    // The id every peer computes for a pickup placed at `position`.
    static int PositionToID(const Vector3& position);

protected:
    bool m_Depleted = false;

private:
    bool IsRecipient(const GameObject& object) const;
};
