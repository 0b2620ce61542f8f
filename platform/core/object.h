#pragma once
// Base of everything the engine owns (game objects, components, assets) and the handle that refers to one.
// A handle never dangles: once its object is destroyed it reads as empty.

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

class Object;

// Shared between an object and every handle to it; the object clears it when it is destroyed.
struct ObjectLife {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string newName) { name = std::move(newName); }
    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

private:
    std::string name;
    std::shared_ptr<ObjectLife> life;
    int instanceId;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life(object != nullptr ? object->Life() : nullptr) {}
    template <typename U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : life(other.LifeRecord()) {}

    T* Get() const {
        return life != nullptr && life->object != nullptr ? static_cast<T*>(life->object) : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object != nullptr && "dereferenced a handle to a destroyed or missing object");
        return object;
    }
    T& operator*() const { return *operator->(); }

    // A handle to a destroyed object equals an empty one.
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // Checked downcast: empty when the object is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    const std::shared_ptr<ObjectLife>& LifeRecord() const { return life; }
    void Reset() { life.reset(); }

private:
    std::shared_ptr<ObjectLife> life;
};

using ObjectRef = Ref<Object>;
