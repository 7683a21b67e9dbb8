#pragma once
// A list of predicates on the rows of a list; a row passes when any predicate takes it
// (an empty list takes none).
#include <functional>
#include <vector>

template <class T>
class FilterList {
public:
    using Predicate = std::function<bool(const T&)>;
    FilterList() = default;
    explicit FilterList(std::vector<Predicate> filters) : filters(std::move(filters)) {}

    bool IsMatch(const T& row) const {
        for (const auto& f : filters)
            if (f && f(row)) return true;
        return false;
    }
    size_t Count() const { return filters.size(); }

    std::vector<Predicate> filters;
};
