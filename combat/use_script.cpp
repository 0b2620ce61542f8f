#include "combat/use_script.h"

#include "combat/hud_lookup.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_messages.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"
#include "platform/touch/input_rig.h"

void UseScript::Update() {
    const Transform& t = GetTransform();
    if (!Physics::Raycast(t.Position(), t.Forward(), hit, maxRayDistance, layerMask)) return;
    const InputRig* rig = HudLookup::Rig(*this);
    if (rig == nullptr || !rig->GetButtonDown(VehicleControls::INTERACT) || !hit.collider) return;
    target = Ref<GameObject>(&hit.collider->GetGameObject());
    // Most things the ray meets (walls, floors) are not for using.
    target->BroadcastMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, VehicleMessages::ACTION);
}
