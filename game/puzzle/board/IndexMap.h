#pragma once
// A map keyed by a board index that keeps the order in which indices were first added; a
// replaced value keeps its place. Keys compare by both coordinates.
#include "engine/math/Math.h"

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace puzzle {

// The key of a whole-numbered board index.
inline std::int64_t IndexKey(engine::Vector2 index) {
    const auto x = static_cast<std::int64_t>(index.x), y = static_cast<std::int64_t>(index.y);
    return (x << 32) ^ (y & 0xffffffff);
}

}  // namespace puzzle

template <class T>
class IndexMap {
public:
    using Entry = std::pair<engine::Vector2, T>;

    bool Contains(engine::Vector2 index) const { return pos_.count(puzzle::IndexKey(index)) > 0; }
    T* Find(engine::Vector2 index) {
        auto it = pos_.find(puzzle::IndexKey(index));
        return it == pos_.end() ? nullptr : &entries_[it->second].second;
    }
    const T* Find(engine::Vector2 index) const {
        auto it = pos_.find(puzzle::IndexKey(index));
        return it == pos_.end() ? nullptr : &entries_[it->second].second;
    }
    // The value at index, made (default) and appended when missing.
    T& operator[](engine::Vector2 index) {
        auto [it, added] = pos_.try_emplace(puzzle::IndexKey(index), entries_.size());
        if (added) entries_.emplace_back(index, T{});
        return entries_[it->second].second;
    }
    void Set(engine::Vector2 index, T value) { (*this)[index] = std::move(value); }
    // Room for n entries without growing (a board knows its cell count before it fills).
    void Reserve(size_t n) {
        entries_.reserve(n);
        pos_.reserve(n);
    }
    void Clear() {
        entries_.clear();
        pos_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, size_t> pos_;
};
