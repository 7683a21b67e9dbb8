#pragma once
// General static helpers every subsystem uses: child search, copies, colours, float
// tolerances, board rings, random picks, look-ups, type names and small texts.
// Helpers never end a flow: failures are logged and give null or a fallback.
//
// All random draws of the game go through the one seedable source here, so a test or a
// replay that sets the seed sees the same sequence.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/crypto/Base64.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Image;
class SpriteRenderer;
}  // namespace engine

class Helper {
public:
    // --- the shared random source -------------------------------------------------
    static std::mt19937& RandomEngine();
    static void SetRandomSeed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends included.
    static float RandomRange(float min, float max);

    // --- child search --------------------------------------------------------------
    // Depth first: the direct child by name (a name with "/" is a path) first, then each
    // child's subtree in child order.
    static engine::GameObject* FindChild(engine::Transform* parent, const std::string& childName, bool isLog);
    static engine::GameObject* FindChild(const engine::Component* self, engine::Transform* parent,
                                         const std::string& childName);
    static engine::GameObject* FindChild(const engine::Component* self, engine::GameObject* parent,
                                         const std::string& childName);
    template <class T>
    static T* FindChild(const engine::Component* self, engine::Transform* parent, const std::string& childName);
    template <class T>
    static T* FindChild(const engine::Component* self, engine::GameObject* parent, const std::string& childName) {
        return FindChild<T>(self, parent ? parent->transform() : nullptr, childName);
    }

    static std::vector<engine::GameObject*> GetAllDirectChildren(engine::GameObject* parent);
    // parent and its descendants, depth-first pre-order, whose name equals name; an
    // empty name selects all of them.
    static std::vector<engine::GameObject*> GetAllChildren(engine::GameObject* parent, const std::string& name);
    template <class T>
    static std::vector<T*> GetAllComponents(engine::GameObject* parent);

    // --- copies and appearance -------------------------------------------------------
    static engine::GameObject* GetCopy(engine::GameObject* templ);
    static engine::GameObject* CopyGameObject(engine::GameObject* go);
    static engine::GameObject* CopyPiece(engine::GameObject* go, engine::Transform* parent, engine::Vector3 worldPos);
    static void SetAlpha(engine::Image* image, float alpha);
    static void SetAlpha(engine::SpriteRenderer* sr, float alpha);
    static std::string GetColorString(const std::string& str, const engine::Color& c);
    // Six upper-case hex digits of red, green and blue as 8-bit channels.
    static std::string ColorToHex(const engine::Color& c);
    // "RRGGBB" (more characters are ignored); anything else logs and gives opaque white.
    static engine::Color HexToColor(std::string_view hex);

    // --- numbers and distances -----------------------------------------------------
    static bool IsFloatEquals(float a, float b) { return std::abs(a - b) < 0.0001f; }
    static bool IsFloatEquals(float a, float b, float error) { return std::abs(a - b) < error; }
    static bool Equals(float f1, float f2) { return std::abs(f1 - f2) < 0.001f; }
    // Wraps once each way: values below -limit stay negative.
    static float GetLoop(float value, float limit);
    static float GetSign(float f) { return f < 0 ? -1.0f : 1.0f; }
    static bool DisLess(engine::Vector3 pos1, engine::Vector3 pos2, float dis) {
        return glm::length(pos1 - pos2) < dis;
    }

    // --- screen and UI -------------------------------------------------------------
    static engine::Vector3 UGUIPositionToWorldPosition(engine::Camera* uiCamera, engine::Vector3 uiPosition);
    static engine::Vector3 WorldPositionToUGUIPosition(engine::Camera* worldCamera, engine::Canvas* canvas,
                                                       engine::Vector3 worldPos);

    // --- board rings ---------------------------------------------------------------
    // Appends length points from start: way 1 right, 2 down, 3 left, 4 up.
    static void GetVector2s(std::vector<engine::Vector2>& result, engine::Vector2 start, int length, int way);
    // The centre, then every ring 1..ringCount (a full square, each cell once).
    static std::vector<engine::Vector2> FindRingV2(engine::Vector2 coordinate, int ringCount);
    // The centre, then only the ring at distance ringCount + 1 (the centre alone below 0).
    static std::vector<engine::Vector2> FindOneRingV2(engine::Vector2 coordinate, int ringCount);

    // --- random picks ----------------------------------------------------------------
    template <class T>
    static T Random(const std::vector<T>& t);
    template <class T>
    static std::vector<T> RandomSelect(int count, const std::vector<T>* list, const ConditionDel<T>& condition);
    template <class T>
    static std::vector<T> RandomSelect(int count, const std::vector<T>& list, const ConditionDel<T>& condition) {
        return RandomSelect<T>(count, &list, condition);
    }
    static engine::Vector3 Random(float length);
    static engine::Vector3 RandomXZ(float length);
    static std::string RandomString(int length);
    // The alphabet of RandomString, one entry per character (UTF-8).
    static const std::vector<std::string>& NAME_BASE();
    static constexpr std::string_view NAME_BASE_KEY =
        "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわおん0123456789!#$ "
        "&~@*ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // --- look-ups --------------------------------------------------------------------
    template <class T>
    static T Find(const std::vector<T>* list, const ConditionDel<T>& condition);
    template <class T>
    static T Find(const std::vector<T>& list, const ConditionDel<T>& condition) {
        return Find<T>(&list, condition);
    }
    // def for a missing key, an empty value, or a value of another type (logged).
    template <class T>
    static T GetFromDic(const std::map<std::string, std::any>& data, const std::string& key, T def = T{});

