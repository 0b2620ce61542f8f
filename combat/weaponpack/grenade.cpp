#include "combat/weaponpack/grenade.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

void grenade::Start() {
    StartCoroutine(Fuse());
}

Routine grenade::Fuse() {
    co_await Wait(waitTime);
    Explode();
}

void grenade::Update() {
    if (hitpoints <= 0.0f) Explode();
}

void grenade::Explode() {
    if (exploded) return;
    exploded = true;
    const Transform& self = GetTransform();
    if (explosion) explosion.Instantiate(self.Position(), self.Rotation());
    GetGameObject().OwnerWorld().Destroy(&GetGameObject());
}
