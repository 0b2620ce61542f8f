#include "combat/use_script.h"

#include "combat/hud_lookup.h"
#include "combat/vehicle_controls.h"
#include "combat/vehicle_messages.h"
#include "platform/engine/collider.h"
#include "platform/engine/transform.h"
#include "platform/touch/input_rig.h"

void UseScript::Update() {
    // The ray is cast only on the frame it is used: the player looks about far more often than it uses.
    if (!m_Rig) m_Rig = HudLookup::Rig(*this);
    if (!m_Rig || !m_Rig->GetButtonDown(VehicleControls::INTERACT)) return;
    const Transform& t = GetTransform();
    if (!Physics::Raycast(t.Position(), t.Forward(), hit, maxRayDistance, layerMask) || !hit.collider) return;
    target = Ref<GameObject>(&hit.collider->GetGameObject());
    // Most things the ray meets (walls, floors) are not for using.
    target->BroadcastMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, VehicleMessages::ACTION);
}
