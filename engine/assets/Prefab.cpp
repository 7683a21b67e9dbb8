/*
 * Turns JSON object trees into live objects, and live objects back into JSON. The Instantiate
 * overloads all go through InstantiateJson, which has Build create the tree recursively inside one
 * World batch and then runs the fixups collected in the FieldContext. Copying a live object takes
 * the same road: SerializeObject writes it to JSON first, and one FieldContext serves both halves.
 * Component types are found in the TypeRegistry, by name when building and by C++ type when
 * writing. A bad component or child is left out while the rest of the tree is still built.
 */
#include "engine/assets/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeindex>

namespace engine {
namespace {

// Walks up to the root and puts each name in front, giving for example "Window/Panel/Icon". A null
// transform gives an empty string.
std::string NodePath(const Transform* t) {
    std::string p;
    for (; t; t = t->parent()) p = p.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + p;
    return p;
}

// Reads one component's fields through its type's readFields, then warns about keys left unused. A
// type without readFields returns before that check, so its extra keys go unreported.
void ApplyFields(Component* c, const TypeInfo& info, const Json& node, FieldContext& ctx) {
    ctx.typeName = info.name;
    if (!info.readFields) return;
    // One list for every read (as a stack: a field's asset may load a template of its own),
    // so that reading a template's components allocates nothing once it has grown.
    thread_local std::vector<FieldReader::Key> keys;
    // This call's keys start where those of an outer call end: if the outer read pushed 3, a
    // nested one starts at 3 and cuts the list back to 3 when done. The reader gets the vector and
    // indexes because a nested push_back can move the elements.
    const size_t from = keys.size();
    for (auto it = node.begin(); it != node.end(); ++it) keys.push_back({it.key(), &it.value(), false});
    FieldReader r{node, ctx, &keys, from, keys.size()};
    info.readFields(c, r);
    // "type" names the component; it is known unless a field of that name took it already.
    for (size_t i = from; i < keys.size(); ++i) {
        const FieldReader::Key& k = keys[i];
        if (k.used || k.name == "type") continue;
        Log::Warningf("{}: {} has no field '{}' (ignored)", ctx.file.empty() ? "<object>" : ctx.file, info.name,
                      k.name);
    }
    keys.resize(from);
}

// Children deeper than this are refused: no real layout comes near it, and the builder
// (and everything that walks the finished tree) recurses once per level.
constexpr int kMaxTreeDepth = 64;

// Creates the object of one node, then its components, then its children by recursion. A node that
// is too deep or no JSON object gives null. The root has depth 0, so 65 levels are accepted (0 to
// 64) and a node at depth 65 is refused.
GameObject* Build(const Json& node, Transform* parent, FieldContext& ctx, int depth) {
    if (depth > kMaxTreeDepth) {
        ctx.Error("children", fmt::format("objects nested deeper than {} levels (refused)", kMaxTreeDepth));
        return nullptr;
    }
    if (!node.is_object()) {
        ctx.Error("node", "an object node must be a JSON object");
        return nullptr;
    }
    World& w = World::Get();
    // The node's own keys in one pass over it: a template is built for every instance.
    const Json *nameJ = nullptr, *tagJ = nullptr, *layerJ = nullptr, *activeJ = nullptr, *comps = nullptr,
               *kids = nullptr;
    for (auto it = node.begin(); it != node.end(); ++it) {
        // Compared as views: the length decides most of them.
        const std::string_view key = it.key();
        if (key == std::string_view("name")) nameJ = &*it;
        else if (key == std::string_view("tag")) tagJ = &*it;
        else if (key == std::string_view("layer")) layerJ = &*it;
        else if (key == std::string_view("active")) activeJ = &*it;
        else if (key == std::string_view("components")) comps = &*it;
        else if (key == std::string_view("children")) kids = &*it;
    }
    std::string name = nameJ && nameJ->is_string() ? nameJ->get<std::string>() : std::string("GameObject");
    Scene* scene = parent ? parent->gameObject()->scene() : &w.activeScene();
    GameObject* go = w.NewGameObject(std::move(name), scene, 1 + (comps && comps->is_array() ? comps->size() : 0));
    if (parent) go->transform()->SetParent(parent, false);
    if (tagJ && tagJ->is_string()) go->tag = tagJ->get_ref<const std::string&>();
    if (layerJ && layerJ->is_number_integer()) go->layer = layerJ->get<int>();
    // Only an explicit false deactivates the object; a missing or non-boolean "active" leaves it
    // as created.
    if (activeJ && activeJ->is_boolean() && !activeJ->get<bool>()) go->SetActive(false);

    if (comps) {
        if (!comps->is_array()) {
            ctx.Error(NodePath(go->transform()), "'components' must be an array");
        } else {
            for (auto& cnode : *comps) {
                // An entry that is not an object gets end() here, so the one test below catches it
                // together with a missing or non-string "type".
                auto typeIt = cnode.is_object() ? cnode.find("type") : cnode.end();
                if (typeIt == cnode.end() || !typeIt->is_string()) {
                    ctx.Error(NodePath(go->transform()), "component without a 'type'");
                    continue;
                }
                const std::string& type = typeIt->get_ref<const std::string&>();
                const TypeInfo* info = TypeRegistry::Get().Find(type);
                if (!info || !info->isComponent) {
                    ++ctx.errors;
                    Log::Errorf("{}: unknown component type '{}' on '{}' (skipped)",
                                ctx.file.empty() ? "<object>" : ctx.file, type, NodePath(go->transform()));
                    continue;
                }
                // A plain transform's values go straight into the one the object has: a
                // replacement would be the same thing, made and thrown away per instance.
                if (Transform* current = go->transform(); info->type == std::type_index(typeid(Transform)) &&
                                                          std::type_index(typeid(*current)) == info->type) {
                    ApplyFields(current, *info, cnode, ctx);
                    continue;
                }
                auto created = info->createComponent();
                Component* c = created.get();
                if (auto* t = FastCast<Transform>(c)) {
                    // The object takes over ownership as a Transform, so the Component pointer has
                    // to let go first. From here on c is the pointer that ReplaceTransformWith
                    // returns.
                    created.release();
                    c = go->ReplaceTransformWith(std::unique_ptr<Transform>(t));
                } else {
                    go->AttachComponent(std::move(created));
                }
                ApplyFields(c, *info, cnode, ctx);
            }
        }
    }
    // Children come after the components, so that they are parented to the transform the object
    // ends up with.
    if (kids) {
        if (!kids->is_array()) ctx.Error(NodePath(go->transform()), "'children' must be an array");
        else
            for (auto& k : *kids)
                if (!Build(k, go->transform(), ctx, depth + 1) && depth == kMaxTreeDepth) break;
    }
    return go;
}

// Builds a whole tree in one batch. The fixups run before EndBatch, so that Awake and OnEnable
// find every field set. EndBatch is reached even when the root is refused, which keeps the begin
// and end calls paired.
GameObject* InstantiateJson(const Json& root, const std::string& file, Transform* parent, FieldContext* shared) {
    World& w = World::Get();
    FieldContext local;
    FieldContext& ctx = shared ? *shared : local;
    ctx.file = file;
    w.BeginBatch();
    GameObject* go = Build(root, parent, ctx, 0);
    if (go) {
        ctx.root = go;
        // Moved to a local list first, so a fixup that adds to ctx.fixups cannot disturb this
        // loop.
        auto fixups = std::move(ctx.fixups);
        ctx.fixups.clear();
        for (auto& f : fixups) f();
    }
    w.EndBatch();
    return go;
}

}  // namespace

std::shared_ptr<Prefab> Prefab::FromBytes(const std::string&, std::string bytes, const std::string&,
                                          const std::string& origin) {
    if (JsonNestingDepth(bytes) > kMaxJsonDepth) {
        Log::Errorf("{}: malformed prefab (nested deeper than {} levels)", origin, kMaxJsonDepth);
        return nullptr;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json j = Json::parse(bytes, nullptr, false);
    if (j.is_discarded()) {
        Log::Errorf("{}: malformed prefab (not valid JSON)", origin);
        return nullptr;
    }
    if (!j.is_object()) {
        Log::Errorf("{}: malformed prefab (the root must be an object)", origin);
        return nullptr;
    }
    return FromJson(std::move(j), origin);
}

// Takes any JSON value; a root that is no object has no name here and is refused later by Build.
// When Resources::Load made the prefab, it then overwrites this name with the file's, but
// instances still take theirs from the root node.
std::shared_ptr<Prefab> Prefab::FromJson(Json j, std::string origin) {
    auto p = std::make_shared<Prefab>();
    p->root = std::move(j);
    p->path = std::move(origin);
    if (p->root.contains("name") && p->root["name"].is_string()) p->name = p->root["name"].get<std::string>();
    return p;
}

// Opens no batch and runs no fixups, unlike InstantiateJson; whatever collects in ctx.fixups is
// left to the caller.
GameObject* BuildObject(const Json& node, Transform* parent, FieldContext& ctx) { return Build(node, parent, ctx, 0); }

GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool /*worldPositionStays*/) {
    // The template's root values are local to the new parent.
    return InstantiateJson(prefab.root, prefab.path, parent, nullptr);
}

GameObject* Instantiate(const std::shared_ptr<Prefab>& prefab, Transform* parent, bool worldPositionStays) {
    if (!prefab) {
        Log::Error("Instantiate: the template is null");
        return nullptr;
    }
    return Instantiate(*prefab, parent, worldPositionStays);
}

// The pose is set in world space after the batch has ended, so code run by EndBatch still sees the
// template's own pose.
GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Instantiate(prefab, parent, false);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

// Writes the node form that Build reads, children in their order. A component whose type is not
// registered is logged and left out, since Build could not create it by name.
Json SerializeObject(GameObject* root, FieldContext& ctx) {
    Json node = Json::object();
    node["name"] = root->name;
    node["active"] = root->activeSelf();
    node["tag"] = root->tag;
    node["layer"] = root->layer;
    Json comps = Json::array();
    for (auto& c : root->components()) {
        const Component& component = *c;
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(component)));
        if (!info) {
            Log::Errorf("Instantiate: '{}' has an unregistered component ({}); not copied", root->name,
                        DemangledName(typeid(component)));
            continue;
        }
        Json cj = Json::object();
        if (info->writeFields) {
            FieldWriter wr{cj, ctx};
            info->writeFields(c.get(), wr);
        }
        if (cj.contains("type")) Log::Errorf("Instantiate: {} has a field called 'type', which templates keep for the component's type", info->name);
        // Written after the fields, so the component's type wins over a field of the same name.
        cj["type"] = info->name;
        comps.push_back(std::move(cj));
    }
    node["components"] = std::move(comps);
    Json kids = Json::array();
    for (Transform* k : root->transform()->children()) kids.push_back(SerializeObject(k->gameObject(), ctx));
    node["children"] = std::move(kids);
    return node;
}

// Copies by way of JSON, and only the copy's root gets "(Clone)" added to its name. ctx.root is
// the original while writing, null while building, and the new root once the fixups run.
GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: the original is null");
        return nullptr;
    }
    FieldContext ctx;
    ctx.root = original;
    ctx.liveCopy = true;
    Json j = SerializeObject(original, ctx);
    j["name"] = original->name + "(Clone)";
    ctx.root = nullptr;
    Vector3 wp = original->transform()->position();
    Quaternion wr = original->transform()->rotation();
    GameObject* go = InstantiateJson(j, {}, parent, &ctx);
    // The JSON holds local values. An original at local x = 1 under an unrotated, unscaled parent
    // at x = 10 stands at 11; a copy without a parent would land at 1 if the world pose were not
    // put back. Under a given parent the local values stay unless worldPositionStays is set.
    if (go && (worldPositionStays || !parent)) {
        go->transform()->SetPosition(wp);
        go->transform()->SetRotation(wr);
    }
    return go;
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    GameObject* go = Instantiate(original, parent, false);
    if (go) {
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

}  // namespace engine
