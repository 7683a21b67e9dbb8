#include "game/framework/util/Helper.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>

// --- random source -----------------------------------------------------------------

std::mt19937& Helper::RandomEngine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Helper::SetRandomSeed(std::uint32_t seed) { RandomEngine().seed(seed); }

int Helper::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(RandomEngine());
}

float Helper::RandomRange(float min, float max) {
    if (max <= min) return min;
    // [min, max]: a uniform draw over the closed range through 24-bit steps.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    float t = static_cast<float>(d(RandomEngine())) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

// --- child search --------------------------------------------------------------------

engine::GameObject* Helper::FindChildDepthFirst(engine::Transform* parent, const std::string& childName) {
    if (!parent) return nullptr;
    if (engine::Transform* direct = parent->Find(childName)) return direct->gameObject();
    for (engine::Transform* child : parent->children())
        if (engine::GameObject* found = FindChildDepthFirst(child, childName)) return found;
    return nullptr;
}

void Helper::LogError(const std::string& text) { engine::Log::Error(text); }

namespace {
std::string ParentName(engine::Transform* parent) {
    return parent && parent->gameObject() ? parent->gameObject()->name : std::string("null");
}
}  // namespace

void Helper::LogNotFound(const std::string& childName, engine::Transform* parent) {
    LogError("Helper -> FindChild(...) can't find child name is '" + childName + "'  in '" + ParentName(parent) +
             "' ... ");
}

void Helper::LogNoComponent(const std::string& childName, engine::Transform* parent, const std::string& type) {
    LogError("Helper -> FindChild(...) find child name is '" + childName + "'  in '" + ParentName(parent) +
             "' , but not exist component '" + type + "' in it ... ");
}

engine::GameObject* Helper::FindChild(engine::Transform* parent, const std::string& childName, bool isLog) {
    engine::GameObject* go = FindChildDepthFirst(parent, childName);
    if (!go && isLog) LogNotFound(childName, parent);
    return go;
}

engine::GameObject* Helper::FindChild(const engine::Component*, engine::Transform* parent,
                                      const std::string& childName) {
    return FindChild(parent, childName, true);
}

engine::GameObject* Helper::FindChild(const engine::Component*, engine::GameObject* parent,
                                      const std::string& childName) {
    return FindChild(parent ? parent->transform() : nullptr, childName, true);
}

std::vector<engine::GameObject*> Helper::GetAllDirectChildren(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    if (!parent) return out;
    for (engine::Transform* child : parent->transform()->children()) out.push_back(child->gameObject());
    return out;
}

void Helper::CollectAll(engine::GameObject* go, const std::string& name, bool emptyMatchesAll,
                        std::vector<engine::GameObject*>& out) {
    if (!go) return;
    if ((emptyMatchesAll && name.empty()) || go->name == name) out.push_back(go);
    for (engine::Transform* child : go->transform()->children())
        CollectAll(child->gameObject(), name, emptyMatchesAll, out);
}

std::vector<engine::GameObject*> Helper::GetAllChildren(engine::GameObject* parent, const std::string& name) {
    std::vector<engine::GameObject*> out;
    CollectAll(parent, name, true, out);
    return out;
}

// --- copies and appearance ---------------------------------------------------------

engine::GameObject* Helper::GetCopy(engine::GameObject* templ) {
    if (!templ) return nullptr;
    engine::Transform* parent = templ->transform()->parent();
    engine::GameObject* copy = engine::Instantiate(templ, parent, false);
    if (!copy) return nullptr;
    copy->transform()->SetLocalPosition(templ->transform()->localPosition());
    copy->transform()->SetLocalScale(engine::Vector3(1));
    copy->SetActive(true);
    return copy;
}

engine::GameObject* Helper::CopyGameObject(engine::GameObject* go) {
    if (!go) return nullptr;
    engine::Transform* src = go->transform();
    engine::GameObject* copy = engine::Instantiate(go, src->position(), engine::Quaternion(1, 0, 0, 0), nullptr);
    if (!copy) return nullptr;
    engine::Transform* t = copy->transform();
    t->SetParent(src->parent(), false);
    t->SetLocalPosition(src->localPosition());
    t->SetLocalScale(src->localScale());
    t->SetLocalRotation(src->localRotation());
    return copy;
}

engine::GameObject* Helper::CopyPiece(engine::GameObject* go, engine::Transform* parent, engine::Vector3 worldPos) {
    if (!go) return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("copy_" + go->name);
    holder->transform()->SetParent(parent, false);
    if (engine::GameObject* copy = CopyGameObject(go)) {
        copy->transform()->SetParent(holder->transform(), true);
        copy->transform()->SetLocalPosition(engine::Vector3(0));
        copy->transform()->SetLocalScale(engine::Vector3(1));
    }
    holder->transform()->SetPosition(worldPos);
    engine::Vector3 scale(1);
    if (engine::Transform* anim = go->transform()->Find("AnimatorTransform")) scale = anim->lossyScale();
    holder->transform()->SetLocalScale(scale);
    return holder;
}

void Helper::SetAlpha(engine::Image* image, float alpha) {
    if (image) image->color.a = alpha;
}

void Helper::SetAlpha(engine::SpriteRenderer* sr, float alpha) {
    if (sr) sr->color.a = alpha;
}

namespace {
int Channel8(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string Helper::ColorToHex(const engine::Color& c) {
    return fmt::format("{:02X}{:02X}{:02X}", Channel8(c.r), Channel8(c.g), Channel8(c.b));
}

std::string Helper::GetColorString(const std::string& str, const engine::Color& c) {
    return "<color=#" + ColorToHex(c) + ">" + str + "</color>";
}

engine::Color Helper::HexToColor(std::string_view hex) {
    int v[6];
    bool ok = hex.size() >= 6;
    for (int i = 0; ok && i < 6; ++i) ok = (v[i] = HexDigit(hex[static_cast<size_t>(i)])) >= 0;
    if (!ok) {
        LogError("HexToColor(...) not a colour : '" + std::string(hex) + "'");
        return engine::Color::white();
    }
    return {static_cast<float>(v[0] * 16 + v[1]) / 255.0f, static_cast<float>(v[2] * 16 + v[3]) / 255.0f,
            static_cast<float>(v[4] * 16 + v[5]) / 255.0f, 1.0f};
}

// --- numbers -------------------------------------------------------------------------

float Helper::GetLoop(float value, float limit) {
    if (value < 0) value += limit;
    if (value > limit) value -= limit;
    return value;
}

// --- screen and UI -----------------------------------------------------------------

engine::Vector3 Helper::UGUIPositionToWorldPosition(engine::Camera* uiCamera, engine::Vector3 uiPosition) {
    if (!uiCamera) return uiPosition;
    engine::Vector3 screen = uiCamera->WorldToScreenPoint(uiPosition);
    return uiCamera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0));
}

engine::Vector3 Helper::WorldPositionToUGUIPosition(engine::Camera* worldCamera, engine::Canvas* canvas,
                                                    engine::Vector3 worldPos) {
    if (!worldCamera || !canvas) return worldPos;
    engine::Vector3 screen = worldCamera->WorldToScreenPoint(worldPos);
    engine::Camera* canvasCamera = canvas->worldCamera.get();
    engine::Vector3 p = canvasCamera ? canvasCamera->ScreenToWorldPoint(screen) : screen;
    float z = 0;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(canvas->transform())) z = rt->anchoredPosition3D().z;
    return {p.x, p.y, z};
}

