#pragma once
// The game's fixes to the player's climbing, registered with the player's event handler while enabled.
// While the Climb activity runs the player is held facing the climbable (its parent's yaw and roll, the
// player's own pitch), the body at its climb offsets and at least a metre off the climbable; the climbing
// animation slows to a stop while the player does not move up or down; the local player's horizontal look
// is held still; and a player who is hurt lets go 0.1 s later. When climbing stops the look sensitivity and
// the body come back and the view takes the held rotation.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/routine.h"

class Animator;
class hx_BodyAnimator;
class hx_FPInputMobile;
class hx_PlayerEventHandler;

class hx_PlayerClimbFixes : public Behaviour {
public:
    static constexpr float CLIMBABLE_SEARCH_RADIUS = 5.0f;  // metres around the body
    static constexpr float LET_GO_DELAY = 0.1f;             // seconds after a hit
    static constexpr float STILL_HEIGHT = 0.01f;            // a height change below this is standing still

    Vector3 m_ForcedRotation{
        0.0f};  // degrees: pitch of the player's root, yaw and roll of the climbable's parent
    Vector3 m_ClimbablePosition{0.0f};
    bool m_IsLocal = false;
    float m_MouseSensBak = 0.0f;
    float m_LastHealth = 0.0f;
    float m_LastYPos = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnStart_Climb();
    void OnStop_Climb();

private:
    bool Find();
    void FindClimbable();
    void WhileClimbing();
    Routine LetGo();

    hx_PlayerEventHandler* m_Player = nullptr;
    hx_BodyAnimator* m_BodyAnimator = nullptr;
    Animator* m_Animator = nullptr;
    hx_FPInputMobile* m_FPInput = nullptr;
    bool found = false;
};
