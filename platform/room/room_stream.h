#pragma once
// The contents of one view update: the owner writes values in order, every other device reads them back
// in the same order.

#include <cstddef>
#include <utility>

#include "platform/core/value.h"

class RoomStream {
public:
    explicit RoomStream(bool isWriting, ValueArray contents = {})
        : writing(isWriting), values(std::move(contents)) {}

    bool IsWriting() const { return writing; }
    bool IsReading() const { return !writing; }

    void SendNext(const Value& value) { values.push_back(value); }
    // The next value; none once every value was read.
    Value ReceiveNext() { return next < values.size() ? values[next++] : Value(); }
    // The next value as a T; false (and `out` unchanged) when it is missing or of another type. It is read
    // where it lies: only the T is copied out.
    template <typename T>
    bool ReceiveNext(T& out) {
        if (next >= values.size()) return false;
        const T* held = values[next++].TryGet<T>();
        if (held == nullptr) return false;
        out = *held;
        return true;
    }

    size_t Count() const { return values.size(); }
    const ValueArray& Values() const { return values; }
    // Hands the values over (to a reader that keeps their storage for the next update) and starts again
    // empty.
    ValueArray TakeValues() {
        next = 0;
        return std::move(values);
    }

private:
    bool writing;
    ValueArray values;
    size_t next = 0;
};
