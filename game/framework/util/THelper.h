#pragma once
// The sibling of Helper with its own search rules and messages, plus camera, screen,
// pointer and physics queries, random vectors and the time text.
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/framework/util/Helper.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Camera;
}

class THelper {
public:
    // --- child search --------------------------------------------------------------
    static engine::GameObject* FindChild(engine::Transform* parent, const std::string& childName);
    static engine::GameObject* FindChildCanNull(engine::Transform* parent, const std::string& childName);
    template <class T>
    static T* FindChild(engine::Transform* parent, const std::string& childName);
    template <class T>
    static T* FindChild(const engine::Component* parent, const std::string& childName) {
        return FindChild<T>(parent ? parent->transform() : nullptr, childName);
    }
    template <class T>
    static T* FindChild(engine::GameObject* parent, const std::string& childName) {
        return FindChild<T>(parent ? parent->transform() : nullptr, childName);
    }
    template <class T>
    static T* FindChildCanNull(engine::Transform* parent, const std::string& childName) {
        engine::GameObject* go = FindChildCanNull(parent, childName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Every descendant (not parent itself) with that name, depth-first pre-order.
    static std::vector<engine::Transform*> FindChildren(const engine::Component* parent, const std::string& childName);

    static std::vector<engine::GameObject*> GetAllDirectChildren(engine::GameObject* parent) {
        return Helper::GetAllDirectChildren(parent);
    }
    // Exact name matches only: an empty name selects only unnamed objects.
    static std::vector<engine::GameObject*> GetAllChildren(engine::GameObject* parent, const std::string& name);
    template <class T>
    static std::vector<T*> GetAllComponents(engine::GameObject* parent) {
        return Helper::GetAllComponents<T>(parent);
    }
    template <class T>
    static std::vector<T*> GetAllComponents(const engine::Component* parent) {
        return Helper::GetAllComponents<T>(parent ? parent->gameObject() : nullptr);
    }

    // --- distances -----------------------------------------------------------------
    static bool IsDistanceLess(engine::Vector3 a, engine::Vector3 b, float dis);
    // The border counts as inside.
    static bool IsInRange(engine::Vector3 rangeCenter, float rangeRadius, engine::Vector3 target);
    // r1's position is its centre; borders included.
    static bool IsContains(const engine::Rect& r1, engine::Vector2 pos);

    // --- camera and screen ---------------------------------------------------------
    static engine::Vector3 GetMouseWorldPos(engine::Camera* camera, const engine::Plane& plane);
    static engine::Vector3 GetMouseWorldPos(const engine::Plane& plane);
    static engine::Vector3 GetScreenPointWorldPos(const engine::Plane& plane, engine::Vector3 screenPoint);
    static engine::Vector3 GetScreenPointWorldPos(engine::Camera* camera, const engine::Plane& plane,
                                                  engine::Vector3 screenPoint);
    // Bottom-left, top-left, top-right, bottom-right.
    static std::array<engine::Vector3, 4> GetOrthographicCameraCorners(engine::Camera* camera);
    // Top-left, top-right, bottom-left, bottom-right at distance along the camera's forward.
    static std::array<engine::Vector3, 4> GetPerspectiveCameraCorners(float distance, engine::Camera* camera);
    // Edges count as inside.
    static bool IsInScreen(engine::Camera* camera, engine::Vector3 pos);
    static engine::Vector3 LimitPosInTheScreen(engine::Camera* camera, engine::Vector3 pos, float offset);
    // outDir tells the last clamp applied (left, right, bottom, top in that order).
    static engine::Vector3 LimitPosInTheScreen(engine::Camera* camera, engine::Vector3 pos, float offset,
                                               engine::Vector2& outDir);
    // The mouse, or any of the touches 0 to 5, is over a UI element.
    static bool IsPointerOverGameObject();

    // --- physics -------------------------------------------------------------------
    static engine::Vector3 GetRayHitPoint(engine::Vector3 shootPos, engine::Vector3 dir, float maxDis);
    static std::vector<engine::GameObject*> RaycastAll(engine::Vector3 pos, engine::Vector3 dir, float maxDistance);
    template <class T>
    static std::vector<T*> RaycastAll(engine::Vector3 pos, engine::Vector3 dir, float maxDistance) {
        return ComponentsOf<T>(RaycastAll(pos, dir, maxDistance));
    }
    template <class T>
    static T* RaycastFirst(engine::Vector3 pos, engine::Vector3 dir, float maxDistance) {
        return FirstOf<T>(RaycastAll(pos, dir, maxDistance));
    }
    static std::vector<engine::GameObject*> SphereCast(engine::Vector3 pos, engine::Vector3 dir, float radius);
    template <class T>
    static std::vector<T*> SphereCast(engine::Vector3 pos, engine::Vector3 dir, float radius) {
        return ComponentsOf<T>(SphereCast(pos, dir, radius));
    }
    template <class T>
    static T* SphereCastFirst(engine::Vector3 pos, engine::Vector3 dir, float radius) {
        return FirstOf<T>(SphereCast(pos, dir, radius));
    }

    // --- random vectors ------------------------------------------------------------
    static engine::Vector2 RandomVector2();
    static engine::Vector3 RandomVector3();
    static engine::Vector3 RandomVector3XY();
    static engine::Vector3 RandomVector3XZ();
    static engine::Vector3 RandomVector3XY(float min, float max);
    static float Prob() { return Helper::RandomRange(0.0f, 1.0f); }

    // --- texts ---------------------------------------------------------------------
    // "m:ss:cc": minutes (hours dropped), seconds, hundredths.
    static std::string ConvertTime(float second);
    static std::string GetTypeName(const std::type_info& t) { return Helper::GetTypeName(t); }

    // Helper's record carriage, but failures give the empty text / null as well (logged
    // with this prefix), never an error that ends the caller's flow.
    static constexpr const char* SERIALIZE_ERROR = "THelper serialize failure : ";
    template <class T>
    static std::string Serialize(const T& obj) {
        std::string s = Helper::InstanceToString(obj);
        if (s.empty()) Helper::LogError(std::string(SERIALIZE_ERROR) + Helper::GetTypeName<T>());
        return s;
    }
    template <class T>
    static std::shared_ptr<T> Desrialize(const T& /*obj*/, const std::string& str) {
        auto out = Helper::StringToInstance<T>(str);
        if (!out) Helper::LogError(std::string(SERIALIZE_ERROR) + Helper::GetTypeName<T>());
        return out;
    }

private:
    template <class T>
    static std::vector<T*> ComponentsOf(const std::vector<engine::GameObject*>& gos) {
        std::vector<T*> out;
        for (auto* go : gos)
            if (T* t = go ? go->GetComponent<T>() : nullptr) out.push_back(t);
        return out;
    }
    template <class T>
    static T* FirstOf(const std::vector<engine::GameObject*>& gos) {
        for (auto* go : gos)
            if (T* t = go ? go->GetComponent<T>() : nullptr) return t;
        return nullptr;
    }
    static void LogNotFound(const std::string& childName, engine::Transform* parent);
};

template <class T>
T* THelper::FindChild(engine::Transform* parent, const std::string& childName) {
    engine::GameObject* go = Helper::FindChildDepthFirst(parent, childName);
    if (!go) {
        LogNotFound(childName, parent);
        return nullptr;
    }
    if (T* t = go->GetComponent<T>()) return t;
    Helper::LogNoComponent(childName, parent, engine::DemangledName(typeid(T)));
    return nullptr;
}
