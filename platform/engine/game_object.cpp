/*
 * Builds game objects, looks them up by name or tag in the current world, and carries messages to
 * their components. The run-time SendMessage family wraps its argument with OneOrNone and goes
 * through Send, which picks the objects; DeliverMessage and DeliverRemoteCall share Deliver, which
 * picks the components and runs each handler guarded. A change of tag, active flag or components
 * is written to the object first and reported to its world afterwards, so the world reacts to the
 * new state. Those members dereference `world`, so they need an object whose world has been set.
 */
#include "platform/engine/game_object.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/engine/component_type_registry.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/world.h"

// The transform is wired by hand because Attach reports to `world`, which is still null during
// construction. It has to be the first component: the destructor relies on finding it at index 0.
GameObject::GameObject(std::string objectName) : Object(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    transform = t.get();
    transform->owner = this;
    transform->typeId = ComponentTypeId<Transform>();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the transform, newest first.
    while (components.size() > 1) components.pop_back();
    // Just the transform is left by now. Calling clear() on the full vector would leave the order
    // of destruction to the library.
    components.clear();
}

Ref<GameObject> GameObject::Create(std::string name) {
    World* current = World::Active("GameObject.Create");
    return current != nullptr ? current->CreateObject(std::move(name)) : nullptr;
}

void LogCallbackException(const GameObject& target, const char* callback) {
    try {
        // Rethrowing the exception in flight is how its type is recovered, so one logger serves
        // every catch-all. With no exception being handled, this line would end the program.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException("Exception in " + target.GetName() + "." + callback + ": " + error.what());
    } catch (...) {
        Debug::LogException("Exception in " + target.GetName() + "." + callback + ": unknown exception");
    }
}

DeviceContext& GameObject::OwnerDevice() const {
    return world->OwnerDevice();
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    World* current = World::Active("GameObject.Find");
    if (current == nullptr) return nullptr;
    for (const auto& object : current->Objects()) {
        // An object marked for destruction stays in the world's list until the frame ends, so it
        // has to be passed over here. The name must match exactly, including case.
        if (object->GetName() == name && object->ActiveInHierarchy() && !object->IsDestroying()) {
            return Ref<GameObject>(object.get());
        }
    }
    return nullptr;
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    World* current = World::Active("GameObject.FindWithTag");
    if (current == nullptr) return nullptr;
    for (const auto& object : current->Objects()) {
        if (object->tag == tag && object->ActiveInHierarchy() && !object->IsDestroying()) {
            return Ref<GameObject>(object.get());
        }
    }
    return nullptr;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> found;
    World* current = World::Active("GameObject.FindGameObjectsWithTag");
    if (current == nullptr) return found;
    for (const auto& object : current->Objects()) {
        if (object->tag == tag && object->ActiveInHierarchy() && !object->IsDestroying())
            found.emplace_back(object.get());
    }
    return found;
}

void GameObject::SetTag(std::string newTag) {
    // Setting the same tag again costs the world nothing; it is told of real changes alone.
    if (newTag == tag) return;
    tag = std::move(newTag);
    world->EnablingOrTagChanged();
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf) return;
    // Read before the flag changes, since the world is told about changes in the hierarchy, not in
    // the flag. Switching on a child of an inactive parent gives false before and false after, so
    // neither Activate nor Deactivate runs and just `activeSelf` is kept for later.
    const bool wasActive = ActiveInHierarchy();
    activeSelf = on;
    world->LookupsChanged();
    if (wasActive && !on) world->Deactivate(*this);
    if (!wasActive && ActiveInHierarchy()) world->Activate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the pointer is moved away; the component itself stays where it is on the heap,
    // so the reference holds.
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    // Makes GetComponent forget its answers, including a remembered null: a lookup that found
    // nothing at version 1 searches again at version 2. It comes before OnComponentAdded so that
    // code run from there can find the new component.
    ComponentsChanged();
    world->LookupsChanged();
    world->OnComponentAdded(*this, added);
}

int GameObject::DeliverMessage(const MessageName& message, std::span<const Value> args,
                               const MessageInfo& info) {
    return Deliver(message, args, info, false);
}

int GameObject::DeliverRemoteCall(const MessageName& call, std::span<const Value> args,
                                  const MessageInfo& info) {
    return Deliver(call, args, info, true);
}

