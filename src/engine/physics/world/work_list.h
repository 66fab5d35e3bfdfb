#pragma once

#include <utility>
#include <vector>

namespace marvek::physics {

/// The items that await some work, each once and in the order in which they came. An item holds its own place in
/// `Slot`, or -1, so that it can leave at no cost.
template <class T, int T::*Slot>
class WorkList {
public:
    bool Empty() const { return items_.empty(); }
    int Size() const { return static_cast<int>(items_.size()); }
    static bool Has(const T& item) { return item.*Slot >= 0; }

    void Add(T& item) {
        if (Has(item)) return;
        item.*Slot = Size();
        items_.push_back(&item);
    }

    void Remove(T& item) {
        if (Has(item)) items_[std::exchange(item.*Slot, -1)] = nullptr;
    }

    template <class Visit>
    void ForEach(Visit visit) const {
        for (int i = 0; i < Size(); ++i) {
            if (items_[i]) visit(*items_[i]);
        }
    }

    /// Visits the items and empties the list.
    template <class Visit>
    void Drain(Visit visit) {
        ForEach([&](T& item) {
            Remove(item);
            visit(item);
        });
        items_.clear();
    }

    /// Mixes the order, the same way every time.
    void Shuffle() {
        constexpr std::size_t kLargePrime = 2'654'435'761;
        std::erase(items_, nullptr);
        for (std::size_t i = 1; i < items_.size(); ++i) std::swap(items_[i], items_[(i * kLargePrime >> 8) % (i + 1)]);
        for (int i = 0; i < Size(); ++i) items_[i]->*Slot = i;
    }

private:
    std::vector<T*> items_;
};

}  // namespace marvek::physics
