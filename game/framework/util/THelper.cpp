/*
 * Answers scene questions for game code: named children, distances, camera edges, pointer and
 * physics hits, random directions and time text. Child searches go through Helper or a local
 * recursive walk. The screen tests and clamps build on the orthographic corner list and depend on
 * its order, while the physics calls share one ray builder. No state is kept between calls.
 */
#include "game/framework/util/THelper.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <cstdlib>

void THelper::LogNotFound(const std::string& childName, engine::Transform* parent) {
    // A null parent and a parent without a game object are both reported as "null".
    std::string parentName = parent && parent->gameObject() ? parent->gameObject()->name : std::string("null");
    Helper::LogError("Helper -> FindChild(...) can't child name is '" + childName + "'  in '" + parentName + "' ... ");
}

engine::GameObject* THelper::FindChild(engine::Transform* parent, const std::string& childName) {
    engine::GameObject* go = Helper::FindChildDepthFirst(parent, childName);
    if (!go) LogNotFound(childName, parent);
    return go;
}

// Silent counterpart of FindChild: a missing child gives null and no log entry.
engine::GameObject* THelper::FindChildCanNull(engine::Transform* parent, const std::string& childName) {
    return Helper::FindChildDepthFirst(parent, childName);
}

namespace {
void CollectNamed(engine::Transform* t, const std::string& name, std::vector<engine::Transform*>& out) {
    for (engine::Transform* child : t->children()) {
        if (child->gameObject()->name == name) out.push_back(child);
        // The walk goes on below a match too, so a matching child nested in another match is also
        // collected.
        CollectNamed(child, name, out);
    }
}
}  // namespace

std::vector<engine::Transform*> THelper::FindChildren(const engine::Component* parent, const std::string& childName) {
    std::vector<engine::Transform*> out;
    if (parent && parent->transform()) CollectNamed(parent->transform(), childName, out);
    return out;
}

std::vector<engine::GameObject*> THelper::GetAllChildren(engine::GameObject* parent, const std::string& name) {
    std::vector<engine::GameObject*> out;
    Helper::CollectAll(parent, name, false, out);
    return out;
}

// --- distances -----------------------------------------------------------------------

bool THelper::IsDistanceLess(engine::Vector3 a, engine::Vector3 b, float dis) {
    engine::Vector3 d = a - b;
    // Squared lengths are compared, which saves the square root. The test is strict: points 5
    // apart with dis 5 give 25 < 25, which is false.
    return glm::dot(d, d) < dis * dis;
}

bool THelper::IsInRange(engine::Vector3 rangeCenter, float rangeRadius, engine::Vector3 target) {
    engine::Vector3 d = target - rangeCenter;
    return glm::dot(d, d) <= rangeRadius * rangeRadius;
}

bool THelper::IsContains(const engine::Rect& r1, engine::Vector2 pos) {
    // A rect at x 10 with width 4 therefore covers x from 8 to 12.
    return std::abs(pos.x - r1.x) <= r1.width / 2 && std::abs(pos.y - r1.y) <= r1.height / 2;
}

// --- camera and screen ---------------------------------------------------------------

engine::Vector3 THelper::GetMouseWorldPos(engine::Camera* camera, const engine::Plane& plane) {
    return GetScreenPointWorldPos(camera, plane, engine::Input::mousePosition());
}

engine::Vector3 THelper::GetMouseWorldPos(const engine::Plane& plane) {
    return GetMouseWorldPos(engine::Camera::main(), plane);
}

engine::Vector3 THelper::GetScreenPointWorldPos(const engine::Plane& plane, engine::Vector3 screenPoint) {
    return GetScreenPointWorldPos(engine::Camera::main(), plane, screenPoint);
}

engine::Vector3 THelper::GetScreenPointWorldPos(engine::Camera* camera, const engine::Plane& plane,
                                                engine::Vector3 screenPoint) {
    // The zero vector returned here is also a valid world point, so callers can't tell the failure
    // from the result alone.
    if (!camera) {
        Helper::LogError("THelper -> GetMouseWorldPos(...) no camera");
        return engine::Vector3(0);
    }
    engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    float enter = 0;
    plane.Raycast(ray, enter);  // the distance counts whether or not it is a hit
    return ray.GetPoint(enter);
}

