/*
 * Elements live either in the inline buffer m_inline or in one aligned heap block, and m_data
 * points at whichever is in use, with capacity N for the inline one. Growth goes through reserve,
 * which at least doubles the capacity and moves the elements across. Storage goes back inline only
 * when the vector is moved from or move-assigned to, never on clear. Moving steals a heap block
 * outright but moves inline elements one by one, leaving the source empty and inline.
 */
#pragma once
// A vector that keeps its first N elements inline. The draw callbacks run for every object of every
// frame and most return one or two managers, so keeping those off the heap matters.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Zenfold {

template <typename T, std::size_t N>
class SmallVector {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    SmallVector() noexcept = default;
    SmallVector(std::initializer_list<T> init) {
        reserve(init.size());
        for (const T& v : init) push_back(v);
    }
    SmallVector(const SmallVector& other) {
        reserve(other.m_size);
        for (const T& v : other) push_back(v);
    }
    // The member initialisers have already selected the inline buffer, empty, before MoveFrom
    // runs.
    SmallVector(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) { MoveFrom(std::move(other)); }
    SmallVector& operator=(const SmallVector& other) {
        if (this != &other) {
            clear();
            reserve(other.m_size);
            for (const T& v : other) push_back(v);
        }
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) {
        if (this != &other) {
            clear();
            // Returning to the inline buffer first frees any old heap block before other's storage
            // is taken.
            ReleaseHeap();
            MoveFrom(std::move(other));
        }
        return *this;
    }
    ~SmallVector() {
        clear();
        ReleaseHeap();
    }

    std::size_t size() const noexcept { return m_size; }
    std::size_t capacity() const noexcept { return m_capacity; }
    bool empty() const noexcept { return m_size == 0; }
    bool is_inline() const noexcept { return m_data == Inline(); }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    T& operator[](std::size_t i) noexcept { return m_data[i]; }
    const T& operator[](std::size_t i) const noexcept { return m_data[i]; }
    T& back() noexcept { return m_data[m_size - 1]; }
    iterator begin() noexcept { return m_data; }
    iterator end() noexcept { return m_data + m_size; }
    const_iterator begin() const noexcept { return m_data; }
    const_iterator end() const noexcept { return m_data + m_size; }

    void reserve(std::size_t n) {
        if (n <= m_capacity) return;
        // Example N = 2: pushing a third element calls reserve(3), which allocates max(3, 4) = 4
        // slots.
        std::size_t cap = std::max(n, m_capacity * 2);
        T* fresh = static_cast<T*>(::operator new(cap * sizeof(T), std::align_val_t(alignof(T))));
        std::size_t moved = 0;
        try {
            // move_if_noexcept copies when T's move may throw, so a failure part-way leaves the
            // old elements intact; the catch frees the new block and rethrows with the vector
            // unchanged.
            for (; moved < m_size; ++moved) ::new (fresh + moved) T(std::move_if_noexcept(m_data[moved]));
        } catch (...) {
            std::destroy_n(fresh, moved);
            ::operator delete(fresh, std::align_val_t(alignof(T)));
            throw;
        }
        // Old elements are destroyed only after all are in the new block; ReleaseHeap frees any
        // previous heap block, and its reset of m_data and m_capacity is overwritten next.
        std::destroy_n(m_data, m_size);
        ReleaseHeap();
        m_data = fresh;
        m_capacity = cap;
    }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (m_size == m_capacity) {
            // The argument may live inside this vector: build it before the storage moves.
            T tmp(std::forward<Args>(args)...);
            reserve(m_size + 1);
            ::new (m_data + m_size) T(std::move(tmp));
        } else {
            ::new (m_data + m_size) T(std::forward<Args>(args)...);
        }
        // m_size grows only after construction succeeds, so a throwing constructor leaves the size
        // as it was.
        return m_data[m_size++];
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }
    // Requires a non-empty vector, as back does.
    void pop_back() noexcept { std::destroy_at(m_data + --m_size); }
    void clear() noexcept {
        std::destroy_n(m_data, m_size);
        m_size = 0;
    }

private:
    T* Inline() noexcept { return reinterpret_cast<T*>(m_inline); }
    const T* Inline() const noexcept { return reinterpret_cast<const T*>(m_inline); }
    void ReleaseHeap() noexcept {
        // Inline storage is never freed; afterwards the vector is on its inline buffer with
        // capacity N.
        if (m_data != Inline()) ::operator delete(m_data, std::align_val_t(alignof(T)));
        m_data = Inline();
        m_capacity = N;
    }
    void MoveFrom(SmallVector&& other) {
        if (!other.is_inline()) {  // steal the heap block
            m_data = other.m_data;
            m_size = other.m_size;
            m_capacity = other.m_capacity;
            other.m_data = other.Inline();
            other.m_size = 0;
            other.m_capacity = N;
            return;
        }
        // Inline elements cannot be handed over, so each is move-constructed into this vector's
        // own inline buffer; other keeps its inline buffer but is emptied.
        for (std::size_t i = 0; i < other.m_size; ++i) ::new (Inline() + i) T(std::move(other.m_data[i]));
        m_size = other.m_size;
        other.clear();
    }

    alignas(T) unsigned char m_inline[sizeof(T) * N];
    T* m_data = Inline();
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};

}  // namespace Zenfold