    // --- types and texts -------------------------------------------------------------
    // The registered name, else the simple C++ name with generic arguments "Name<A, B>".
    static std::string GetTypeName(const std::type_info& t);
    template <class T>
    static std::string GetTypeName() {
        if (auto* info = engine::TypeRegistry::Get().Find(std::type_index(typeid(T)))) return info->name;
        return GetTypeName(typeid(T));
    }
    // Only registered types are found; null for any other name.
    static const engine::TypeInfo* StringToType(std::string_view typeName);
    // The status name, a line break, then the answer's "error_message" (empty when the
    // answer is not a JSON object with that text).
    static std::string GetErrorMessage(std::string_view statusName, std::string_view answerText);
    // The SDK level the platform reports (the desktop stand-in's value).
    static int GetAndroidVersion();

    // Records with a field list, carried as Base64 of their JSON form. Nothing reads an
    // object's type from the text: the caller names the record type.
    template <class T>
    static std::string InstanceToString(const T& t);
    template <class T>
    static std::shared_ptr<T> StringToInstance(const std::string& str);

private:
    static engine::GameObject* FindChildDepthFirst(engine::Transform* parent, const std::string& childName);
    static void CollectAll(engine::GameObject* go, const std::string& name, bool emptyMatchesAll,
                           std::vector<engine::GameObject*>& out);
    template <class T>
    static void CollectComponents(engine::GameObject* go, std::vector<T*>& out);
    static void LogNotFound(const std::string& childName, engine::Transform* parent);
    static void LogNoComponent(const std::string& childName, engine::Transform* parent, const std::string& type);
    static void LogError(const std::string& text);
    static bool JsonToRecordError(const std::string& what, const std::string& why);

    friend class THelper;
};

// --- templates ---------------------------------------------------------------------

template <class T>
T* Helper::FindChild(const engine::Component*, engine::Transform* parent, const std::string& childName) {
    engine::GameObject* go = FindChildDepthFirst(parent, childName);
    if (!go) {
        LogNotFound(childName, parent);
        return nullptr;
    }
    if (T* t = go->GetComponent<T>()) return t;
    LogNoComponent(childName, parent, engine::DemangledName(typeid(T)));
    return nullptr;
}

template <class T>
void Helper::CollectComponents(engine::GameObject* go, std::vector<T*>& out) {
    if (!go) return;
    if (T* t = go->GetComponent<T>()) out.push_back(t);
    for (engine::Transform* child : go->transform()->children()) CollectComponents<T>(child->gameObject(), out);
}

template <class T>
std::vector<T*> Helper::GetAllComponents(engine::GameObject* parent) {
    std::vector<T*> out;
    CollectComponents<T>(parent, out);
    return out;
}

template <class T>
T Helper::Random(const std::vector<T>& t) {
    // An empty array has nothing to draw; the default keeps the caller's flow going.
    if (t.empty()) return T{};
    return t[static_cast<size_t>(RandomRange(0, static_cast<int>(t.size())))];
}

template <class T>
std::vector<T> Helper::RandomSelect(int count, const std::vector<T>* list, const ConditionDel<T>& condition) {
    std::vector<T> result;
    if (!list || count == 0 || list->empty()) return result;
    std::vector<size_t> candidates(list->size());
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
    while (!candidates.empty()) {
        int pos = RandomRange(0, static_cast<int>(candidates.size()));
        const T& item = (*list)[candidates[static_cast<size_t>(pos)]];
        if (!condition || condition(item)) {
            result.push_back(item);
            if (static_cast<int>(result.size()) == count) break;
        }
        candidates.erase(candidates.begin() + pos);
    }
    return result;
}

template <class T>
T Helper::Find(const std::vector<T>* list, const ConditionDel<T>& condition) {
    if (!list || list->empty()) return T{};
    for (const T& item : *list)
        if (condition && condition(item)) return item;
    return T{};
}

template <class T>
T Helper::GetFromDic(const std::map<std::string, std::any>& data, const std::string& key, T def) {
    auto it = data.find(key);
    if (it == data.end() || !it->second.has_value()) return def;
    if (const T* v = std::any_cast<T>(&it->second)) return *v;
    if (it->second.type() == typeid(std::nullptr_t)) return def;
    LogError("GetFromDic<" + GetTypeName<T>() + ">(...) value of '" + key + "' is a " +
             engine::DemangledName(it->second.type()));
    return def;
}

template <class T>
std::string Helper::InstanceToString(const T& t) {
    try {
        engine::FieldContext ctx;
        engine::Json j = engine::FieldCodec<T>::Write(t, ctx);
        return engine::crypto::Base64Encode(std::string_view(j.dump()));
    } catch (const std::exception& e) {
        LogError(std::string("InstanceToString<T>(...) failure : ") + e.what());
        return {};
    }
}

template <class T>
std::shared_ptr<T> Helper::StringToInstance(const std::string& str) {
    auto bytes = engine::crypto::Base64Decode(str);
    if (!bytes) {
        LogError("StringToInstance<T>(...) failure : not Base64");
        return nullptr;
    }
    engine::Json j = engine::Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded()) {
        LogError("StringToInstance<T>(...) failure : not a record");
        return nullptr;
    }
    auto out = std::make_shared<T>();
    engine::FieldContext ctx;
    if (!engine::FieldCodec<T>::Read(j, *out, ctx)) {
        LogError("StringToInstance<T>(...) failure : not a " + GetTypeName<T>());
        return nullptr;
    }
    return out;
}
