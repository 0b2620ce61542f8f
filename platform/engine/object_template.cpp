/*
 * Creates objects from templates registered by name in the active world, either to keep or just to
 * look at. Both Instantiate() forms go through Build(), and Inspect() makes a temporary copy; each
 * first calls Resolve() for the world and builder. The builder runs between BeginConstruction()
 * and EndConstruction(), so every path after the first must reach the second.
 */
#include "platform/engine/object_template.h"

#include "platform/core/log.h"
#include "platform/engine/template_registry.h"
#include "platform/engine/world.h"

Ref<GameObject> ObjectTemplate::Instantiate(const Vector3& position, const Quaternion& rotation,
                                            Transform* parent) const {
    const Pose pose{position, rotation};
    return Build(parent, true, &pose);
}

Ref<GameObject> ObjectTemplate::Instantiate(Transform* parent, bool instantiateInWorldSpace) const {
    return Build(parent, instantiateInWorldSpace, nullptr);
}

// Sets `world` even when it returns null, so callers test the builder, which is non-null only if
// the world is too.
const TemplateBuilder* ObjectTemplate::Resolve(World*& world, const char* call) const {
    world = World::Active(call);
    if (world == nullptr) return nullptr;
    if (name.empty()) {
        Debug::LogError(std::string(call) + ": the object template is null; nothing was created.");
        return nullptr;
    }
    const TemplateRegistry* registry = world->Templates();
    const TemplateBuilder* builder = registry != nullptr ? registry->Find(name) : nullptr;
    if (builder == nullptr) {
        Debug::LogError(
            "Object template '" + name +
            "' couldn't be instantiated because it has not been registered; nothing was created.");
    }
    return builder;
}

Ref<GameObject> ObjectTemplate::Build(Transform* parent, bool worldSpace, const Pose* pose) const {
    World* world = nullptr;
    const TemplateBuilder* builder = Resolve(world, "ObjectTemplate.Instantiate");
    if (builder == nullptr) return {};
    world->BeginConstruction();
    Ref<GameObject> root = world->CreateObject(name);
    (*builder)(*root);
    // The builder has run arbitrary code on the root, so the handle is tested before its transform
    // is used.
    if (root) {
        Transform& t = root->GetTransform();
        if (parent != nullptr) {
            // The builder's values are the template's: local to the new parent unless asked to stay in the
            // world.
            const Vector3 position = t.localPosition;
            // Copied before SetParent(), while these values still describe the root as the builder
            // left it.
            const Quaternion rotation = t.localRotation;
            const Vector3 scale = t.localScale;
            t.SetParent(parent, false);
            if (worldSpace && pose == nullptr) {
                t.SetPosition(position);
                t.SetRotation(rotation);
                // Divides out the parent's scale: a template scale of 2 under a parent scale of 4
                // becomes a local 0.5, which is 2 again in the world.
                t.localScale = scale / parent->LossyScale();
            }
        }
        if (pose != nullptr) {
            // Applied after parenting, so the pose is in world space whatever the parent; the
            // scale stays local to the parent in this case.
            t.SetPosition(pose->position);
            t.SetRotation(pose->rotation);
        }
    }
    world->EndConstruction();
    return root;
}

bool ObjectTemplate::Inspect(const std::function<void(const GameObject& root)>& look) const {
    World* world = nullptr;
    const TemplateBuilder* builder = Resolve(world, "ObjectTemplate.Inspect");
    if (builder == nullptr) return false;
    // Destroyed before its construction ends, nothing of the copy ever wakes. Its holder is inactive so that
    // the lookups of active objects do not find it while it is looked at.
    world->BeginConstruction();
    Ref<GameObject> holder = world->CreateObject("inspected " + name);
    holder->SetActive(false);
    Ref<GameObject> root = world->CreateObject(name, &holder->GetTransform());
    (*builder)(*root);
    if (root) look(*root);
    // The copy is the holder's child and goes with it, so `look` must not keep the reference it
    // was given.
    if (holder) world->DestroyImmediate(holder.Get());
    world->EndConstruction();
    // True means the template was found and built; `look` is skipped if the root did not survive
    // its builder.
    return true;
}
