#include "platform/engine/game_object.h"

#include "platform/core/log.h"
#include "platform/engine/guarded_call.h"
#include "platform/engine/world.h"

GameObject::GameObject(std::string objectName) : Object(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    transform = t.get();
    transform->owner = this;
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the transform, newest first.
    while (components.size() > 1) components.pop_back();
    components.clear();
}

Ref<GameObject> GameObject::Create(std::string name) {
    World* current = World::Active("GameObject.Create");
    return current != nullptr ? current->CreateObject(std::move(name)) : nullptr;
}

DeviceContext& GameObject::OwnerDevice() const {
    return world->OwnerDevice();
}

Ref<GameObject> GameObject::Find(std::string_view name) {
    World* current = World::Active("GameObject.Find");
    if (current == nullptr) return nullptr;
    for (const auto& object : current->Objects()) {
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

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = transform; t != nullptr; t = t->Parent()) {
        if (!t->GetGameObject().activeSelf) return false;
    }
    return true;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = on;
    world->LookupsChanged();
    if (wasActive && !on) world->Deactivate(*this);
    if (!wasActive && ActiveInHierarchy()) world->Activate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    components.push_back(std::move(component));
    world->LookupsChanged();
    world->OnComponentAdded(*this, added);
}

int GameObject::DeliverToBehaviours(std::string_view method, std::span<const Value> args,
                                    const MessageInfo& info) {
    if (!ActiveInHierarchy() || destroying) return 0;
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : GetComponents<Behaviour>()) targets.emplace_back(b);
    int receivers = 0;
    for (const Ref<Behaviour>& b : targets) {
        if (!b) continue;
        const MessageTable::Entry* entry = b->Messages().Find(method);
        if (entry == nullptr) continue;
        ++receivers;
        const std::string mismatch = MessageTable::CheckArguments(*entry, args);
        if (!mismatch.empty()) {
            Debug::LogError("Message '" + std::string(method) + "' to '" + GetName() +
                            "' was not delivered: " + mismatch + ".");
            continue;
        }
        GuardedCall(*this, entry->name.c_str(), [&] { entry->call(*b, args, info); });
    }
    return receivers;
}

void GameObject::Deliver(std::string_view method, const Value& arg, int& receivers) {
    if (arg.IsNone()) {
        // A message without an argument calls the handlers that take none.
        receivers += DeliverToBehaviours(method, {}, MessageInfo{});
        return;
    }
    const Value args[] = {arg};
    receivers += DeliverToBehaviours(method, args, MessageInfo{});
}

void GameObject::SendMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
    int receivers = 0;
    Deliver(method, arg, receivers);
    if (receivers == 0 && options == SendMessageOptions::REQUIRE_RECEIVER) {
        Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
    }
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg, SendMessageOptions options) {
    int receivers = 0;
    std::vector<Ref<GameObject>> targets;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        targets.emplace_back(o);
        const auto& kids = o->transform->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
    for (const Ref<GameObject>& o : targets) {
        if (o) o->Deliver(method, arg, receivers);
    }
    if (receivers == 0 && options == SendMessageOptions::REQUIRE_RECEIVER) {
        Debug::LogError("BroadcastMessage " + std::string(method) + " has no receiver!");
    }
}

void GameObject::SendMessageUpwards(std::string_view method, const Value& arg, SendMessageOptions options) {
    int receivers = 0;
    std::vector<Ref<GameObject>> targets;
    for (Transform* t = transform; t != nullptr; t = t->Parent()) targets.emplace_back(&t->GetGameObject());
    for (const Ref<GameObject>& o : targets) {
        if (o) o->Deliver(method, arg, receivers);
    }
    if (receivers == 0 && options == SendMessageOptions::REQUIRE_RECEIVER) {
        Debug::LogError("SendMessageUpwards " + std::string(method) + " has no receiver!");
    }
}
