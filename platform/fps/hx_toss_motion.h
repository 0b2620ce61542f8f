#pragma once
// Carries a dropped item from where it was let go to where it lands, along a low arc over Duration
// seconds of game time, then stops. Objects carrying it are the items players dropped.

#include "platform/engine/behaviour.h"

class hx_TossMotion : public Behaviour {
public:
    float Duration = 0.5f;  // seconds in the air
    float Height = 0.5f;    // metres the arc rises above the straight line

    // Starts the toss from the object's position to `target`; a non-finite target is logged and ignored.
    void Toss(const Vector3& target);
    void Update() override;
    bool IsMoving() const { return m_Moving; }

private:
    Vector3 m_From{0.0f};
    Vector3 m_To{0.0f};
    float m_Elapsed = 0.0f;
    bool m_Moving = false;
};
