/*
 * Combines the lists as an AND of ORs: a row needs one matching predicate in each list. A group
 * without lists passes every row, but adding one empty list makes it pass none.
 */
#pragma once
// Filter lists applied together: a row passes when every list takes it.
#include "game/meta/FilterList.h"

#include <memory>
#include <vector>

template <class T>
class FilterGroup {
public:
    void AddFilter(FilterList<T> list) { lists.push_back(std::move(list)); }
    void Clear() { lists.clear(); }
    bool IsMatch(const T& row) const {
        for (const auto& l : lists)
            if (!l.IsMatch(row)) return false;
        return true;
    }
    // Copies the matching rows in their original order and leaves the input untouched.
    std::vector<T> Apply(const std::vector<T>& rows) const {
        std::vector<T> out;
        for (const auto& r : rows)
            if (IsMatch(r)) out.push_back(r);
        return out;
    }

    std::vector<FilterList<T>> lists;
};
