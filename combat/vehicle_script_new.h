#pragma once
// Taking a vehicle and leaving it. "Action" (the use ray's) takes the player in: the player object is put
// away, held inactive under the vehicle at the vehicle camera's target, the view swaps from the player's
// cameras to the vehicle's orbit camera and the vehicle hears "Status" true; after `waitTime` the player
// is in. While in, holding "Interact" puts the player down at the exit point, active, swaps the cameras
// back and sends "Status" false; after `waitTime` the player faces the exit point's yaw and is out.
//
// Whatever takes a vehicle out of the level (an explosion, a wreck falling apart) ejects a held player
// first with EjectFrom, so the player is never destroyed with it nor left put away behind a swapped view.
//
// The player is this device's own: the one its player-type marker calls local, else (a level without the
// markers) the one tagged "Player". Another device's player flying it (`taken`) keeps this one out.

#include "platform/core/object.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/message_table.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"

class VehicleScriptNEW : public WithMessages<VehicleScriptNEW, Behaviour> {
public:
    static constexpr float DEFAULT_WAIT = 0.5f;  // s
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* WEAPON_CAMERA_TAG = "WeaponCamera";

    Ref<GameObject> weaponCamera;  // found by tag when getting in, as are the two below
    Ref<GameObject> mainCamera;
    Ref<GameObject> Player;
    Ref<GameObject> vehicleCam;          // the object of the vehicle's orbit camera
    Ref<Transform> vehicleCameraTarget;  // what the orbit camera follows; where the player is held
    Ref<GameObject> vehicle;             // hears "Status"; holds the player while in
    Ref<Transform> GetOutPosition;       // where the player is put down, and the yaw it then faces
    float waitTime = DEFAULT_WAIT;       // s, of getting in and of getting out
    bool inVehicle = false;
    bool taken = false;  // another device's player is in

    void Start() override;
    void Update() override;
    // Gets in, unless in already.
    void Action();
    // Puts a player this script holds (getting in, in, or getting out) down at the exit point now, with its
    // cameras back and the vehicle told the pilot is out; nothing when none is held.
    void Eject();
    // Ejects the player of every vehicle script whose vehicle is `going` or lies below it.
    static void EjectFrom(const Transform& going);
    // Whether it holds this device's player: getting in, in, or getting out.
    bool Holds() const;

    static MessageHandlers Handlers();

private:
    Routine GetIn();
    Routine GetOut();
    // The player under the vehicle, active at the exit point, with the view and the vehicle told so.
    void PutDown();
    void FaceExit();
    void Tell(bool pilotIn) const;
    // The player's cameras and their listener on, or the vehicle's.
    void UsePlayerView(bool on);
};
