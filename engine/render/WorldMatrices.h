#pragma once
// The world matrices of what a world pass draws, each worked out once for the pass: every
// camera of a frame looks at every renderer (for its depth, and to see whether it is in
// view), and an object's matrix is the product of all its parents' again each time.
// Nothing moves while the cameras draw, so a matrix found once holds for the whole pass.
//
// Outside a pass (Begin .. End) every call works its answer out afresh. The answers are
// Transform's own, to the bit.
#include "engine/math/Math.h"

namespace engine {

class Transform;

class WorldMatrices {
public:
    // Opens the pass (nested calls count): matrices found from now on are kept until End.
    static void Begin();
    static void End();

    // Transform::localToWorldMatrix() and Transform::position().
    static Matrix4x4 Of(const Transform* t);
    static Vector3 PositionOf(const Transform* t);
};

}  // namespace engine
