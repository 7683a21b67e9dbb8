#pragma once
// A per-scene service: found or created on first use, dies with its scene (see
// SingletonComponent for the shared rules). Initialize and Release are the deriving
// class's own.
#include "game/framework/boot/SingletonComponent.h"

template <class T>
class SingletonMonoBehaviour : public SingletonComponent<T> {
    using Base = SingletonComponent<T>;

public:
    static bool IsExist() { return static_cast<bool>(Base::instance); }
};
