#pragma once
// The weapon pack's ladder, a trigger volume along it: while the rig is inside, it tells the rig controller
// where the ladder line is at the rig's height, which way is up the ladder and which way to face.

#include "platform/core/math_types.h"
#include "platform/engine/behaviour.h"

class Ladder : public Behaviour {
public:
    Vector3 direction{0.0f};  // unit vector bottom to top, computed at start
    Ref<Transform> ladderTop;
    Ref<Transform> ladderBottom;
    // The working values of the last pull point.
    float ControllerY = 0.0f;
    float lengthDiagonal = 0.0f;
    Vector3 delta{0.0f};
    float lengthB = 0.0f;
    float wantedZ = 0.0f;
    float wantedX = 0.0f;

    // The point of the ladder line at the climber's height. A ladder whose ends stand at one height has no
    // height to follow: its point nearest the climber, along the line between its ends, is used instead.
    static Vector3 PullPoint(const Vector3& bottom, const Vector3& top, const Vector3& climber);

    void Start() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Ends() const { return ladderTop && ladderBottom; }
};