// Returns how many components have a handler, not how many ran it. With two that have one, where
// the arguments fit just the first, the result is 2, so Send does not add a "no receiver" error to
// the mismatch already logged.
int GameObject::Deliver(const MessageName& message, std::span<const Value> args, const MessageInfo& info,
                        bool remote) {
    if (destroying || !ActiveInHierarchy()) return 0;
    int receivers = 0;
    // Components leave their object only at the end of the frame, never inside a handler, so walking by
    // index needs no snapshot; a component a handler adds is past `count` and waits for the next message.
    const size_t count = components.size();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        // Refers to the component, not to its slot, so it stays good when a handler adds
        // components and the vector reallocates.
        Component& component = *components[i];
        // A handler earlier in this loop may have marked this component.
        if (component.IsDestroying()) continue;
        const MessageTable& table = component.Messages();
        const MessageTable::Entry* entry = remote ? table.FindRemote(message) : table.Find(message);
        if (entry == nullptr) continue;
        ++receivers;
        if (!MessageTable::Fits(*entry, args)) {
            // A peer's call that does not fit is the peer's fault, not this device's: a warning.
            const std::string line = std::string(remote ? "RPC" : "Message") + " '" +
                                     std::string(message.Text()) + "' to '" + GetName() +
                                     "' was not delivered: " + MessageTable::Mismatch(*entry, args) + ".";
            if (remote && info.senderActor != info.localActor) {
                Debug::LogWarning(line);
            } else {
                Debug::LogError(line);
            }
            continue;
        }
        // The acceptance rule is asked after the fit check, so the first argument it sees already
        // suits the entry; a call without arguments hands it null.
        const Value* first = args.empty() ? nullptr : &args[0];
        if (const char* refused = remote ? RefusalReason(entry->accept, info, first) : nullptr) {
            if (!entry->accept.silent) {
                Debug::LogWarning("RPC \"" + std::string(message.Text()) + "\" from actor " +
                                  std::to_string(info.senderActor) + " to '" + GetName() +
                                  "' was refused: " + refused + ".");
            }
            continue;
        }
        // A handler that throws is logged and the loop goes on to the next component.
        GuardedCall(*this, entry->label, [&] { entry->call(*entry, component, args, info); });
    }
    return receivers;
}

// Objects are collected whatever their active state, and Deliver checks that as each one's turn
// comes. So a message sent upwards from an inactive object still reaches its active parents, and
// an object switched off by an earlier handler is skipped.
void GameObject::Send(MessageWalk walk, const MessageName& message, std::span<const Value> args,
                      SendMessageOptions options) {
    int receivers = 0;
    if (walk == MessageWalk::SELF) {
        receivers = DeliverMessage(message, args, MessageInfo{});
    } else {
        // Handlers may move objects about; the walk covers the hierarchy as it was when the message left.
        std::vector<Ref<GameObject>> targets;
        if (walk == MessageWalk::UP) {
            for (Transform* t = transform; t != nullptr; t = t->Parent())
                targets.emplace_back(&t->GetGameObject());
        } else {
            // Depth-first with an explicit stack. Children are pushed last to first so that they
            // pop in their own order: with children A and B, and A1 under A, the targets are this
            // object, A, A1, B.
            std::vector<GameObject*> stack{this};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                targets.emplace_back(o);
                const auto& kids = o->transform->Children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                    stack.push_back(&(*it)->GetGameObject());
            }
        }
        for (const Ref<GameObject>& o : targets) {
            // The handle reads empty once an earlier handler's work has destroyed the object.
            if (o) receivers += o->DeliverMessage(message, args, MessageInfo{});
        }
    }
    if (receivers == 0 && options == SendMessageOptions::REQUIRE_RECEIVER) {
        Debug::LogError(std::string(MESSAGE_WALK_NAMES[static_cast<size_t>(walk)]) + " " +
                        std::string(message.Text()) + " has no receiver!");
    }
}

// A run-time message with no argument calls the handlers that take none.
static std::span<const Value> OneOrNone(const Value& arg) {
    // The span points at the caller's value, so it must not be kept beyond the call.
    return arg.IsNone() ? std::span<const Value>() : std::span<const Value>(&arg, 1);
}

Component* GameObject::AddComponent(std::string_view className) {
    const ComponentTypeRegistry* types = world->ComponentTypes();
    // A world without a registry ends in the same error and null as an unknown class name.
    Component* added = types != nullptr ? types->Make(*this, className) : nullptr;
    if (added == nullptr) {
        Debug::LogError("AddComponent: no component class named '" + std::string(className) +
                        "' is registered; nothing was added to '" + GetName() + "'.");
    }
    return added;
}

void GameObject::SendMessage(const MessageName& message, const Value& arg, SendMessageOptions options) {
    Send(MessageWalk::SELF, message, OneOrNone(arg), options);
}

void GameObject::BroadcastMessage(const MessageName& message, const Value& arg, SendMessageOptions options) {
    Send(MessageWalk::DOWN, message, OneOrNone(arg), options);
}

void GameObject::SendMessageUpwards(const MessageName& message, const Value& arg,
                                    SendMessageOptions options) {
    Send(MessageWalk::UP, message, OneOrNone(arg), options);
}
