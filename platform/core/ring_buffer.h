#pragma once
// The latest entries of a stream, oldest first, up to a cap given with each push: once full, a push
// overwrites the oldest in place, so keeping the last N of a long stream costs no shifting. Read like a
// vector (size, [], iteration, comparison with a vector) and converted to one where a caller needs one.
//   RingBuffer<std::string> last;
//   last.PushBack("a", 2); last.PushBack("b", 2); last.PushBack("c", 2);  // holds b, c

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

template <typename T>
class RingBuffer {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RingBuffer* of, size_t at) : ring(of), index(at) {}
        reference operator*() const { return (*ring)[index]; }
        pointer operator->() const { return &(*ring)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index == other.index; }

    private:
        const RingBuffer* ring = nullptr;
        size_t index = 0;
    };
    using value_type = T;
    using iterator = const_iterator;

    // Appends `value`, dropping the oldest entries beyond the latest `cap` (none kept when it is 0). Once
    // full, the value is assigned over the oldest entry, so a copy reuses that entry's storage.
    template <typename U = T>
    void PushBack(U&& value, size_t cap) {
        if (cap == 0) {
            clear();
            return;
        }
        if (items.size() < cap) {
            if (head != 0) Straighten();  // the cap grew: room again at the end
            items.push_back(std::forward<U>(value));
            return;
        }
        if (items.size() > cap) {  // the cap shrank: the oldest beyond it go
            Straighten();
            items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(cap));
        }
        items[head] = std::forward<U>(value);
        head = (head + 1) % items.size();
    }

    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear() {
        items.clear();
        head = 0;
    }
    // The i-th oldest entry.
    const T& operator[](size_t i) const { return items[(head + i) % items.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[items.size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, items.size()}; }

    // Oldest first.
    std::vector<T> ToVector() const { return std::vector<T>(begin(), end()); }
    // Implicit, so a reader that takes a vector takes the buffer.
    operator std::vector<T>() const { return ToVector(); }

    bool operator==(const RingBuffer& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    bool operator==(const std::vector<T>& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    // Moves the oldest entry to the front, so the storage reads in order again.
    void Straighten() {
        std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head), items.end());
        head = 0;
    }

    std::vector<T> items;
    size_t head = 0;  // index of the oldest entry in `items` once full
};
