/*
 * Damage and fire both lower hitPoints, and reaching 0 leads through ScheduleDetonation to a
 * delayed DETONATE. Detonate can also come as a message, so it keeps its own guard in destroyed
 * instead of relying on hitPoints. When the health object has a parent, that parent is what is
 * told, emptied of its player and destroyed.
 */
#include "combat/helicopter_health_new.h"

#include <cstdio>

#include "combat/helicopter_controller_new.h"
#include "combat/vehicle_messages.h"
#include "combat/vehicle_script_new.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/engine_clock.h"
#include "platform/engine/screen.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

using namespace VehicleMessages;

MessageHandlers HelicopterHealthNEW::Handlers() {
    return {Handler(APPLY_DAMAGE, &HelicopterHealthNEW::ApplyDamage),
            Handler(DETONATE, &HelicopterHealthNEW::Detonate)};
}

void HelicopterHealthNEW::ApplyDamage(float damage) {
    if (!simulated || hitPoints <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) ScheduleDetonation();
}

void HelicopterHealthNEW::ScheduleDetonation() {
    // Asked again every frame at 0: one pending call is enough, since it detonates only once.
    if (!IsInvoking(DETONATE)) Invoke(DETONATE, detonationDelay);
}

// With a maximum of 100 the fire starts at 50, and 20 points a second bring that to 0 in 2.5 s
// without further hits.
void HelicopterHealthNEW::Update() {
    if (!simulated || hitPoints > maximumHitPoints / 2.0f) return;
    if (particle) {
        if (auto* fire = particle->GetComponent<AudioSource>()) fire->SetEnabled(true);
    }
    // Set on each burning frame, so controls switched on meanwhile go off again; the health label
    // goes with them.
    if (controllScript) controllScript->controlsEnabled = false;
    hitPoints -= BURN_RATE * Time::deltaTime();
    if (hitPoints <= 0.0f) ScheduleDetonation();
}

// Does not look at simulated, so a detonation sent by the device that keeps the hit points takes
// effect here.
void HelicopterHealthNEW::Detonate() {
    if (destroyed) return;
    // Set before any message goes out, so a DETONATE arriving during the steps below returns at
    // once.
    destroyed = true;
    Transform& t = GetTransform();
    Transform* helicopter = t.Parent();
    GameObject& told = helicopter != nullptr ? helicopter->GetGameObject() : GetGameObject();
    told.SendMessage(SendMessageOptions::DONT_REQUIRE_RECEIVER, DETONATED);
    // Whoever flies it gets out before it goes.
    VehicleScriptNEW::EjectFrom(helicopter != nullptr ? *helicopter : t);
    const Vector3 at = t.Position();
    const Quaternion facing = t.Rotation();
    if (explosion) explosion.Instantiate(at, facing);
    GetGameObject().SetActive(false);
    if (deadReplacement) deadReplacement.Instantiate(at, facing);
    if (helicopter != nullptr) GetGameObject().OwnerWorld().Destroy(&helicopter->GetGameObject());
}

void HelicopterHealthNEW::OnGUI() {
    if (!controllScript || !controllScript->controlsEnabled) return;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(hitPoints));
    const float top = static_cast<float>(Screen::Height()) - 50.0f;
    GUI::Label(Rect{40, top, 150, 80}, " Helicopter Health: ", mySkin);
    GUI::Label(Rect{170, top, 150, 80}, amount, mySkin);
}