// --- board rings -------------------------------------------------------------------

void Helper::GetVector2s(std::vector<engine::Vector2>& result, engine::Vector2 start, int length, int way) {
    engine::Vector2 step;
    switch (way) {
        case 1: step = {1, 0}; break;
        case 2: step = {0, -1}; break;
        case 3: step = {-1, 0}; break;
        case 4: step = {0, 1}; break;
        default: return;
    }
    for (int i = 0; i < length; ++i) result.push_back(start + step * static_cast<float>(i));
}

namespace {
void AppendRing(std::vector<engine::Vector2>& out, engine::Vector2 c, int i) {
    float d = static_cast<float>(i);
    Helper::GetVector2s(out, {c.x - d, c.y + d}, 2 * i, 1);
    Helper::GetVector2s(out, {c.x + d, c.y + d}, 2 * i, 2);
    Helper::GetVector2s(out, {c.x + d, c.y - d}, 2 * i, 3);
    Helper::GetVector2s(out, {c.x - d, c.y - d}, 2 * i, 4);
}
}  // namespace

std::vector<engine::Vector2> Helper::FindRingV2(engine::Vector2 coordinate, int ringCount) {
    std::vector<engine::Vector2> out{coordinate};
    for (int i = 1; i <= ringCount; ++i) AppendRing(out, coordinate, i);
    return out;
}

