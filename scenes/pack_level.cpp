/*
 * Assembles a weapon practice level: floor, platform, ladder, crates, targets, pickups, the HUD
 * and a first-person rig with its weapons. Build places the scenery first, then makes the HUD and
 * passes it to the rig, whose scripts are linked to its labels, and leaves the rooms for last.
 * Weapons, shot marks, grenades and blasts refer to one another through template names, which
 * AddTemplates registers. AddTemplates has to come before Build, because the props already include
 * a grenade made from its template.
 */
#include "scenes/pack_level.h"

#include "combat/weaponpack/camerarotate.h"
#include "combat/weaponpack/explosion_force.h"
#include "combat/weaponpack/grenade.h"
#include "combat/weaponpack/gun_spring.h"
#include "combat/weaponpack/ladder.h"
#include "combat/weaponpack/pack_weapon_tuning.h"
#include "combat/weaponpack/playercontroller.h"
#include "combat/weaponpack/playerrotate.h"
#include "combat/weaponpack/practice_props.h"
#include "combat/weaponpack/pushbodies.h"
#include "combat/weaponpack/raycastfire.h"
#include "combat/weaponpack/shell.h"
#include "combat/weaponpack/weaponselector.h"
#include "platform/core/rotation_math.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/character_controller.h"
#include "platform/engine/collider.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"
#include "platform/touch/input_rig.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "scenes/ui_builder.h"

using ui_builder::MakeObject;

