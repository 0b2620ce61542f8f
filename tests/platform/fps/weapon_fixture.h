#pragma once
// A device for the weapon tests, with helpers to place colliders and a target that records the damage and
// hit directions it is sent.

#include <string>
#include <vector>

#include "../engine/engine_fixture.h"
#include "platform/engine/collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/message.h"
#include "platform/engine/world.h"
#include "platform/fps/hx_bullet.h"
#include "platform/fps/hx_hit_messages.h"

namespace weapon_test {

// A damage method name of the editor's choosing, other than the framework's.
inline constexpr Message<float> APPLY_DAMAGE{"ApplyDamage"};

// Notes "<object> <message> <amount>" for each damage it takes, and the directions of the hits.
class DamageTarget : public WithMessages<DamageTarget, Behaviour> {
public:
    std::vector<std::string> got;
    std::vector<float> damage;
    std::vector<Vector3> hitVectors;
    void Damage(float amount) { Note("Damage", amount); }
    void ApplyDamage(float amount) { Note("ApplyDamage", amount); }
    void HitVector(Vector3 direction) { hitVectors.push_back(direction); }
    static MessageHandlers Handlers() {
        return {Handler(hx_HitMessages::DAMAGE, &DamageTarget::Damage),
                Handler(APPLY_DAMAGE, &DamageTarget::ApplyDamage),
                Handler(hx_HitMessages::HIT_VECTOR, &DamageTarget::HitVector)};
    }

private:
    void Note(const char* what, float amount) {
        got.push_back(GetGameObject().GetName() + " " + what + " " +
                      std::to_string(static_cast<int>(amount)));
        damage.push_back(amount);
    }
};

class WeaponTest : public EngineTest {
protected:
    // An object at `at` on `layer` with a collider made by the arguments.
    template <typename C, typename... Args>
    C* Place(const std::string& name, const Vector3& at, int layer, Args&&... args) {
        Ref<GameObject> object = world().CreateObject(name);
        object->GetTransform().SetPosition(at);
        object->SetLayer(layer);
        return object->AddComponent<C>(std::forward<Args>(args)...);
    }
    // A box with a damage target on it.
    DamageTarget* Target(const std::string& name, const Vector3& at, int layer = 0,
                         const Vector3& size = Vector3(1.0f)) {
        BoxCollider* box = Place<BoxCollider>(name, at, layer, size);
        return box->GetGameObject().AddComponent<DamageTarget>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) device.Step();
    }
};

}  // namespace weapon_test
