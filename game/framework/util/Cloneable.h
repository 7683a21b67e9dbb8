#pragma once
// Base of records that hand out shallow copies of themselves.
#include <memory>

class Cloneable {
public:
    virtual ~Cloneable() = default;

    // A member-wise copy as T; null when this object is not a T.
    template <class T>
    std::shared_ptr<T> Clone() const {
        if (auto* self = dynamic_cast<const T*>(this)) return std::make_shared<T>(*self);
        return nullptr;
    }
};
