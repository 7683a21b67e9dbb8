#pragma once
// The empty root of the request and answer parameter classes.
namespace Base {

class Object {
public:
    virtual ~Object() = default;
};

}  // namespace Base
