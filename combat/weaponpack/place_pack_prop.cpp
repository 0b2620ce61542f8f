/*
 * Builds the pack's props from box colliders: a crate, a breakable lamp, a door with its trigger
 * volume, and the torso of a dead body. Each of the three Place functions opens a construction,
 * adds the prop's component, fills in its fields and only then closes it, so the component does
 * not wake half set. BuildPackDeadBody opens none and works on a root object its caller provides.
 */
#include "combat/weaponpack/place_pack_prop.h"

#include <utility>

#include "combat/weaponpack/place_pack_weapon.h"
#include "combat/weaponpack/wait_and_destroy.h"
#include "platform/engine/collider.h"
#include "platform/engine/light.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world.h"

namespace {

GameObject& BoxObject(const char* name, const Vector3& centre, const Vector3& size, const char* tag,
                      Transform* parent = nullptr) {
    Ref<GameObject> object = World::Current().CreateObject(name, parent);
    // This is the box's middle, in world space even when there is a parent: a crate 1 high on a
    // floor at 0 needs a centre y of 0.5.
    object->GetTransform().SetPosition(centre);
    object->AddComponent<BoxCollider>(size);
    if (tag != nullptr) object->SetTag(tag);
    return *object;
}

}  // namespace

crate& PlaceCrate(const Vector3& centre, std::vector<ObjectTemplate> pieces) {
    World& world = World::Current();
    world.BeginConstruction();
    auto* made = BoxObject("crate", centre, Vector3(1.0f), "wood").AddComponent<crate>();
    made->spawnobject = std::move(pieces);
    world.EndConstruction();
    return *made;
}

breakablelight& PlaceBreakableLight(const Vector3& position, const ObjectTemplate& broken) {
    World& world = World::Current();
    world.BeginConstruction();
    GameObject& lamp = BoxObject("breakablelight", position, Vector3(0.3f), "glass");
    lamp.AddComponent<Light>();
    auto* made = lamp.AddComponent<breakablelight>();
    made->brokenobject = broken;
    world.EndConstruction();
    return *made;
}

door1& PlaceDoor(const PackDoorPlacement& placement) {
    using pack_weapon_detail::QuietSource;
    using pack_weapon_detail::Sound;
    World& world = World::Current();
    world.BeginConstruction();
    Ref<GameObject> frame = world.CreateObject("doorFrame");
    // The frame stands exactly where the leaf does, so the leaf, its child, starts at local
    // position zero.
    frame->GetTransform().SetPosition(placement.leaf);
    GameObject& leaf =
        BoxObject("doorLeaf", placement.leaf, placement.leafSize, "metal", &frame->GetTransform());
    GameObject& volume =
        BoxObject("door1", placement.leaf + placement.volumeOffset, placement.volumeSize, nullptr);
    // A trigger reports what enters it without blocking the way; the leaf keeps its solid
    // collider.
    volume.GetComponent<BoxCollider>()->SetTrigger(true);
    auto* made = volume.AddComponent<door1>();
    made->door = &leaf.GetTransform();
    made->moveposition = placement.open;
    made->myAudioSource = &QuietSource(volume);
    // A second source lets the button sound play without cutting off the moving sound.
    made->myAudioSource2 = &QuietSource(volume);
    // Length 0 means the sound runs until it is stopped, as the door's travel time is not known
    // here.
    made->moveSound = Sound({"doorMove", 0.0f});
    made->actionsound = Sound({"doorButton", 0.3f});
    world.EndConstruction();
    return *made;
}

void BuildPackDeadBody(GameObject& root) {
    Ref<GameObject> torso = World::Current().CreateObject("torso", &root.GetTransform());
    torso->GetTransform().localPosition = Vector3(0.0f, 0.8f, 0.0f);
    torso->AddComponent<BoxCollider>(Vector3(0.4f, 0.6f, 0.3f));
    torso->AddComponent<Rigidbody>()->SetMass(1.0f);
    // The timer sits on the root, not on the torso that physics moves, so it covers the body as a
    // whole.
    root.AddComponent<waitAndDestroy>()->waitTime = PACK_DEAD_BODY_SECONDS;
}