std::vector<engine::Vector2> Helper::FindOneRingV2(engine::Vector2 coordinate, int ringCount) {
    std::vector<engine::Vector2> out{coordinate};
    if (ringCount >= 0) AppendRing(out, coordinate, ringCount + 1);
    return out;
}

// --- random vectors and texts --------------------------------------------------------

namespace {
engine::Vector3 NormalisedOrZero(engine::Vector3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : engine::Vector3(0);
}
}  // namespace

engine::Vector3 Helper::Random(float length) {
    engine::Vector3 v(RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f));
    return NormalisedOrZero(v) * length;
}

engine::Vector3 Helper::RandomXZ(float length) {
    engine::Vector3 v(RandomRange(-1.0f, 1.0f), 0, RandomRange(-1.0f, 1.0f));
    return NormalisedOrZero(v) * length;
}

namespace {
std::vector<std::string> SplitUtf8(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

const std::vector<std::string>& Helper::NAME_BASE() {
    static const std::vector<std::string> base = [] {
        std::string text = engine::text::Localization::Get(NAME_BASE_KEY);
        if (text.empty()) text = std::string(NAME_BASE_KEY);
        return SplitUtf8(text);
    }();
    return base;
}

std::string Helper::RandomString(int length) {
    std::string out;
    const auto& base = NAME_BASE();
    for (int i = 0; i < length; ++i)
        out += base[static_cast<size_t>(RandomRange(0, static_cast<int>(base.size())))];
    return out;
}

// --- types and texts -----------------------------------------------------------------

namespace {
// "ns::Outer<ns::A, int>" -> "Outer<A, int>"; false for a type nested in a generic one.
bool SimplifyTypeName(std::string_view in, std::string& out) {
    std::string word;
    auto flush = [&] {
        if (auto p = word.rfind("::"); p != std::string::npos) word = word.substr(p + 2);
        out += word;
        word.clear();
    };
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '<' || c == '>' || c == ',') {
            flush();
            if (c == '>' && i + 2 < in.size() && in.substr(i + 1, 2) == "::") return false;
            out += c;
            if (c == ',') out += ' ';
        } else if (c == ' ') {
            if (!word.empty()) word += c;
        } else {
            word += c;
        }
    }
    flush();
    // "A, B >" spacing from the demangler
    std::string tidy;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == ' ' && i + 1 < out.size() && (out[i + 1] == '>' || out[i + 1] == ' ')) continue;
        tidy += out[i];
    }
    out = tidy;
    return true;
}
}  // namespace

std::string Helper::GetTypeName(const std::type_info& t) {
    if (auto* info = engine::TypeRegistry::Get().Find(std::type_index(t))) return info->name;
    std::string full = engine::DemangledName(t);
    std::string simple;
    if (!SimplifyTypeName(full, simple)) {
        LogError("GetTypeName(...) a type nested in a generic type is not supported : " + full);
        return full;
    }
    return simple;
}

const engine::TypeInfo* Helper::StringToType(std::string_view typeName) {
    auto& reg = engine::TypeRegistry::Get();
    if (auto* info = reg.Find(typeName)) return info;
    // A qualified name ("LumoraProject.Foo", "ns::Foo") by its plain name.
    size_t cut = typeName.find_last_of(".:");
    if (cut != std::string_view::npos && cut + 1 < typeName.size()) return reg.Find(typeName.substr(cut + 1));
    return nullptr;
}

std::string Helper::GetErrorMessage(std::string_view statusName, std::string_view answerText) {
    std::string message;
    auto j = nlohmann::json::parse(answerText, nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
        auto it = j.find("error_message");
        if (it != j.end()) message = it->is_string() ? it->get<std::string>() : it->dump();
    }
    return std::string(statusName) + "\n" + message;
}

int Helper::GetAndroidVersion() { return engine::Settings::GetInt("platform.androidSdkLevel", 33); }