std::array<engine::Vector3, 4> THelper::GetOrthographicCameraCorners(engine::Camera* camera) {
    if (!camera) return {};
    float h = camera->orthographicSize;
    float ph = static_cast<float>(camera->pixelHeight());
    // orthographicSize is half the view height, so size 5 at 1920 by 1080 pixels gives a half
    // width of about 8.89. A pixel height of 0 falls back to a square view instead of dividing by
    // it.
    float w = ph > 0 ? h * static_cast<float>(camera->pixelWidth()) / ph : h;
    engine::Vector3 p = camera->transform()->position();
    // The offsets run along the world axes, so the camera's rotation has no effect, and each
    // corner keeps the camera's own z.
    return {p + engine::Vector3(-w, -h, 0), p + engine::Vector3(-w, h, 0), p + engine::Vector3(w, h, 0),
            p + engine::Vector3(w, -h, 0)};
}

std::array<engine::Vector3, 4> THelper::GetPerspectiveCameraCorners(float distance, engine::Camera* camera) {
    if (!camera) return {};
    engine::Transform* t = camera->transform();
    // Half the height of the view at that distance: a 60 degree field of view at distance 10 gives
    // tan(30°) * 10, about 5.77.
    float h = std::tan(camera->fieldOfView * engine::math::Deg2Rad / 2) * distance;
    float w = h * camera->aspect();
    engine::Vector3 centre = t->position() + t->forward() * distance;
    engine::Vector3 right = t->right() * w, up = t->up() * h;
    return {centre - right + up, centre + right + up, centre - right - up, centre + right - up};
}

bool THelper::IsInScreen(engine::Camera* camera, engine::Vector3 pos) {
    // Corner 0 is bottom-left, 1 top-left and 2 top-right, so these three supply all four edges.
    // Reordering the corner list would break this test and both clamps below. The z of pos is not
    // looked at.
    auto c = GetOrthographicCameraCorners(camera);
    if (pos.y < c[0].y) return false;  // below the bottom
    if (pos.y > c[1].y) return false;  // above the top
    if (pos.x < c[0].x) return false;  // left of the left edge
    if (pos.x > c[2].x) return false;  // right of the right edge
    return true;
}

// A positive offset shrinks the allowed box on every side. If it exceeds half the view, the low
// and high limits cross, and the right and top limits win because they are applied last.
engine::Vector3 THelper::LimitPosInTheScreen(engine::Camera* camera, engine::Vector3 pos, float offset) {
    auto c = GetOrthographicCameraCorners(camera);
    float left = c[0].x + offset, right = c[2].x - offset, bottom = c[0].y + offset, top = c[1].y - offset;
    pos.x = std::max(pos.x, left);
    pos.x = std::min(pos.x, right);
    pos.y = std::max(pos.y, bottom);
    pos.y = std::min(pos.y, top);
    return pos;
}

engine::Vector3 THelper::LimitPosInTheScreen(engine::Camera* camera, engine::Vector3 pos, float offset,
                                             engine::Vector2& outDir) {
    auto c = GetOrthographicCameraCorners(camera);
    float left = c[0].x + offset, right = c[2].x - offset, bottom = c[0].y + offset, top = c[1].y - offset;
    // Zero means nothing was clamped. The vertical checks run after the horizontal ones, so a
    // point beyond both the right and the top edge is clamped on both axes but reports only {0,
    // 1}.
    outDir = {0, 0};
    if (pos.x < left) {
        pos.x = left;
        outDir = {-1, 0};
    }
    if (pos.x > right) {
        pos.x = right;
        outDir = {1, 0};
    }
    if (pos.y < bottom) {
        pos.y = bottom;
        outDir = {0, -1};
    }
    if (pos.y > top) {
        pos.y = top;
        outDir = {0, 1};
    }
    return pos;
}

