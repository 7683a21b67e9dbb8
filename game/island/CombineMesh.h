#pragma once
// An authoring aid: merges the meshes of an object and its children into one mesh on the
// object itself (one draw instead of many), hiding the parts it merged.
#include "engine/core/Component.h"

class CombineMesh : public engine::Behaviour {
public:
    virtual void Merge();
    virtual void DeleteMergeMesh();
};