namespace pack_level {

// The weapon pack owns these two names. Registering under the same strings lets its code and this
// level reach the same templates.
const char* const GRENADE_TEMPLATE = PackTemplates::GRENADE;
const char* const SHELL_TEMPLATE = PackTemplates::SHELL;

namespace {

constexpr float RIG_RADIUS = 0.4f;
constexpr float RIG_HEIGHT = 2.0f;
constexpr float EYE_HEIGHT = 1.75f;
constexpr float FALL_DAMAGE = 10.0f;
constexpr float CRATE_MASS = 5.0f;
constexpr float PLATFORM_THICKNESS = 0.5f;
constexpr float TARGET_HEIGHT = 1.8f;
constexpr float SHELL_MASS = 1.0f;
constexpr float IMPACT_SECONDS = 3.0f;                         // how long a shot's mark stays
// Read by index in step with TARGET_SPOTS, so there must be at least as many tags as spots.
const char* const TARGET_TAGS[] = {"wood", "metal", "flesh"};  // the impact each shows

// Finds the clip by name or creates it. The first call for a name fixes the length: a later call
// with another length gets the existing clip unchanged.
Ref<AudioClip> Clip(const std::string& name, float length) {
    AssetStore& assets = World::Current().Assets();
    AudioClip* clip = assets.Find<AudioClip>(name);
    if (clip == nullptr) {
        clip = assets.Create<AudioClip>(name);
        clip->length = length;
    }
    return Ref<AudioClip>(clip);
}

// Adds a new source on every call, even if the object has one already, and keeps it silent until a
// script plays it.
AudioSource* Source(GameObject& object) {
    auto* source = object.AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

// The position is the middle of the box, not its foot. The collider is returned so that a caller
// can go on to add parts to the object, as the crates do with their rigid body.
BoxCollider* Block(const std::string& name, const Vector3& centre, const Vector3& size, const char* tag) {
    Ref<GameObject> object = MakeObject(name);
    object->SetTag(tag);
    object->GetTransform().SetPosition(centre);
    return object->AddComponent<BoxCollider>(size);
}

// A trigger volume on the object, on the ignore-raycast layer so shots and the rig's rays pass through it.
BoxCollider* Volume(GameObject& object, const Vector3& size) {
    object.SetLayer(IGNORE_RAYCAST_LAYER);
    auto* volume = object.AddComponent<BoxCollider>(size);
    volume->SetTrigger(true);
    return volume;
}

// The mark a shot leaves on each kind of surface: the hit-scan's field and the template's name.
struct ImpactKind {
    // A pointer to member lets one table serve two uses: AddTemplates registers the names, and
    // BuildRayFirer stores the matching template in each field. A new kind of mark needs just one
    // more row.
    ObjectTemplate raycastfire::*field;
    const char* name;
};
constexpr ImpactKind IMPACTS[] = {
    {&raycastfire::impactnormal, "PackImpactNormal"}, {&raycastfire::impactconcrete, "PackImpactConcrete"},
    {&raycastfire::impactwood, "PackImpactWood"},     {&raycastfire::impactmetal, "PackImpactMetal"},
    {&raycastfire::impactblood, "PackImpactBlood"},   {&raycastfire::impactmelee, "PackImpactMelee"},
};

void BuildGround() {
    // One metre thick and centred half a metre down, so the walking surface lies at height 0.
    Block("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(80.0f, 1.0f, 80.0f), "concrete");
    // PLATFORM_CENTRE is the middle of the top surface; the box is lowered by half its thickness,
    // 0.25, to keep that surface at the given height.
    Block("Platform", PLATFORM_CENTRE - Vector3(0.0f, PLATFORM_THICKNESS / 2.0f, 0.0f),
          Vector3(4.0f, PLATFORM_THICKNESS, 4.0f), "metal");
}

// A vertical ladder against the platform's front, its trigger reaching a metre past the top.
void BuildLadder() {
    Ref<GameObject> object = MakeObject(LADDER);
    // Raising the midpoint by half a metre while making the volume a metre taller leaves its lower
    // end at the foot and puts all the extra height above the top. With a foot at 0 and a top at
    // 4, the centre is 2.5 and the height 5, so it spans 0 to 5. Change both numbers together.
    object->GetTransform().SetPosition((LADDER_FOOT + LADDER_TOP) * 0.5f + Vector3(0.0f, 0.5f, 0.0f));
    object->GetTransform().SetRotation(LookRotation(Vector3(0.0f, 0.0f, -1.0f)));  // its back to the climber
    Volume(*object, Vector3(1.5f, LADDER_TOP.y - LADDER_FOOT.y + 1.0f, 1.0f));
    auto* ladder = object->AddComponent<Ladder>();
    // The two ends are placed after the ladder has been moved and turned; as its children they
    // would be carried along by a later change of its pose.
    Ref<GameObject> bottom = MakeObject("LadderBottom", &object->GetTransform());
    bottom->GetTransform().SetPosition(LADDER_FOOT);
    Ref<GameObject> top = MakeObject("LadderTop", &object->GetTransform());
    top->GetTransform().SetPosition(LADDER_TOP);
    ladder->ladderBottom = Ref<Transform>(&bottom->GetTransform());
    ladder->ladderTop = Ref<Transform>(&top->GetTransform());
}

void BuildProps() {
    int n = 0;
    for (const Vector3& at : CRATE_SPOTS) {
        BoxCollider* crate = Block("Crate" + std::to_string(++n), at, Vector3(1.0f), "wood");
        crate->GetGameObject().AddComponent<Rigidbody>()->SetMass(CRATE_MASS);
    }
    // The count starts again for the targets. Here it is raised at the end of the loop, since it
    // also serves as the index of the tag, while the names still run from 1.
    n = 0;
    for (const Vector3& at : TARGET_SPOTS) {
        Ref<GameObject> target = MakeObject(TARGET_PREFIX + std::to_string(n + 1));
        target->SetTag(TARGET_TAGS[n]);
        target->GetTransform().SetPosition(at);
        // The direction runs from the target to the player's start, so the board's front faces the
        // arriving player.
        target->GetTransform().SetRotation(LookRotation(START - at));
        auto* board = target->AddComponent<BoxCollider>(Vector3(0.8f, TARGET_HEIGHT, 0.2f));
        // The board is lifted by half its height, which makes the target's position its foot: the
        // collider spans 0 to 1.8 above it.
        board->SetCenter(Vector3(0.0f, TARGET_HEIGHT / 2.0f, 0.0f));
        target->AddComponent<PracticeTarget>();
        ++n;
    }
    // A grenade lying in the grass, armed by the trip wire beside it.
    Ref<GameObject> armed = ObjectTemplate(GRENADE_TEMPLATE)
                                .Instantiate(TRIP_WIRE + Vector3(1.0f, 0.1f, 1.0f), IdentityRotation());
    // The grenade is switched off as soon as it is made and handed to the trip wire below, which
    // keeps the reference to it.
    armed->SetActive(false);
    Ref<GameObject> wire = MakeObject("TripWire");
    // The volume is a two-metre cube, so lifting it by one metre rests its underside on the
    // TRIP_WIRE point.
    wire->GetTransform().SetPosition(TRIP_WIRE + Vector3(0.0f, 1.0f, 0.0f));
    Volume(*wire, Vector3(2.0f));
    wire->AddComponent<tripwire>()->armed = armed;
}

void BuildPickups() {
    int n = 0;
    for (const PickupSpot& spot : PickupSpots()) {
        // The kind's number indexes both the name table and the table of fillers, so both must
        // follow the order of the enum.
        const char* kind = PICKUP_KIND_NAMES[static_cast<int>(spot.kind)];
        Ref<GameObject> pickup = MakeObject(std::string(PICKUP_PREFIX) + std::to_string(++n) + "_" + kind);
        pickup->GetTransform().SetPosition(spot.at);
        Volume(*pickup, Vector3(1.0f));
        // The filler adds what makes the pickup work. A kind with no filler still gets its named
        // trigger, with nothing further on it.
        if (const auto& fill = Pickups().byKind[static_cast<int>(spot.kind)]) fill(*pickup, spot);
    }
}

// Carries the HUD's parts from BuildHud to the rig's builders, which turn these plain pointers
// into references on the scripts.
struct Hud {
    Text* health = nullptr;
    Text* ammo = nullptr;
    Text* grenades = nullptr;
    GameObject* crosshair = nullptr;
    RawImage* painFlash = nullptr;
};

Hud BuildHud() {
    Ref<GameObject> canvas = MakeObject("PackCanvas");
    canvas->AddComponent<Canvas>();
    Transform* t = &canvas->GetTransform();
    Hud hud;
    hud.health = ui_builder::MakeText(HEALTH_TEXT, t, "100");
    hud.ammo = ui_builder::MakeText(AMMO_TEXT, t, "");
    hud.grenades = ui_builder::MakeText(GRENADE_TEXT, t, "");
    hud.crosshair = &ui_builder::MakeImage(CROSSHAIR, t)->GetGameObject();
    // Hidden at the start; the weapon selector receives this object as its AIM link.
    hud.crosshair->SetActive(false);
    hud.painFlash = MakeObject(PAIN_FLASH, t)->AddComponent<RawImage>();
    hud.painFlash->texture = "PainFlash";
    return hud;
}

void SetSounds(playercontroller& controller) {
    controller.walkloop = Clip("WalkLoop", 0.0f);
    controller.runloop = Clip("RunLoop", 0.0f);
    controller.crouchloop = Clip("CrouchLoop", 0.0f);
    controller.climbloop = Clip("ClimbLoop", 0.0f);
    controller.jumpclip = Clip("Jump", 0.4f);
    controller.landclip = Clip("Land", 0.3f);
    controller.hurtsounds = {Clip("Hurt1", 0.5f), Clip("Hurt2", 0.5f), Clip("Hurt3", 0.5f)};
}

// Also gives the selector an audio source of its own on the rig, apart from the two the controller
// gets in BuildRig.
void LinkSelector(weaponselector& selector, const Hud& hud) {
    selector.ammotext = Ref<Text>(hud.ammo);
    selector.grenadetext = Ref<Text>(hud.grenades);
    selector.AIM = Ref<GameObject>(hud.crosshair);
    selector.switchsound = Clip("WeaponSwitch", 0.3f);
    selector.myaudioSource = Ref<AudioSource>(Source(selector.GetGameObject()));
}

// The hit-scan every weapon shoots through, at the eye: it meets neither the rig nor the triggers.
Transform& BuildRayFirer(Transform& eye) {
    // A child of the eye with no offset, so the rays start at the eye and turn with it.
    Ref<GameObject> object = MakeObject(RAY_FIRER, &eye);
    auto* rays = object->AddComponent<raycastfire>();
    rays->mask = SOLID_LAYERS;
    // Writes through the table's member pointers, so each surface's field receives its own
    // template.
    for (const ImpactKind& impact : IMPACTS) rays->*impact.field = ObjectTemplate(impact.name);
    return object->GetTransform();
}

// The weapons under the holder, in cycling order, each placed by its table entry.
void BuildWeapons(GameObject& rig, GameObject& eye, Transform& holder) {
    Ref<GameObject> weaponView = MakeObject(WEAPON_CAMERA, &eye.GetTransform());
    auto* weaponCamera = weaponView->AddComponent<Camera>();
    // Taken from a default-made set of weapon values, so the weapon camera starts at the same
    // normal field of view as those defaults.
    weaponCamera->fieldOfView = PackWeaponValues{}.weaponnormalFOV;
    PackWeaponLinks links;
    links.holder = &holder;
    links.player = &rig.GetTransform();
    links.recoilCamera = &eye.GetTransform();
    links.weaponcamera = weaponCamera;
    links.rayfirer = &BuildRayFirer(eye.GetTransform());
    links.grenade = ObjectTemplate(GRENADE_TEMPLATE);
    // The links must be complete before this loop, as every slot's place function is handed them.
    // The order of the slots is the order of cycling.
    for (const WeaponSlot& slot : WeaponSlots()) slot.place(*slot.row, links);
}

void BuildRig(const Hud& hud) {
    Ref<GameObject> root = MakeObject(RIG);
    root->SetTag("Player");
    root->SetLayer(RIG_LAYER);
    // START is where the feet stand: the capsule's centre is raised by half its height below, so
    // it reaches from 0 to 2 metres above this point and the eye, at 1.75, stays inside it.
    root->GetTransform().SetPosition(START);
    auto* capsule = root->AddComponent<CharacterController>();
    capsule->SetRadius(RIG_RADIUS);
    capsule->SetHeight(RIG_HEIGHT);
    capsule->SetCenter(Vector3(0.0f, RIG_HEIGHT / 2.0f, 0.0f));
    LinkSelector(*root->AddComponent<weaponselector>(), hud);
    root->AddComponent<playerrotate>();
    root->AddComponent<pushbodies>();

    // The head and the eye are siblings under the root, so the head's animator does not move the
    // camera through the hierarchy.
    Ref<GameObject> head = MakeObject("Head", &root->GetTransform());
    head->AddComponent<Animator>();
    Ref<GameObject> eye = MakeObject("MainCamera", &root->GetTransform());
    eye->SetTag(Camera::MAIN_CAMERA_TAG);
    eye->GetTransform().localPosition = Vector3(0.0f, EYE_HEIGHT, 0.0f);
    eye->AddComponent<Camera>();
    eye->AddComponent<camerarotate>();
    Ref<GameObject> holder = MakeObject(WEAPON_HOLDER, &eye->GetTransform());
    holder->AddComponent<Animator>();
    auto* sway = holder->AddComponent<gunSpring>();
    // The sway follows two objects: the body, which carries playerrotate, and the eye, which
    // carries camerarotate.
    sway->yrotator = Ref<Transform>(&root->GetTransform());
    sway->xrotator = Ref<Transform>(&eye->GetTransform());
    BuildWeapons(*root, *eye, holder->GetTransform());

    auto* controller = root->AddComponent<playercontroller>();
    // The view and the recoil links name the same eye, which BuildWeapons also gives the weapons
    // as their recoil camera. Splitting them would mean changing all three.
    controller->mycamera = Ref<Transform>(&eye->GetTransform());
    controller->recoilCamera = Ref<Transform>(&eye->GetTransform());
    controller->weaponroot = Ref<Transform>(&holder->GetTransform());
    controller->head = Ref<Transform>(&head->GetTransform());
    controller->healthtext = Ref<Text>(hud.health);
    controller->painflashtexture = Ref<RawImage>(hud.painFlash);
    controller->falldamage = FALL_DAMAGE;
    controller->mask = SOLID_LAYERS;
    controller->Deadplayer = ObjectTemplate(DEAD_PLAYER_TEMPLATE);
    // Two calls give two separate sources, so one sound can play on without being cut off by the
    // other's clip.
    controller->myAudioSource = Ref<AudioSource>(Source(*root));
    controller->myAudioSource2 = Ref<AudioSource>(Source(*root));
    SetSounds(*controller);
}

}  // namespace

void Build() {
    BuildGround();
    BuildLadder();
    BuildProps();
    BuildPickups();
    MakeObject(TOUCH_RIG)->AddComponent<InputRig>();
    // The HUD has to exist first because the selector and the controller are linked to its labels
    // while the rig is built.
    BuildRig(BuildHud());
    BuildRooms();  // its enemies find the rig as they wake
}

void AddTemplates(TemplateRegistry& templates) {
    AddRoomTemplates(templates);
    templates.Add(GRENADE_TEMPLATE, [](GameObject& root) {
        root.AddComponent<SphereCollider>(0.1f);
        root.AddComponent<Rigidbody>()->SetMass(0.4f);
        // The blast is joined by name to the explosion template registered next, so the two must
        // keep using the same constant.
        root.AddComponent<grenade>()->explosion = ObjectTemplate(EXPLOSION_TEMPLATE);
    });
    templates.Add(EXPLOSION_TEMPLATE, [](GameObject& root) {
        auto* blast = root.AddComponent<explosionForce>();
        blast->myaudio = Ref<AudioSource>(Source(root));
        // Clip looks these up by name, so building another blast reuses the three clips.
        blast->explodeSounds = {Clip("Explosion1", 2.0f), Clip("Explosion2", 2.0f), Clip("Explosion3", 2.0f)};
    });
    templates.Add(SHELL_TEMPLATE, [](GameObject& root) {
        root.AddComponent<BoxCollider>(Vector3(0.02f, 0.02f, 0.05f));
        root.AddComponent<Rigidbody>()->SetMass(SHELL_MASS);
        auto* casing = root.AddComponent<shell>();
        casing->myAudioSource = Ref<AudioSource>(Source(root));
        casing->shellsounds = {Clip("Shell1", 0.2f), Clip("Shell2", 0.2f)};
    });
    for (const ImpactKind& impact : IMPACTS) {
        // The marks differ in name alone: each is an object that books its own removal after
        // IMPACT_SECONDS, so whoever places one need not clean it up.
        templates.Add(impact.name,
                      [](GameObject& root) { root.OwnerWorld().Destroy(&root, IMPACT_SECONDS); });
    }
    // Holds a camera with the main camera's tag, so a lookup by that tag can find a view on this
    // object too.
    templates.Add(DEAD_PLAYER_TEMPLATE, [](GameObject& root) {
        root.SetTag(Camera::MAIN_CAMERA_TAG);
        root.AddComponent<Camera>();
    });
}

}  // namespace pack_level