bool THelper::IsPointerOverGameObject() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    if (es->IsPointerOverGameObject()) return true;
    for (int id = 0; id <= 5; ++id)
        if (es->IsPointerOverGameObject(id)) return true;
    return false;
}

// --- physics -------------------------------------------------------------------------

namespace {
engine::Ray MakeRay(engine::Vector3 pos, engine::Vector3 dir) {
    float len = glm::length(dir);
    // A unit direction keeps the casts' maximum distances in world units whatever length the
    // caller passed. A nearly zero direction goes through unchanged, as dividing by its length
    // would blow up.
    return engine::Ray{pos, len > 1e-6f ? dir / len : dir};
}
std::vector<engine::GameObject*> Objects(const std::vector<engine::RaycastHit>& hits) {
    // Keeps the order of the hits and does not remove repeats; hits without a game object are
    // dropped.
    std::vector<engine::GameObject*> out;
    for (auto& h : hits)
        if (engine::GameObject* go = h.gameObject()) out.push_back(go);
    return out;
}
}  // namespace

engine::Vector3 THelper::GetRayHitPoint(engine::Vector3 shootPos, engine::Vector3 dir, float maxDis) {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(MakeRay(shootPos, dir), hit, maxDis)) return hit.point;
    // A miss returns the origin, the same value as a hit exactly there.
    return engine::Vector3(0);
}

std::vector<engine::GameObject*> THelper::RaycastAll(engine::Vector3 pos, engine::Vector3 dir, float maxDistance) {
    return Objects(engine::Physics::RaycastAll(MakeRay(pos, dir), maxDistance));
}

std::vector<engine::GameObject*> THelper::SphereCast(engine::Vector3 pos, engine::Vector3 dir, float radius) {
    // The sweep distance is 0, so the sphere does not travel along dir.
    return Objects(engine::Physics::SphereCastAll(MakeRay(pos, dir), radius, 0));
}

// --- random vectors ------------------------------------------------------------------

namespace {
float R() { return Helper::RandomRange(-1.0f, 1.0f); }
template <class V>
V Norm(V v) {
    float len = glm::length(v);
    // A draw too close to zero has no usable direction and becomes the zero vector, so callers
    // can't count on length 1.
    return len > 1e-5f ? v / len : V(0);
}
}  // namespace

// Components are drawn independently before normalising, so directions lean towards the diagonals
// rather than being spread evenly.
engine::Vector2 THelper::RandomVector2() { return Norm(engine::Vector2(R(), R())); }
engine::Vector3 THelper::RandomVector3() { return Norm(engine::Vector3(R(), R(), R())); }
engine::Vector3 THelper::RandomVector3XY() { return Norm(engine::Vector3(R(), R(), 0)); }
engine::Vector3 THelper::RandomVector3XZ() { return Norm(engine::Vector3(R(), 0, R())); }
engine::Vector3 THelper::RandomVector3XY(float min, float max) {
    engine::Vector3 v(R(), R(), 0);
    // The draw is not normalised here: its length runs from 0 to about 1.41, and the random factor
    // scales that.
    return v * Helper::RandomRange(min, max);
}

// --- texts ---------------------------------------------------------------------------

namespace {
// Two digits at least, the sign in front ("-05"), as the duration components print.
std::string D2(long long v) {
    std::string digits = std::to_string(std::llabs(v));
    if (digits.size() < 2) digits = "0" + digits;
    return (v < 0 ? "-" : "") + digits;
}
}  // namespace

std::string THelper::ConvertTime(float second) {
    // Rounding to whole milliseconds first keeps the parts consistent. 75.346 becomes 75346, which
    // gives 1 minute, 15 seconds and 346 ms, printed as "1:15:34"; the last digit is cut, not
    // rounded. 3661 seconds prints as "1:01:00".
    long long ms = std::llround(static_cast<double>(second) * 1000.0);
    long long minutes = (ms / 60000) % 60;
    long long seconds = (ms / 1000) % 60;
    long long millis = ms % 1000;
    return std::to_string(minutes) + ":" + D2(seconds) + ":" + D2(millis / 10);
}
