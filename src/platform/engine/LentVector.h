// LentVector: a list a function works in, lent from one its owner keeps, so that doing the
// same work every frame reuses the same room instead of allocating it again. The kept list is
// taken, not shared: a nested call while it is lent (a callback that fires the same work
// again) finds it empty and grows its own. At the end of the scope the lent list goes back
// when it has more room than what was kept meanwhile, with whatever it still holds: a caller
// clears it first unless its elements are worth keeping (strings that keep their room).
#pragma once

#include <utility>
#include <vector>

template <class T>
class LentVector {
public:
    explicit LentVector(std::vector<T>& kept) : _kept(kept) { _items.swap(kept); }
    ~LentVector() {
        if (_items.capacity() > _kept.capacity()) _kept.swap(_items);
    }
    LentVector(const LentVector&) = delete;
    LentVector& operator=(const LentVector&) = delete;

    std::vector<T>& operator*() { return _items; }
    std::vector<T>* operator->() { return &_items; }

private:
    std::vector<T>& _kept;
    std::vector<T> _items;
};
