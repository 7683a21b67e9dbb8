#pragma once
// How the asset build cuts one resource into bundles. The game keeps the record for the
// build's sake and reads nothing of it while running.
#include "engine/core/Object.h"

#include <memory>
#include <string>

class ABResource {
public:
    enum class Pack { All_Resource = 0, Only_Prefab = 1, OneFolder_OneAB = 2, One_Resource = 3, Ignore = 4 };
    // The tag digit at the end of the bundle's name.
    enum class Tag { None = 0, FirstDL = 1 };

    std::shared_ptr<engine::Asset> Obj;
    Pack PackType = Pack::All_Resource;
    std::string Comment;
    Tag TagType = Tag::None;
};
